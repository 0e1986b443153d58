// Keyboard focus among shortcuts: the arrow keys move the one selected shortcut from label to
// label, grid-like although labels may stand anywhere, among the loose shortcuts or among
// those of the current container; in a feed container they walk the headlines instead.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/FeedCalls.h"
#include "workspace/Keys.h"
#include "workspace/frmMain.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The key is first the distance along the arrow's way; the sideways search later overwrites it
// with the difference in height.
struct Candidate {
    int16_t index;
    float key; // twips
};

enum class Way { Left, Right, Up, Down };

// The labels the arrows may reach from `from`, with their distance along the way, in slot
// order.
std::vector<Candidate> candidates(frmMain &m, const ShortcutLabel *from, Way way) {
    const ProgramState &s = state();
    // Null means that no container has the focus; then the labels whose parent is not a container
    // frame take part.
    const QWidget *scope = s.ContainerFocused ? m.ContainerFrame(s.CurrentContainer) : nullptr;
    const double fromLeft = Twips::left(from);
    const double fromTop = Twips::top(from);
    std::vector<Candidate> found;
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        if (entry.Index == -1)
            continue;
        const ShortcutLabel *label = m.lblShortcut(entry.Index);
        if (!label || label == from || !Visible(label))
            continue;
        const QWidget *parent = label->parentWidget();
        if (scope ? parent != scope : ShortcutParents::isFrame(parent))
            continue;
        double distance = 0;
        switch (way) {
        case Way::Left:
            distance = fromLeft - Twips::left(label);
            break;
        case Way::Right:
            distance = Twips::left(label) - fromLeft;
            break;
        case Way::Up:
            distance = fromTop - Twips::top(label);
            break;
        case Way::Down:
            distance = Twips::top(label) - fromTop;
            break;
        }
        // Only labels strictly ahead count. Going right from a left of 3000, a label at 4500 gets
        // 1500, while one at 3000 (0) or at 1200 (-1800) is left out. The starting column can
        // therefore never win a sideways search.
        if (distance > 0)
            found.push_back({entry.Index, static_cast<float>(distance)});
    }
    return found;
}

// Nearest first; equal distances keep slot order.
void sortByKey(std::vector<Candidate> &list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate &a, const Candidate &b) { return a.key < b.key; });
}

// The label the search measures heights and columns against.
const ShortcutLabel *currentLabel(frmMain &m, const ShortcutLabel *from) {
    // Falls back on the start label, which both searches have checked for null, so the result can
    // be used unchecked.
    const ShortcutLabel *current = m.lblShortcut(state().CurrentShortcut);
    return current ? current : from;
}

} // namespace

void frmMain::HandleArrowKey(int16_t KeyCode) {
    // One range test covers the four arrows, which relies on the codes for Up and Right lying
    // between those for Left and Down.
    if (KeyCode < VirtualKey::Left || KeyCode > VirtualKey::Down)
        return;
    HideTooltip();
    const ProgramState &s = state();
    if (s.ContainerFocused) {
        const int16_t n = s.CurrentContainer;
        if (!LiveContainer(n))
            return;
        // A feed container keeps the key to itself: hidden or without headlines it does nothing,
        // and the focus among shortcuts does not move.
        if (UserControl1 *view = FeedCalls::FeedViewOf(*this, n)) {
            if (!Visible(Container(n)) || HeadlineCount(n) < 1)
                return;
            // Up and Down go to the view by member name; Left and Right become a horizontal wheel
            // call, with -1 for Left and 0 for Right.
            if (KeyCode == VirtualKey::Down)
                FeedCalls::Call(view, "RSSKeyDown");
            else if (KeyCode == VirtualKey::Up)
                FeedCalls::Call(view, "RSSKeyUp");
            else
                MouseHWheel(1, KeyCode == VirtualKey::Left ? -1 : 0, 1, 1);
            return;
        }
    }
    MoveShortcutFocus(KeyCode);
}

void frmMain::MoveShortcutFocus(int16_t KeyCode) {
    const int16_t current = state().CurrentShortcut;
    switch (KeyCode) {
    case VirtualKey::Up:
        FocusNextShortcutVertically(current, false);
        break;
    case VirtualKey::Down:
        FocusNextShortcutVertically(current, true);
        break;
    case VirtualKey::Left:
        FocusNextShortcutHorizontally(current, false);
        break;
    case VirtualKey::Right:
        FocusNextShortcutHorizontally(current, true);
        break;
    default:
        break;
    }
}

// Direction is true for right. The result says whether a label took the focus, which the vertical
// search needs to decide on trying the other side.
bool frmMain::FocusNextShortcutHorizontally(int16_t Index, bool Direction) {
    const ShortcutLabel *from = lblShortcut(Index);
    if (!from)
        return false;
    std::vector<Candidate> list = candidates(*this, from, Direction ? Way::Right : Way::Left);
    if (list.empty())
        return false;
    sortByKey(list);
    // Unselected only once there is somewhere to go, so an arrow with no label ahead leaves the
    // selection as it was.
    UnselectShortcuts(true, -1, -1);
    // The nearest column, to the twip; within it the label nearest in height.
    const float column = list.front().key;
    // The list is sorted, so its front is the nearest column: of distances 1500, 1500 and 3000 the
    // first two stay.
    std::erase_if(list, [column](const Candidate &c) { return c.key > column; });
    const double top = Twips::top(currentLabel(*this, from));
    for (Candidate &c : list)
        c.key = static_cast<float>(std::abs(top - Twips::top(lblShortcut(c.index))));
    // With the current top at 900, labels at 600 and 2400 have keys 300 and 1500, and the first
    // gets the focus. At equal heights the earlier slot wins.
    sortByKey(list);
    FocusShortcut(list.front().index);
    return true;
}

void frmMain::FocusNextShortcutVertically(int16_t Index, bool Direction) {
    const ShortcutLabel *from = lblShortcut(Index);
    if (!from)
        return;
    std::vector<Candidate> list = candidates(*this, from, Direction ? Way::Down : Way::Up);
    if (list.empty())
        return;
    sortByKey(list);
    UnselectShortcuts(true, -1, -1);
    // Straight above or below only: the same Left, to the twip.
    const double left = Twips::left(currentLabel(*this, from));
    // The list runs nearest first, so the first match is the closest label in the column. From a
    // left of 1500, a label 900 below at 1500 beats one 300 below at 1800.
    const auto inColumn = std::find_if(list.begin(), list.end(), [&](const Candidate &c) {
        return Twips::left(lblShortcut(c.index)) == left;
    });
    if (inColumn != list.end()) {
        FocusShortcut(inColumn->index);
        return;
    }
    // With labels above or below but none in the column, the focus goes sideways instead: to the
    // right, and to the left only if nothing lies on the right.
    if (!FocusNextShortcutHorizontally(Index, true))
        FocusNextShortcutHorizontally(Index, false);
}

// An index without a label changes nothing, so the current shortcut stays valid.
void frmMain::FocusShortcut(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    SetSelection(label, true);
    PressLeft = wholeTwips(Twips::left(label));
    PressTop = wholeTwips(Twips::top(label));
    ClickShortcut = Index;
    // The next arrow key starts from this index, so it must follow each move of the focus; the
    // parent's tag is set to the same index.
    state().CurrentShortcut = Index;
    if (QWidget *parent = label->parentWidget())
        setTag(parent, Index);
}

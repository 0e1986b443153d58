// Ordering the selection: its topmost and leftmost members, and the selection list rebuilt
// in caption or position order (last entry first in that order).
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Farthest = 100000; // twips: the start value of both searches

// The sorted slots appended in reverse, so that the last entry is the first of the order.
void rebuildReversed(const std::vector<int16_t> &sorted) {
    // This is the live selection, cleared before it is refilled, so the sorted slots must be a
    // separate copy. Sorted slots 4, 7, 2 are stored as 2, 7, 4, and a loop that walks the list
    // from its end, as the searches below do, meets 4 first.
    QList<int16_t> &selected = state().SelectedShortcuts;
    selected.clear();
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
        selected.append(*it);
}

} // namespace

// Walks from the last entry to the first and replaces the best only on a smaller top, so of two
// labels at the same whole-twip height the one nearer the end of the list wins. The result is 0
// when no label is found, which is also a valid slot number; callers check for an empty selection
// first, as ShowMiniToolbar does.
int16_t frmMain::GetTopmostSelectedShortcut() const {
    double best = Farthest;
    int16_t result = 0;
    const QList<int16_t> &selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        const ShortcutLabel *label = lblShortcut(*it);
        if (label && Twips::top(label) < best) {
            best = wholeTwips(Twips::top(label));
            result = *it;
        }
    }
    return result;
}

// Gives the start value, 100000, when the selection is empty or none of its slots has a label.
int32_t frmMain::GetLeftmostSelectedX() const {
    double result = Farthest;
    const QList<int16_t> &selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        const ShortcutLabel *label = lblShortcut(*it);
        if (label && Twips::left(label) < result)
            result = wholeTwips(Twips::left(label));
    }
    return static_cast<int32_t>(result);
}

// keys and slots run in parallel: entry i of both belongs to the same shortcut, so they must be
// filled together. The list is rebuilt from the first count entries alone, so a caller that wants
// to keep the whole selection passes at least its size.
void frmMain::SortSelectionByCaption(int count, bool Ascending) {
    const QList<int16_t> &selected = state().SelectedShortcuts;
    if (selected.size() < 2)
        return;
    // A count above the size is cut down, since the loop would otherwise read past the end of the
    // list.
    count = std::min<int>(count, static_cast<int>(selected.size()));
    QStringList keys;
    std::vector<int16_t> slots;
    for (int i = 0; i < count; ++i) {
        const ShortcutLabel *label = lblShortcut(selected[i]);
        // Lower case makes the order ignore capitals. A slot without a label gets an empty key
        // rather than being skipped, so it stays in the selection.
        keys.append(label ? label->text().toLower() : QString());
        slots.push_back(selected[i]);
    }
    if (Ascending)
        QuickSortStringsAsc(keys, slots, 0, count - 1, true);
    else
        QuickSortStringsDesc(keys, slots, 0, count - 1);
    rebuildReversed(slots);
}

void frmMain::SortSelectionByTop(int count) {
    const QList<int16_t> &selected = state().SelectedShortcuts;
    if (selected.size() < 2)
        return;
    count = std::min<int>(count, static_cast<int>(selected.size()));
    std::vector<int16_t> keys;
    std::vector<int16_t> slots;
    for (int i = 0; i < count; ++i) {
        const ShortcutLabel *label = lblShortcut(selected[i]);
        const double top = label ? std::nearbyint(Twips::top(label)) : 0;
        // The sort keys are 16-bit, so a top outside -32768 to 32767 cannot be stored: one label
        // at 40000 ends the sort. Nothing has been written to the selection by then, as the list
        // is rebuilt only at the end.
        if (top < std::numeric_limits<int16_t>::min() || top > std::numeric_limits<int16_t>::max())
            return; // the selection keeps its order
        keys.push_back(static_cast<int16_t>(top));
        slots.push_back(selected[i]);
    }
    QuickSortByNumber(keys, slots, 0, count - 1);
    rebuildReversed(slots);
}

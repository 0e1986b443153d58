// Stacking the selection below an anchor label: every selected shortcut moves into the
// anchor's parent and takes its place in columns below the anchor, each row below the one
// before by that row's icon height and the line spacing; a label that would come too near the
// parent's bottom starts a new column at the anchor's height.
#include "core/ControlProps.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <algorithm>

namespace {

constexpr int32_t ColumnGap = 500;         // twips right of the widest label of a column
constexpr int32_t RightLimitMargin = 1000; // a new column starts no further right than this
constexpr double LargeFontPoints = 10;     // from this size on the row gap is 40 twips smaller
constexpr int32_t LargeFontGapCut = 40;

// Holds the window's painting while the labels move, so that they land in one repaint.
class PaintingHeld {
public:
    explicit PaintingHeld(QWidget *window) : held(window) { held->setUpdatesEnabled(false); }
    ~PaintingHeld() { held->setUpdatesEnabled(true); }
    PaintingHeld(const PaintingHeld &) = delete;
    PaintingHeld &operator=(const PaintingHeld &) = delete;

private:
    QWidget *held;
};

} // namespace

void frmMain::ArrangeSelectionBelow(QWidget *Anchor, bool SortFirst) {
    auto *anchor = qobject_cast<ShortcutLabel *>(Anchor);
    if (!anchor)
        return;
    ProgramState &s = state();
    const QWidget *parent = anchor->parentWidget();
    const int16_t anchorContainer = ShortcutParents::frameIndex(parent);
    const bool inBody = ShortcutParents::isFrame(parent);
    const int16_t anchorIndex = anchor->index();
    const double anchorLeft = Twips::left(anchor);
    const double anchorTop = Twips::top(anchor);
    // Columns are counted in 32 bits: workspaces wider than 32767 twips are common.
    int32_t ColLeft = wholeTwips(anchorLeft);
    if (SortFirst)
        SortSelectionByTop(static_cast<int>(s.SelectedShortcuts.size()));
    int32_t Offset = 0;
    int32_t Widest = 0;
    int16_t Previous = anchorIndex;
    {
        const PointerOverride busy(Qt::BusyCursor);
        const PaintingHeld still(this);
        const QList<int16_t> walk = s.SelectedShortcuts;
        for (qsizetype pos = walk.size() - 1; pos >= 0; --pos) {
            const int16_t S = walk[pos];
            ShortcutLabel *label = lblShortcut(S);
            if (S == anchorIndex || !label || !Visible(label))
                continue;
            if (label->parentWidget() != parent) {
                SetShortcutParent(S, anchorContainer);
                if (const Surface *colours = ShortcutParents::surfaceOf(label)) {
                    label->setForeColor(colours->ForeColor());
                    label->setBackColor(colours->BackColor());
                }
            }
            label->raise();
            const ShortcutLabel *above = lblShortcut(Previous);
            const ShortcutIcon *aboveIcon = picShortcut(Previous);
            if (above && aboveIcon) {
                const int32_t gap = above->font().pointSizeF() < LargeFontPoints
                                        ? s.LineSpacing
                                        : s.LineSpacing - LargeFontGapCut;
                Offset += wholeTwips(Twips::height(aboveIcon)) + gap;
                Widest = std::max(Widest, wholeTwips(Twips::width(above)));
            }
            Twips::setTop(label, anchorTop + Offset);
            const int32_t height = wholeTwips(Twips::height(label));
            int32_t Margin = height;
            const bool lastWalked = pos == 0;
            if (inBody && !(lastWalked && ColLeft == wholeTwips(anchorLeft)))
                Margin = 2 * height;
            if (Twips::top(label) > Twips::height(parent) - Margin) {
                ColLeft += Widest + ColumnGap;
                if (ColLeft > Twips::width(parent) - RightLimitMargin)
                    ColLeft = wholeTwips(anchorLeft + ColumnGap);
                Twips::move(label, ColLeft, anchorTop);
                Widest = 0;
                Offset = 0;
            } else {
                Twips::setLeft(label, ColLeft);
            }
            AlignToGrid(label);
            MoveLinkIcon(S, false);
            Previous = S;
        }
    }
    SaveWorkspace(true, false);
    const Surface *colours = ShortcutParents::surfaceOf(anchor);
    ShowMiniToolbar(colours ? colours->ForeColor() : 0, false);
}

// The mouse wheel on the workspace: it acts on the current container and the current
// selection, never on what lies under the pointer. A plain turn scrolls the current feed
// container's headlines a page; with Ctrl alone it zooms the focused note, the selected
// shortcuts or the headlines.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "workspace/FeedCalls.h"
#include "workspace/frmMain.h"

#include <algorithm>

namespace {

constexpr int32_t CtrlKeyHeld = 8;    // the wheel's key state: Ctrl down, nothing else
constexpr int SmallestZoomedFont = 1; // points: a font is never zoomed out of sight

int zoomed(int size, bool up) {
    return std::max(SmallestZoomedFont, size + (up ? 1 : -1));
}

void zoomNote(QPlainTextEdit *note, bool up) {
    if (!note)
        return;
    QFont f = note->font();
    f.setPointSize(zoomed(f.pointSize(), up));
    note->setFont(f);
}

void zoomHeadlines(UserControl1 *view, bool up) {
    const QVariant size = FeedCalls::Read(view, "FontSize");
    if (size.isValid())
        FeedCalls::Call(view, "ChangeFontSize", zoomed(size.toInt(), up));
}

// One page of headlines up or down, within the bar's range.
void scrollHeadlines(UserControl1 *view, bool up) {
    QScrollBar &bar = view->VScroll();
    if (!bar.isEnabled())
        return;
    const int step = up ? -bar.pageStep() : bar.pageStep();
    view->setVScrollVal(std::clamp(bar.value() + step, bar.minimum(), bar.maximum()));
}

} // namespace

void frmMain::MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
    Q_UNUSED(Xpos);
    Q_UNUSED(Ypos);
    const ProgramState &s = state();
    const bool up = Rotation > 0;
    const int16_t n = s.CurrentContainer;
    UserControl1 *view = FeedCalls::FeedViewOf(*this, n);
    if (MouseKeys == CtrlKeyHeld) {
        if (!LauncherOpen() && TextHasFocus) {
            zoomNote(LiveContainer(n) ? ContainerNote(n) : nullptr, up);
        } else if (!s.SelectedShortcuts.isEmpty()) {
            if (mnuLock->isChecked())
                ShowLockedHint(lblShortcut(GetTopmostSelectedShortcut()), true, false);
            else if (up)
                MakeIconsLarger();
            else
                MakeIconsSmaller();
            return;
        } else if (view) {
            zoomHeadlines(view, up);
        }
    }
    if (view && Visible(Container(n)))
        scrollHeadlines(view, up);
}

// The workspace's key commands that docking needs: collapse, translucency, maximise, the
// Position menu and leaving the program.
#include "workspace/Keys.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QCoreApplication>

namespace {

namespace Key {
constexpr int16_t Escape = 27;
constexpr int16_t Space = 32;
constexpr int16_t F4 = 115;
constexpr int16_t F7 = 118;
constexpr int16_t F9 = 120;
} // namespace Key

namespace ShiftState {
constexpr int16_t Shift = 1;
constexpr int16_t Ctrl = 2;
constexpr int16_t Alt = 4;
} // namespace ShiftState

} // namespace

namespace MainModule {

int16_t VirtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<int16_t>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<int16_t>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<int16_t>(112 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return 191;
    default:
        return 0;
    }
}

} // namespace MainModule

void frmMain::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    if (TextHasFocus)
        return;
    const int16_t group = Shift & 7;
    if (group == ShiftState::Alt) {
        if (KeyCode == Key::F4) {
            mnuExitMainWin_Click();
        } else if (KeyCode == Key::Space) {
            QCoreApplication::processEvents();
            mnuDock->setDefaultAction(mnuDockNow);
            mnuDock->popup(mapToGlobal(QPoint(Twips::toPixels(Twips::width(this) - 1000), 0)));
        }
        return;
    }
    if (KeyCode == Key::Space && group != ShiftState::Ctrl) {
        // Shift alone pages back; no modifier, or two or more held together, forward.
        if (group == ShiftState::Shift)
            SpacebarFlipBackward();
        else
            SpacebarFlipForward();
        return;
    }
    if (group == ShiftState::Ctrl || group == ShiftState::Shift)
        return;
    switch (KeyCode) {
    case Key::Escape:
        // Unselecting comes first; with nothing selected Esc collapses.
        if (state().SelectedShortcuts.isEmpty())
            mnuDockNow_Click();
        break;
    case Key::F7:
        mnuMaximize_Click();
        break;
    case Key::F9:
        ToggleTransparent();
        break;
    default:
        break;
    }
}

// The window procedures of the workspace and of the small tool windows, as one event filter
// on the application: wheel turns become MouseWheel and MouseHWheel calls, the program's
// activation shades the caption strip, and the system's close command leaves through "E&xit".
#include "workspace/MdlHook.h"

#include "core/ForceFore.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/TextColour.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QApplicationStateChangeEvent>
#include <QWheelEvent>
#include <QWindow>

namespace {

// Windows wheel-message key state: MK_LBUTTON 1, MK_RBUTTON 2, MK_SHIFT 4, MK_CONTROL 8,
// MK_MBUTTON 16.
int32_t mouseKeysOf(const QWheelEvent *e) {
    int32_t keys = 0;
    if (e->buttons() & Qt::LeftButton)
        keys |= 1;
    if (e->buttons() & Qt::RightButton)
        keys |= 2;
    if (e->modifiers() & Qt::ShiftModifier)
        keys |= 4;
    if (e->modifiers() & Qt::ControlModifier)
        keys |= 8;
    if (e->buttons() & Qt::MiddleButton)
        keys |= 16;
    return keys;
}

class WindowProcedures : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::Wheel:
            return watched->isWindowType() &&
                   deliverWheel(static_cast<QWindow *>(watched), static_cast<QWheelEvent *>(event));
        case QEvent::ApplicationStateChange:
            if (watched == qApp)
                activationChanged(
                    static_cast<QApplicationStateChangeEvent *>(event)->applicationState() ==
                    Qt::ApplicationActive);
            return false;
        case QEvent::Close:
            return watched->isWindowType() && event->spontaneous() &&
                   systemClose(static_cast<QWindow *>(watched));
        default:
            return false;
        }
    }

private:
    // The turn made whole notches of 120: a touchpad's small steps are summed until they make
    // one (0 until then); a turn the other way starts the sum again.
    int32_t wholeNotches(const QWindow *window, bool vertical, int32_t rotation) {
        if (window != sumWindow || vertical != sumVertical || (sum > 0) != (rotation > 0))
            sum = 0;
        sumWindow = window;
        sumVertical = vertical;
        sum += rotation;
        const int32_t whole = sum / Notch * Notch;
        sum -= whole;
        return whole;
    }

    // True when the turn is taken whole: Ctrl alone zooms the workspace, not also the widget
    // under the pointer.
    bool deliverWheel(QWindow *window, const QWheelEvent *e) {
        QWidget *form = MdlHook::FormFromHwnd(window);
        if (!form)
            return false;
        const QPoint angle = e->angleDelta();
        const bool vertical = angle.y() != 0 || angle.x() == 0;
        // Windows counts a horizontal turn to the right as positive.
        const int32_t rotation = wholeNotches(window, vertical, vertical ? angle.y() : -angle.x());
        const QPoint at = e->globalPosition().toPoint();
        const int32_t keys = mouseKeysOf(e);
        frmMain *main = state().MainWindowForm;
        if (form == main && state().MainWindowHooked) {
            if (rotation == 0)
                return keys == CtrlAlone;
            if (vertical)
                main->MouseWheel(keys, rotation, at.x(), at.y());
            else
                main->MouseHWheel(keys, rotation, at.x(), at.y());
            return keys == CtrlAlone;
        }
        if (rotation != 0 && form->property("WheelHooked").toBool())
            QMetaObject::invokeMethod(form, vertical ? "MouseWheel" : "MouseHWheel",
                                      Q_ARG(int32_t, keys), Q_ARG(int32_t, rotation),
                                      Q_ARG(int32_t, at.x()), Q_ARG(int32_t, at.y()));
        return false;
    }

    static constexpr int32_t Notch = 120;
    static constexpr int32_t CtrlAlone = 8;
    const QWindow *sumWindow = nullptr;
    bool sumVertical = true;
    int32_t sum = 0;

    static void activationChanged(bool active) {
        const ProgramState &s = state();
        frmMain *main = s.MainWindowForm;
        if (!main || !s.MainWindowHooked || s.ExitingProgram)
            return;
        const int32_t back = main->picBack->BackColor();
        const int32_t fore = main->picBack->ForeColor();
        main->picMoveMe->setBackColor(active ? back : MainModule::LightenColor(back));
        setTextColor(main->lblCaption, active ? fore : MainModule::LightenColor(fore));
    }

    // Closed from outside: the workspace comes to the front and leaves through "E&xit" itself;
    // an Alt+F4 of its own would go to the note or box that has the keyboard instead.
    static bool systemClose(QWindow *window) {
        frmMain *main = state().MainWindowForm;
        if (!main || !state().MainWindowHooked || main->windowHandle() != window)
            return false;
        ForceFore::ForceForeground(main);
        main->mnuExitMainWin_Click();
        return true;
    }
};

void ensureProcedures() {
    auto &procedures = state().WindowProcedures;
    if (procedures)
        return;
    procedures = std::make_unique<WindowProcedures>();
    qApp->installEventFilter(procedures.get());
}

} // namespace

namespace MdlHook {

QWidget *FormFromHwnd(const QWindow *window) {
    if (!window)
        return nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

void HookWheel(QWidget *window) {
    if (!window)
        return;
    ensureProcedures();
    window->setProperty("WheelHooked", true);
}

void UnhookWheel(QWidget *window) {
    if (window)
        window->setProperty("WheelHooked", QVariant());
}

void HookMainWindow(frmMain *form) {
    ProgramState &s = state();
    if (s.MainWindowHooked || !form)
        return;
    ensureProcedures();
    s.MainWindowForm = form;
    s.MainWindowHooked = true;
    // A click away from the program collapses the workspace under every window manager, also
    // under one that leaves it the active window then.
    Windowing::followPressesOutside();
    Windowing::keepActiveWindowInStep();
    // A box that closes gives the keyboard back to the window it was opened from, also where
    // the window manager would hand it to another program.
    Windowing::returnKeyboardToOwners();
}

void UnhookMainWindow() {
    ProgramState &s = state();
    s.MainWindowHooked = false;
    s.MainWindowForm = nullptr;
}

} // namespace MdlHook

// The mouse on a container's controls, handed to the form's handlers: the whole container
// (its title strip), the title, the fold and note buttons, the body and the shrunk icon.
#include "containers/ContainerMouse.h"
#include "core/EventHook.h"
#include "core/MouseCodes.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

#include <QDragEnterEvent>
#include <QMouseEvent>

namespace {

struct MouseArgs {
    int16_t index;
    int16_t button;
    int16_t shift;
    float x;
    float y;
};

MouseArgs argsOf(const QObject *control, const QMouseEvent *e) {
    return {static_cast<int16_t>(control->property("ArrayIndex").toInt()), MouseCodes::buttonsOf(e),
            MouseCodes::shift(e->modifiers()), MouseCodes::twipsX(e), MouseCodes::twipsY(e)};
}

using Handler = void (frmMain::*)(int16_t, int16_t, int16_t, float, float);
using DblClickHandler = void (frmMain::*)(int16_t);

struct Handlers {
    Handler down = nullptr;
    Handler move = nullptr;
    Handler up = nullptr;
    DblClickHandler dblClick = nullptr;
    DblClickHandler dragOver = nullptr; // something dragged over the control
};

// The control keeps a drag that enters it, so that nothing below takes the drop, but refuses
// every move: a drop on it never happens, and a source that moves never deletes its file.
bool dragOver(frmMain *form, const QWidget *control, DblClickHandler handler, QEvent *e) {
    if (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove)
        return false;
    (form->*handler)(static_cast<int16_t>(control->property("ArrayIndex").toInt()));
    if (e->type() == QEvent::DragEnter)
        static_cast<QDragEnterEvent *>(e)->acceptProposedAction();
    else
        static_cast<QDragMoveEvent *>(e)->ignore();
    return true;
}

// Every mouse event of the control stays with it; the ones it has a handler for reach it.
void hook(frmMain *form, QWidget *control, Handlers h) {
    control->setMouseTracking(h.move != nullptr);
    EventHook::install(control, [form, control, h](QEvent *e) {
        if (h.dragOver && dragOver(form, control, h.dragOver, e))
            return true;
        if (!MouseCodes::isMouseEvent(e))
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        const MouseArgs a = argsOf(control, m);
        Handler handler = e->type() == QEvent::MouseButtonPress     ? h.down
                          : e->type() == QEvent::MouseMove          ? h.move
                          : e->type() == QEvent::MouseButtonRelease ? h.up
                                                                    : nullptr;
        if (handler)
            (form->*handler)(a.index, a.button, a.shift, a.x, a.y);
        else if (e->type() == QEvent::MouseButtonDblClick && h.dblClick &&
                 m->button() == Qt::LeftButton)
            (form->*h.dblClick)(a.index);
        return true;
    });
}

// A button label: its click is a left press and release on it that was not a double-click.
void hookButton(frmMain *form, QWidget *control, Handler up, DblClickHandler click) {
    EventHook::install(control, [form, control, up, click](QEvent *e) {
        if (!MouseCodes::isMouseEvent(e))
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            control->setProperty("clickPending", e->type() == QEvent::MouseButtonPress &&
                                                     m->button() == Qt::LeftButton);
        if (e->type() != QEvent::MouseButtonRelease)
            return true;
        const MouseArgs a = argsOf(control, m);
        if (up)
            (form->*up)(a.index, a.button, a.shift, a.x, a.y);
        const bool clicked = control->property("clickPending").toBool() &&
                             m->button() == Qt::LeftButton &&
                             control->rect().contains(m->position().toPoint());
        control->setProperty("clickPending", false);
        if (clicked && click)
            (form->*click)(a.index);
        return true;
    });
}

} // namespace

namespace ContainerMouse {

QPoint screenPoint(const QWidget *control, float X, float Y) {
    return control->mapToGlobal(QPointF(X / Twips::PerPixel, Y / Twips::PerPixel)).toPoint();
}

} // namespace ContainerMouse

void frmMain::hookContainerControl(QWidget *control) {
    const QString name = control->objectName();
    if (name == QLatin1String("Container"))
        hook(this, control,
             {&frmMain::Container_MouseDown, &frmMain::Container_MouseMove,
              &frmMain::Container_MouseUp, nullptr});
    else if (name == QLatin1String("ContainerLabel"))
        hook(this, control,
             {&frmMain::ContainerLabel_MouseDown, &frmMain::ContainerLabel_MouseMove,
              &frmMain::ContainerLabel_MouseUp, &frmMain::ContainerLabel_DblClick,
              &frmMain::ContainerLabel_DragOver});
    else if (name == QLatin1String("ContainerIcon"))
        hook(this, control,
             {&frmMain::ContainerIcon_MouseDown, &frmMain::ContainerIcon_MouseMove,
              &frmMain::ContainerIcon_MouseUp, &frmMain::ContainerIcon_DblClick,
              &frmMain::ContainerLabel_DragOver});
    else if (name == QLatin1String("ContainerFrame")) {
        hook(this, control,
             {&frmMain::ContainerFrame_MouseDown, &frmMain::ContainerFrame_MouseMove,
              &frmMain::ContainerFrame_MouseUp, &frmMain::ContainerFrame_DblClick});
        hookDropTarget(static_cast<Surface *>(control)); // files and text from other programs
    } else if (name == QLatin1String("lblFoldUnfold"))
        hookButton(this, control, &frmMain::lblFoldUnfold_MouseUp, &frmMain::lblFoldUnfold_Click);
    else if (name == QLatin1String("lblPinNote"))
        hookButton(this, control, nullptr, &frmMain::lblPinNote_Click);
    else if (name == QLatin1String("ContainerNote"))
        hookNoteEvents(control);
}

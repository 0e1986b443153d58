/*
 * Carries a control dragged inside the main window from the start to the drop, turning raw mouse
 * events into calls of the form's drag-over and drop handlers. begin creates the drag with its
 * icon window, and the constructor puts an event filter on the whole application, which feeds
 * moves to moveTo, the release to dropAt and Escape to cancel. Cancelled and ended are separate
 * states: a cancelled drag goes on swallowing the mouse until the release, and only finish removes
 * the filter and schedules the deletion.
 */
#include "shortcuts/InWindowDrag.h"

#include "core/Shape.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "shortcuts/ShortcutIcon.h"
#include "shortcuts/ShortcutLabel.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

using Target = InWindowDrag::Target;

// Without the ArrayMember mark only picBack counts, so a single widget that shares a name with an
// array's controls is no target.
Target::Kind kindOf(const QWidget *w) {
    if (!w->property("ArrayMember").toBool())
        return w->objectName() == QLatin1String("picBack") ? Target::Workspace : Target::None;
    const QString name = w->objectName();
    if (name == QLatin1String("lblShortcut"))
        return Target::Label;
    if (name == QLatin1String("picShortcut"))
        return Target::IconBox;
    if (name == QLatin1String("ContainerFrame"))
        return Target::Body;
    if (name == QLatin1String("ContainerLabel"))
        return Target::Title;
    if (name == QLatin1String("ContainerIcon"))
        return Target::ShrinkIcon;
    return Target::None;
}

// The window that carries the drag icon: never active, never in the way of the pointer.
QLabel *iconWindowFor(const QPixmap &icon) {
    auto *w = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                      Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    Windowing::setKind(w, Windowing::WindowKind::Outline);
    w->setObjectName(QStringLiteral("DragIcon"));
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setPixmap(icon);
    // A pixmap of 64 by 64 at a device ratio of 2 gives a window of 32 by 32. An empty pixmap
    // still gives 1 by 1.
    w->resize(icon.deviceIndependentSize().toSize().expandedTo(QSize(1, 1)));
    if (icon.hasAlphaChannel())
        w->setMask(icon.mask());
    return w;
}

} // namespace

InWindowDrag::InWindowDrag(frmMain &owner, QWidget *source, const QPixmap &icon)
    : QObject(&owner), form(owner), dragged(source), iconWindow(iconWindowFor(icon)) {
    qApp->installEventFilter(this);
}

InWindowDrag::~InWindowDrag() {
    // The icon window was created without a parent, so no other widget deletes it.
    delete iconWindow.data();
}

InWindowDrag *InWindowDrag::begin(frmMain &form, QWidget *source, const QPixmap &icon,
                                  QPointF global) {
    // cancel has to come first: it does nothing on an ended drag, so after finish the old source
    // would not be put back.
    if (InWindowDrag *previous = form.ControlDrag) {
        previous->cancel();
        previous->finish();
    }
    auto *drag = new InWindowDrag(form, source, icon);
    form.ControlDrag = drag;
    // Centres the icon on the pointer: a 32 by 32 window has its centre at 15, 15, so a pointer at
    // 200, 100 puts its corner at 185, 85.
    drag->iconWindow->move(global.toPoint() - drag->iconWindow->rect().center());
    drag->iconWindow->show();
    return drag;
}

InWindowDrag::Target InWindowDrag::targetAt(frmMain &form, QPointF global) {
    Target t;
    // Only children of the form are searched, so the icon window under the pointer is not hit.
    // Outside them the result is null.
    QWidget *w = form.childAt(form.mapFromGlobal(global.toPoint()));
    // Shapes are drawn on their parent and take no events of their own.
    while (w && qobject_cast<Shape *>(w))
        w = w->parentWidget();
    if (!w)
        return t;
    t.kind = kindOf(w);
    // Returns before the control is set, so moveTo treats such a place as having left the last
    // control.
    if (t.kind == Target::None)
        return t;
    t.control = w;
    t.index = static_cast<int16_t>(w->property("ArrayIndex").toInt());
    const QPointF local = w->mapFromGlobal(global);
    t.x = static_cast<float>(local.x() * Twips::PerPixel);
    t.y = static_cast<float>(local.y() * Twips::PerPixel);
    return t;
}

void InWindowDrag::moveTo(QPointF global) {
    if (ended || cancelled)
        return;
    if (iconWindow)
        iconWindow->move(global.toPoint() - iconWindow->rect().center());
    const Target target = targetAt(form, global);
    // Going from a body to a label reports Leave to the body, with the last point seen there, and
    // then Enter to the label.
    if (target.control != overControl) {
        if (overControl)
            report(over, Leave);
        over = target;
        overControl = target.control;
        report(target, Enter);
    } else {
        // Updated on each move, so that a later Leave carries the latest point.
        over = target;
        report(target, Over);
    }
}

void InWindowDrag::report(const Target &t, int16_t state) {
    QWidget *src = dragged;
    // The handlers need the source, so once it is gone nothing is reported.
    if (!src || !t.control)
        return;
    switch (t.kind) {
    case Target::Body:
        form.ContainerFrame_DragOver(t.index, src, t.x, t.y, state);
        break;
    case Target::Workspace:
        form.picBack_DragOver(src, t.x, t.y, state);
        break;
    case Target::Label:
        form.lblShortcut_DragOver(t.index, src, t.x, t.y, state);
        break;
    case Target::IconBox:
        form.picShortcut_DragOver(t.index, src, t.x, t.y, state);
        break;
    case Target::Title:
    case Target::ShrinkIcon:
        // The title and the shrink icon answer a drag alike: it opens the container.
        form.ContainerLabel_DragOver(t.index);
        break;
    case Target::None:
        break;
    }
}

void InWindowDrag::dropAt(QPointF global) {
    if (ended)
        return;
    // cancel has already put the source back, so the release only ends the drag.
    if (cancelled) {
        finish();
        return;
    }
    const Target t = targetAt(form, global);
    // Ends the drag before the drop handler runs, so the filter no longer swallows mouse events if
    // the handler opens a dialog. The deletion is deferred, so the members can still be used
    // below.
    finish();
    QWidget *src = dragged;
    bool dropped = src != nullptr;
    if (src) {
        switch (t.kind) {
        case Target::Body:
            form.ContainerFrame_DragDrop(t.index, src, t.x, t.y);
            break;
        case Target::Workspace:
            form.picBack_DragDrop(src, t.x, t.y);
            break;
        case Target::Label:
            form.lblShortcut_DragDrop(t.index, src, t.x, t.y);
            break;
        case Target::IconBox:
            form.picShortcut_DragDrop(t.index, src, t.x, t.y);
            break;
        default: // the titles and shrink icons take no drop
            dropped = false;
            break;
        }
    }
    if (!dropped)
        restoreSource();
}

void InWindowDrag::cancel() {
    if (ended || cancelled)
        return;
    // The filter stays in place, because the button is still down and the moves and the release to
    // come must not reach the controls.
    cancelled = true;
    if (iconWindow)
        iconWindow->hide();
    restoreSource();
}

void InWindowDrag::restoreSource() {
    // The label stands where it was pressed; what the drag hid or painted goes back.
    auto *label = qobject_cast<ShortcutLabel *>(dragged.data());
    // Only a shortcut label has anything to put back; this also covers a source that is gone.
    if (!label)
        return;
    form.RedrawBackground(ShortcutParents::surfaceOf(label));
    form.ShowAllShortcutIcons();
    form.MoveLinkIcon(label->index(), false);
}

void InWindowDrag::finish() {
    if (ended)
        return;
    ended = true;
    qApp->removeEventFilter(this);
    if (iconWindow)
        iconWindow->hide();
    form.SelX = -1; // no press is under way any more
    deleteLater();
}

bool InWindowDrag::eventFilter(QObject *watched, QEvent *event) {
    // The window hands its events on to the control that has the mouse or the keyboard:
    // they are taken there, once.
    if (ended || !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (m->buttons() == Qt::NoButton) {
            // The release went elsewhere: nothing is dropped.
            cancel();
            finish();
        } else if (!cancelled) {
            moveTo(m->globalPosition());
        }
        // Taken here, so the controls do not react to the pointer while the drag is on.
        return true;
    }
    case QEvent::MouseButtonRelease:
        dropAt(static_cast<QMouseEvent *>(event)->globalPosition());
        return true;
    // Another press during the drag must not start an action of its own.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::KeyPress:
        // Other keys pass through, and so does Escape once the drag is cancelled.
        if (cancelled || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
            return false;
        cancel();
        return true;
    default:
        return false;
    }
}

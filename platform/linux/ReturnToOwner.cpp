#include "platform/linux/ReturnToOwner.h"

#include "platform/linux/ActivationRequest.h"
#include "platform/linux/WindowKinds.h"
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

const char *const ReturnToOwnerName = "returnToOwner";
const char *const BoxOwnerName = "boxOwner";

// A window that closes as a box does: modal, or of a kind that gives the keyboard back. Menus
// and tips take no keyboard from a window.
bool isBox(const QWidget *w) {
    return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
           (w->isModal() || WindowKinds::givesKeyboardBack(w));
}

// The program's window in front as the box opens, with the keyboard, as the window system names
// it: the toolkit may not have heard yet of the click that activated the window the box is
// opened from.
QWidget *windowInFront(const QWidget *box) {
    const QWindow *handle = Windowing::activeWindow();
    QWidget *active = handle ? QWidget::find(handle->winId()) : nullptr;
    if (active)
        active = active->window();
    return active && active != box && active->isVisible() ? active : nullptr;
}

// What one box remembers of where it was opened from, until it closes.
class BoxOwner : public QObject {
public:
    static void remember(QWidget *box) {
        for (auto *earlier :
             box->findChildren<BoxOwner *>(QLatin1String(BoxOwnerName), Qt::FindDirectChildrenOnly))
            delete earlier;
        if (!box->windowHandle())
            return;
        QWidget *from = windowInFront(box);
        new BoxOwner(box, from);
        // Opened from the program's window in front, the box takes the keyboard from it: openbox
        // gives none to a new window that is neither modal nor a normal one and stays out of the
        // taskbar.
        if (from && !box->testAttribute(Qt::WA_ShowWithoutActivating))
            ActivationRequest::ask(box, 0);
    }
    static BoxOwner *of(const QWidget *box) {
        return box->findChild<BoxOwner *>(QLatin1String(BoxOwnerName), Qt::FindDirectChildrenOnly);
    }

    // The box took the keyboard from that window of the program (nullptr: from another
    // program). A box that shows by itself (an alarm) was opened from where the person came to
    // it, whatever was in front as it showed.
    void tookKeyboardFrom(QWidget *from) {
        if (box->isModal())
            return;
        setOwner(from && from->window() != box ? from->window() : nullptr);
    }

    // The box's window is hidden: its owner is asked for, after the window manager has let the
    // box go (a manager that still holds a modal box hands an activation of its owner to the
    // box). The manager may hand the keyboard to another window meanwhile: the request carries
    // no time of its own, so that it comes after that.
    void boxClosed() {
        QWidget *to = shownOwner();
        if (to) {
            if (focus && focus->window() == to && focus->isVisible())
                focus->setFocus(Qt::ActiveWindowFocusReason);
        } else {
            to = owner; // hidden now, to be shown again
        }
        if (to)
            ActivationRequest::askWhenHandled(to);
        deleteLater();
    }

private:
    BoxOwner(QWidget *w, QWidget *from) : QObject(w), box(w) {
        setObjectName(QLatin1String(BoxOwnerName));
        setOwner(from);
    }

    void setOwner(QWidget *from) {
        owner = from;
        focus = from ? from->focusWidget() : nullptr;
    }

    // The owner, or while it is hidden the first shown window it was opened from in turn; nullptr
    // when none is shown.
    QWidget *shownOwner() const {
        for (QWidget *w = owner; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
            if (w->isVisible() && !w->isMinimized())
                return w;
        return nullptr;
    }

    QWidget *box;
    QPointer<QWidget> owner;
    QPointer<QWidget> focus;
};

QWidget *widgetOf(const QWindow *w) {
    return w ? QWidget::find(w->winId()) : nullptr;
}

} // namespace

void ReturnToOwner::follow() {
    // Off an X server no window manager hands the keyboard on.
    QCoreApplication *app = QCoreApplication::instance();
    if (!qobject_cast<QApplication *>(app) || !XcbQueries::connection() || find())
        return;
    app->installEventFilter(new ReturnToOwner);
}

ReturnToOwner *ReturnToOwner::find() {
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<ReturnToOwner *>(QLatin1String(ReturnToOwnerName),
                                                 Qt::FindDirectChildrenOnly)
               : nullptr;
}

ReturnToOwner::ReturnToOwner() : QObject(QCoreApplication::instance()) {
    setObjectName(QLatin1String(ReturnToOwnerName));
    focused = QGuiApplication::focusWindow();
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ReturnToOwner::focusMoved);
}

void ReturnToOwner::focusMoved(QWindow *now) {
    QWidget *from = widgetOf(focused);
    focused = now;
    QWidget *to = widgetOf(now);
    if (BoxOwner *record = to ? BoxOwner::of(to) : nullptr)
        record->tookKeyboardFrom(from);
}

bool ReturnToOwner::eventFilter(QObject *watched, QEvent *event) {
    // Only shows and hides are looked at: the other events reach objects of every kind, the web
    // view's inner items among them, built without the type information a call on them is
    // checked against here, and those are not asked anything.
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    // A window's show event comes before it is mapped, while the window it was opened from is
    // still the active one.
    if (type == QEvent::Show && isBox(w)) {
        BoxOwner::remember(w);
    } else if (type == QEvent::Hide && w->isWindow()) {
        // A widget's hide event comes once its window is unmapped: the manager hears of that
        // before it hears of anything the program asks next.
        if (BoxOwner *record = BoxOwner::of(w))
            record->boxClosed();
    }
    return false;
}

namespace Windowing {

void returnKeyboardToOwners() {
    ReturnToOwner::follow();
}

} // namespace Windowing

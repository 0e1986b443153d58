#include "core/DialogPlace.h"

#include "core/WorkspaceLink.h"
#include "platform/windowing.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

const char *const KeeperName = "workspaceScreenKeeper";

QRect workArea() {
    const QWidget *workspace = workspaceLink().window();
    const QScreen *screen = workspace ? workspace->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The frame's top-left that brings it inside the area; a frame larger than the area keeps its
// title bar on it.
QPoint inside(const QRect &frame, const QRect &area) {
    const int left =
        std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1));
    return {left, top};
}

// The owner a dialog is centred on: the window it was opened from, else the workspace; nullptr
// while neither is shown.
const QWidget *ownerOf(const QWidget *dialog) {
    const QWidget *owner =
        dialog->parentWidget() ? dialog->parentWidget()->window() : workspaceLink().window();
    return owner && owner->isVisible() ? owner : nullptr;
}

const char *const PlacedProperty = "placedByOpener";

// Moves the window so that its frame stands at the point.
void moveFrameTo(QWidget *dialog, const QRect &frame, QPoint to) {
    if (to != frame.topLeft())
        dialog->move(dialog->pos() + (to - frame.topLeft()));
}

// Placed as it shows, before the window manager maps it, so that it never shows elsewhere first.
// The manager is asked for the frame it will draw; where it does not tell in time, the place is
// checked again once the window has painted, with the frame then drawn. A dialog
// its opener has not placed is centred on its owner, frame included: the toolkit's own centring
// guesses the frame, and counts a window sized in twips as placed at the screen's corner.
// A window that takes its size only after its show event (a message box lays out its text then)
// or grows later is placed again at each size it takes, as long as it stands where it was put: a
// window the person has moved stays where they put it.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget *window) : QObject(window), dialog(window) {
        setObjectName(QLatin1String(KeeperName));
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != dialog)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            placeAsShown();
            break;
        case QEvent::Resize:
            if (!event->spontaneous() && standsWherePut())
                place(frameNow());
            break;
        case QEvent::Hide:
            putAt.reset();
            break;
        case QEvent::Paint:
            if (checkAfterPaint) {
                checkAfterPaint = false;
                QMetaObject::invokeMethod(this, &ScreenKeeper::placeOnceFramed,
                                          Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void placeAsShown() {
        promisedMargins = Windowing::frameMarginsBeforeShow(dialog);
        checkAfterPaint = !promisedMargins;
        place(frameNow());
    }

    void placeOnceFramed() {
        if (const std::optional<QMargins> margins = Windowing::frameMargins(dialog))
            place(dialog->geometry().marginsAdded(*margins));
    }

    // The frame the window has, or will have once the manager has framed it.
    QRect frameNow() const {
        if (const std::optional<QMargins> drawn = Windowing::frameMargins(dialog))
            return dialog->geometry().marginsAdded(*drawn);
        return promisedMargins ? dialog->geometry().marginsAdded(*promisedMargins)
                               : dialog->frameGeometry();
    }

    // Shown, and nobody has moved it since it was put in place.
    bool standsWherePut() const { return putAt && dialog->geometry().topLeft() == *putAt; }

    void place(QRect frame) {
        if (!dialog->property(PlacedProperty).toBool()) {
            if (const QWidget *owner = ownerOf(dialog)) {
                const QPoint centred =
                    owner->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2);
                moveFrameTo(dialog, frame, centred);
                frame.moveTopLeft(centred);
            }
        }
        const QRect area = workArea();
        if (!area.isEmpty())
            moveFrameTo(dialog, frame, inside(frame, area));
        putAt = dialog->geometry().topLeft();
    }

    QWidget *dialog;
    std::optional<QMargins> promisedMargins;
    std::optional<QPoint> putAt; // where the window was put, while it is shown
    bool checkAfterPaint = false;
};

} // namespace

namespace DialogPlace {

void placedByOpener(QWidget *dialog) {
    if (dialog)
        dialog->setProperty(PlacedProperty, true);
}

void keepOnWorkspaceScreen(QWidget *dialog) {
    if (!dialog ||
        dialog->findChild<QObject *>(QLatin1String(KeeperName), Qt::FindDirectChildrenOnly))
        return;
    new ScreenKeeper(dialog);
}

} // namespace DialogPlace

#include "core/DialogPlace.h"

#include "core/WorkspaceLink.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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

// The window manager tells the frame only once the window is mapped: the place taken at the
// show is checked again when the window first paints, with the frame then known.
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
            settling = true;
            keepInside();
            break;
        case QEvent::Move:
            if (settling)
                keepInside();
            break;
        case QEvent::Paint:
            if (settling) {
                keepInside();
                settling = false;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void keepInside() {
        const QRect area = workArea();
        if (area.isEmpty())
            return;
        const QRect frame = dialog->frameGeometry();
        const QPoint to = inside(frame, area);
        if (to != frame.topLeft())
            dialog->move(to);
    }

    QWidget *dialog;
    bool settling = false;
};

} // namespace

namespace DialogPlace {

void keepOnWorkspaceScreen(QWidget *dialog) {
    if (!dialog ||
        dialog->findChild<QObject *>(QLatin1String(KeeperName), Qt::FindDirectChildrenOnly))
        return;
    new ScreenKeeper(dialog);
}

} // namespace DialogPlace

#include "platform/linux/TaskbarStandIn.h"

#include "platform/linux/TaskbarSkip.h"
#include "platform/windowing.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

const char *const TaskbarStandInName = "taskbarStandIn";

TaskbarStandIn *standInOf(QWidget *w) {
    return w->findChild<TaskbarStandIn *>(QLatin1String(TaskbarStandInName),
                                          Qt::FindDirectChildrenOnly);
}

} // namespace

void TaskbarStandIn::keepFor(QWidget *w, std::function<void()> use) {
    if (TaskbarStandIn *kept = standInOf(w))
        kept->use = std::move(use);
    else
        (new TaskbarStandIn(w, std::move(use)))->follow();
}

void TaskbarStandIn::update(QWidget *w) {
    if (TaskbarStandIn *kept = standInOf(w))
        kept->follow();
}

TaskbarStandIn::TaskbarStandIn(QWidget *w, std::function<void()> used)
    : QObject(w), window(w), use(std::move(used)) {
    setObjectName(QLatin1String(TaskbarStandInName));
    w->installEventFilter(this);
}

TaskbarStandIn::~TaskbarStandIn() = default;

bool TaskbarStandIn::eventFilter(QObject *watched, QEvent *event) {
    // A window is parked and released by hiding it and showing it again.
    if (watched == window && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        follow();
    } else if (standIn && watched == standIn.get() && event->type() == QEvent::Close) {
        // Closed from the taskbar: the window is, as the manager closes it.
        event->ignore();
        QTimer::singleShot(0, window, [w = window] {
            if (QWindow *handle = w->windowHandle())
                handle->close();
        });
        return true;
    }
    return false;
}

// Parked, shown, and with a button of its own when it is not parked: a plain window (tool
// windows have none on some taskbars) that does not ask to be left out of the taskbar.
bool TaskbarStandIn::wanted() const {
    return Windowing::isParked(window) && window->isVisible() &&
           (window->windowFlags() & Qt::WindowType_Mask) == Qt::Window &&
           !TaskbarSkip::of(window).isSet();
}

void TaskbarStandIn::follow() {
    if (!wanted()) {
        standIn.reset();
        return;
    }
    if (standIn)
        return;
    standIn = std::make_unique<QWindow>();
    standIn->setFlags(Qt::Window | Qt::FramelessWindowHint);
    standIn->setTitle(window->windowTitle());
    standIn->setIcon(window->windowIcon());
    standIn->resize(1, 1);
    standIn->installEventFilter(this);
    connect(standIn.get(), &QWindow::windowStateChanged, this, &TaskbarStandIn::standInChanged);
    connect(standIn.get(), &QWindow::activeChanged, this, &TaskbarStandIn::standInChanged);
    standIn->showMinimized();
}

// Restored or activated by the manager: the person asked for the window. The program brings
// it out (and the stand-in goes with the parked place); else the stand-in is minimised again.
void TaskbarStandIn::standInChanged() {
    const bool minimized = standIn && (standIn->windowStates() & Qt::WindowMinimized);
    if (!standIn || (minimized && !standIn->isActive()) || asked)
        return;
    asked = true;
    QTimer::singleShot(0, this, [this] {
        asked = false;
        if (use)
            use();
        if (standIn && !(standIn->windowStates() & Qt::WindowMinimized))
            standIn->showMinimized();
    });
}

namespace Windowing {

void keepTaskbarButtonWhileParked(QWidget *w, std::function<void()> use) {
    TaskbarStandIn::keepFor(w, std::move(use));
}

} // namespace Windowing

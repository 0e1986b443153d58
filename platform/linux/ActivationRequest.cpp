#include "platform/linux/ActivationRequest.h"

#include "platform/linux/QuietShow.h"
#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace {

const char *const ActivationRequestName = "activationRequest";

// Long enough for a window manager on a loaded machine; one that keeps the window from the
// keyboard never answers, and the window is then left where the manager put it.
constexpr int AnswerDeadlineMs = 5000;
// How long a window is waited for to be shown (or, shown, to be drawn by a loaded machine).
constexpr int ShowDeadlineMs = 10000;

// What the request says of its sender: an application, which the manager may refuse when the
// person has turned to another window since the time of the request.
constexpr uint32_t FromApplication = 1;

// The time in a startup notification id ("<launcher>-<pid>-<host>-<command>-<n>_TIME<time>"),
// 0 when it holds none.
uint32_t timeOfStartupId(const QByteArray &startupId) {
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return 0;
    QByteArray digits = startupId.mid(at + 5);
    const auto end =
        std::find_if(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; });
    digits.truncate(end - digits.begin());
    bool ok = false;
    const uint32_t time = digits.toUInt(&ok);
    return ok ? time : 0;
}

// The X server's time now: the time of a change to a property, on a connection of its own (the
// toolkit's own reads the events of its connection itself). 0 when the server cannot be asked.
uint32_t serverTimeNow() {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    uint32_t time = 0;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const xcb_window_t probe = xcb_generate_id(c);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, 0, probe, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        xcb_change_property(c, XCB_PROP_MODE_APPEND, probe, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(c);
        while (xcb_generic_event_t *event = xcb_wait_for_event(c)) {
            const bool changed = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
            if (changed)
                time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            free(event);
            if (changed)
                break;
        }
    }
    xcb_disconnect(c);
    return time;
}

// Whether a window manager runs that takes requests to activate its windows.
bool managerActivates(xcb_connection_t *c) {
    const xcb_window_t root = XcbQueries::rootWindow(c);
    const xcb_atom_t supported = XcbQueries::existingAtom(c, QByteArrayLiteral("_NET_SUPPORTED"));
    const xcb_atom_t active = XcbQueries::existingAtom(c, QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
    if (supported == XCB_NONE || active == XCB_NONE)
        return false;
    const std::vector<uint32_t> atoms =
        XcbQueries::propertyValues(c, root, supported, XCB_ATOM_ATOM);
    return std::find(atoms.begin(), atoms.end(), active) != atoms.end();
}

} // namespace

void ActivationRequest::ask(QWidget *w, uint32_t requestTime) {
    replace(w, requestTime, true);
}

void ActivationRequest::askWhenHandled(QWidget *w) {
    replace(w, XCB_CURRENT_TIME, false);
}

void ActivationRequest::replace(QWidget *w, uint32_t requestTime, bool withTime) {
    if (!w || !w->windowHandle())
        return;
    if (ActivationRequest *waiting = find(w))
        waiting->end();
    new ActivationRequest(w, requestTime, withTime);
}

void ActivationRequest::askIfWaiting(QWidget *w) {
    ActivationRequest *request = find(w);
    if (request && w->isVisible() && w->windowHandle()->isExposed())
        request->askUnlessDesktopShown();
}

ActivationRequest *ActivationRequest::find(const QWidget *w) {
    return w ? w->findChild<ActivationRequest *>(QLatin1String(ActivationRequestName),
                                                 Qt::FindDirectChildrenOnly)
             : nullptr;
}

ActivationRequest::ActivationRequest(QWidget *w, uint32_t requestTime, bool withTime)
    : QObject(w), window(w), time(requestTime), timed(withTime),
      desktopShownAtRequest(Windowing::showingDesktop()) {
    setObjectName(QLatin1String(ActivationRequestName));
    answerDeadline.setSingleShot(true);
    connect(&answerDeadline, &QTimer::timeout, this, &ActivationRequest::end);
    answerDeadline.start(ShowDeadlineMs);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
        if (now && window && now == window->windowHandle())
            end();
    });
    QWindow *handle = w->windowHandle();
    handle->installEventFilter(this);
    // Asked once the manager has the window in its hands: it shows it then. A window being
    // shown quietly is asked for once the manager has mapped it (a window shown again a moment
    // after it was hidden still counts as exposed until the toolkit hears of the hide, and a
    // request made then reaches a manager that has not taken the window back yet).
    if (w->isVisible() && handle->isExposed() && !QuietShow::awaitingMap(w))
        askOnce();
}

bool ActivationRequest::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed())
        askUnlessDesktopShown();
    else if (event->type() == QEvent::Hide && asked)
        end();
    return false;
}

void ActivationRequest::askUnlessDesktopShown() {
    if (QuietShow::awaitingMap(window))
        return;
    // The person has had the manager show the desktop since the request was made: a window that
    // shows for a moment as the manager takes it away is not to undo that. A request made while
    // the desktop was already shown asks for the window over it: the hotkey and the tray icon ask
    // the manager to stop showing the desktop first, which a busy manager may not have done yet.
    if (!asked && !desktopShownAtRequest && Windowing::showingDesktop())
        end();
    else
        askOnce();
}

void ActivationRequest::askOnce() {
    if (asked || !window)
        return;
    asked = true;
    answerDeadline.start(AnswerDeadlineMs);
    xcb_connection_t *c = XcbQueries::connection();
    if (!c || !managerActivates(c)) {
        // No manager to ask: the program gives the window the keyboard itself.
        window->activateWindow();
        return;
    }
    if (timed && time == 0)
        time = serverTimeNow();
    XcbQueries::askWindowManager(c, static_cast<xcb_window_t>(window->windowHandle()->winId()),
                                 XcbQueries::atom(c, QByteArrayLiteral("_NET_ACTIVE_WINDOW")),
                                 {FromApplication, time, 0});
}

void ActivationRequest::end() {
    if (QWindow *handle = window ? window->windowHandle() : nullptr)
        handle->removeEventFilter(this);
    answerDeadline.stop();
    disconnect(qGuiApp, nullptr, this, nullptr);
    setObjectName(QString()); // no longer found while it waits to be deleted
    deleteLater();
}

namespace Windowing {

void activateAsStarted(QWidget *w, const QByteArray &startupId) {
    ActivationRequest::ask(w, timeOfStartupId(startupId));
}

bool comingToFront(const QWidget *w) {
    return ActivationRequest::find(w) != nullptr && w->isVisible();
}

} // namespace Windowing

#include "platform/linux/QuietShow.h"

#include "platform/linux/ActivationRequest.h"
#include "platform/linux/XcbQueries.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstring>

namespace {

const char *const QuietShowName = "quietShow";

// WM_HINTS: nine 32-bit fields, the flags first, then whether the window takes input.
constexpr int HintsFields = 9;
constexpr uint32_t InputHint = 1;
using Hints = std::array<uint32_t, HintsFields>;

Hints hintsOf(xcb_connection_t *c, xcb_window_t window) {
    Hints hints{};
    const XcbQueries::ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, HintsFields),
        nullptr));
    if (reply && reply->format == 32) {
        const auto length =
            std::min<size_t>(xcb_get_property_value_length(reply.get()), sizeof hints);
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()), length);
    }
    return hints;
}

void writeHints(xcb_connection_t *c, xcb_window_t window, const Hints &hints) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32,
                        HintsFields, hints.data());
    xcb_flush(c);
}

// The toolkit's own way of asking for no focus as the window is shown: a user time of 0.
void askNoFocusAtShow(QWidget *w, bool ask) {
    if (QWindow *window = w->windowHandle())
        window->setProperty("_q_showWithoutActivating", ask);
}

} // namespace

QuietShow *QuietShow::start(QWidget *w) {
    xcb_connection_t *c = XcbQueries::connection();
    // A window shown for the first time has no X window yet: it is made now, so that its hints
    // can say "no input" before the manager ever sees it.
    if (c && w->isWindow())
        w->winId();
    QWindow *handle = w->windowHandle();
    if (!c || !handle || !handle->handle() ||
        w->findChild<QuietShow *>(QLatin1String(QuietShowName), Qt::FindDirectChildrenOnly))
        return nullptr;
    return new QuietShow(w, c, static_cast<xcb_window_t>(handle->winId()));
}

void QuietShow::showRaised(QWidget *w) {
    QWindow *handle = w->windowHandle();
    const QVariant asked = handle ? handle->property("_q_showWithoutActivating") : QVariant();
    askNoFocusAtShow(w, true);
    w->show();
    w->raise();
    askNoFocusAtShow(w, asked.toBool());
}

void QuietShow::show(QWidget *w) {
    if (!w->isVisible())
        start(w);
    showRaised(w);
}

void QuietShow::showAsNotice(QWidget *w) {
    if (!w->isVisible())
        if (QuietShow *quiet = start(w))
            quiet->untilPressed = true;
    showRaised(w);
}

void QuietShow::showingNow(QWidget *w) {
    QuietShow *quiet = start(w);
    if (!quiet)
        return;
    quiet->untilPressed = true;
    // Asked until the notice is pressed, then as before.
    quiet->askedNoFocus = w->windowHandle()->property("_q_showWithoutActivating").toBool();
    quiet->restoresNoFocus = true;
    askNoFocusAtShow(w, true);
}

bool QuietShow::isNotice(const QWidget *w) {
    const auto *quiet =
        w->findChild<QuietShow *>(QLatin1String(QuietShowName), Qt::FindDirectChildrenOnly);
    return quiet && quiet->untilPressed && !quiet->ended;
}

QWidget *QuietShow::holding(const QWindow *w) {
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *notice : widgets) {
        const auto *quiet = notice->findChild<QuietShow *>(QLatin1String(QuietShowName),
                                                           Qt::FindDirectChildrenOnly);
        if (quiet && !quiet->ended && quiet->holdsNone && quiet->wouldHold(w))
            return notice;
    }
    return nullptr;
}

void QuietShow::pressOn(QWidget *notice, uint32_t time) {
    if (auto *quiet = notice->findChild<QuietShow *>(QLatin1String(QuietShowName),
                                                     Qt::FindDirectChildrenOnly);
        quiet && quiet->untilPressed && !quiet->ended)
        quiet->pressed(time);
}

bool QuietShow::awaitingMap(const QWidget *w) {
    const auto *quiet =
        w->findChild<QuietShow *>(QLatin1String(QuietShowName), Qt::FindDirectChildrenOnly);
    return quiet && !quiet->ended && !quiet->mapped;
}

QuietShow::QuietShow(QWidget *w, xcb_connection_t *c, xcb_window_t windowId)
    : QObject(w), window(w), connection(c), id(windowId) {
    setObjectName(QLatin1String(QuietShowName));
    w->installEventFilter(this);
    w->windowHandle()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QuietShow::~QuietShow() {
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void QuietShow::takeNoInput() {
    Hints hints = hintsOf(connection, id);
    tookInput = !(hints[0] & InputHint) || hints[1] != 0;
    hints[0] |= InputHint;
    hints[1] = 0;
    writeHints(connection, id, hints);
}

bool QuietShow::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (eventType != "xcb_generic_event_t" || ended)
        return false;
    // Before the toolkit hears of the map: an activation it put off until then comes after.
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY ||
        reinterpret_cast<const xcb_map_notify_event_t *>(event)->window != id)
        return false;
    mapped = true;
    if (!untilPressed)
        end();
    return false;
}

bool QuietShow::eventFilter(QObject *watched, QEvent *event) {
    if (ended)
        return false;
    // The window's own show comes last before it is mapped: after the toolkit has written the
    // window's hints from its flags.
    if (watched == window->windowHandle() && event->type() == QEvent::Show) {
        takeNoInput();
        if (untilPressed)
            holdNoWindows();
    }
    // Hidden before the manager mapped it: the next show asks afresh.
    else if (watched == window && event->type() == QEvent::Hide)
        end();
    else if (untilPressed && watched == window->windowHandle() &&
             event->type() == QEvent::MouseButtonPress)
        pressed(static_cast<uint32_t>(static_cast<QMouseEvent *>(event)->timestamp()));
    return false;
}

void QuietShow::pressed(uint32_t time) {
    QWidget *notice = window;
    // A click that closes the notice (its Delete) gives the keys back with the same time: no
    // manager then refuses them to the window they go back to.
    notice->setProperty(QuietShow::PressTimeProperty, time);
    end();
    // The press is the person's request for the window: it is made active with the press's time,
    // which no manager refuses.
    ActivationRequest::ask(notice, time);
}

void QuietShow::holdNoWindows() {
    // The window's own show comes just before the toolkit counts a modal window in: one modal to
    // no window of its own holds none (and still counts as the box that is open).
    QWindow *handle = window->windowHandle();
    if (!handle->isModal())
        return;
    holdsNone = true;
    modality = handle->modality();
    owner = handle->transientParent();
    handle->setTransientParent(nullptr);
    handle->setModality(Qt::WindowModal);
}

void QuietShow::holdWindowsAgain() {
    if (!holdsNone)
        return;
    holdsNone = false;
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    handle->setModality(modality);
    handle->setTransientParent(owner);
    // The toolkit works out which windows a modal one holds as it shows, or when a window's
    // owner is set: each window is told its owner again.
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow *w : windows)
        if (w != handle)
            w->setTransientParent(w->transientParent());
}

bool QuietShow::wouldHold(const QWindow *w) const {
    const QWindow *handle = window->windowHandle();
    if (!handle || w == handle || w->type() == Qt::Popup || w->type() == Qt::ToolTip ||
        handle->isAncestorOf(w, QWindow::IncludeTransients))
        return false;
    if (modality == Qt::ApplicationModal)
        return true;
    for (const QWindow *held = owner; held; held = held->transientParent())
        if (held == w)
            return true;
    return false;
}

void QuietShow::end() {
    ended = true;
    holdWindowsAgain();
    if (restoresNoFocus)
        askNoFocusAtShow(window, askedNoFocus);
    setObjectName(QString());
    Hints hints = hintsOf(connection, id);
    hints[0] |= InputHint;
    hints[1] = tookInput ? 1 : 0;
    writeHints(connection, id, hints);
    window->removeEventFilter(this);
    if (QWindow *handle = window->windowHandle())
        handle->removeEventFilter(this);
    deleteLater();
    // The program's own request to activate it waited for this.
    ActivationRequest::askIfWaiting(window);
}

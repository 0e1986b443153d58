#include "platform/linux/TopBand.h"

#include "platform/linux/XcbQueries.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

using namespace XcbQueries;

const char *const Name = "topBand";

// The window's native window once it has one (asking a window without one would make one).
xcb_window_t nativeWindow(const QWidget *w) {
    const QWindow *handle = w->windowHandle();
    return handle && handle->handle() ? static_cast<xcb_window_t>(handle->winId()) : XCB_NONE;
}

struct States {
    xcb_atom_t name;
    xcb_atom_t above;
};

States statesOf(xcb_connection_t *c) {
    return {atom(c, QByteArrayLiteral("_NET_WM_STATE")),
            atom(c, QByteArrayLiteral("_NET_WM_STATE_ABOVE"))};
}

bool hasAbove(xcb_connection_t *c, xcb_window_t window, const States &states) {
    const std::vector<uint32_t> held = propertyValues(c, window, states.name, XCB_ATOM_ATOM);
    return std::find(held.begin(), held.end(), states.above) != held.end();
}

// A window that a window manager manages now: shown, and not taken out of its hands.
bool managedNow(const QWidget *w) {
    return w->isVisible() && !w->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

} // namespace

TopBand &TopBand::of(QWidget *w) {
    if (auto *band = w->findChild<TopBand *>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
        return *band;
    return *new TopBand(w);
}

const TopBand *TopBand::find(const QWidget *w) {
    return w->findChild<const TopBand *>(QLatin1String(Name), Qt::FindDirectChildrenOnly);
}

TopBand::TopBand(QWidget *w) : QObject(w), window(w) {
    setObjectName(QLatin1String(Name));
    // A window made top-most by its own kind (boxes, the About window) is in the band already.
    above = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    w->installEventFilter(this);
}

void TopBand::set(bool onTop) {
    above = onTop;
    if (managedNow(window))
        askManager();
    else
        writeState();
}

bool TopBand::eventFilter(QObject *watched, QEvent *event) {
    // The widget's show event comes once its native window is made and before it is mapped.
    if (watched == window && event->type() == QEvent::Show) {
        writeState();
        // A manager that withdrew the window just before may wipe its state once more after
        // this: it is asked again once the window is its own.
        QMetaObject::invokeMethod(
            this, [this] { askManager(); }, Qt::QueuedConnection);
    }
    return false;
}

void TopBand::writeState() const {
    xcb_connection_t *c = connection();
    const xcb_window_t native = nativeWindow(window);
    if (!c || native == XCB_NONE)
        return;
    const States states = statesOf(c);
    std::vector<uint32_t> held = propertyValues(c, native, states.name, XCB_ATOM_ATOM);
    const auto found = std::find(held.begin(), held.end(), states.above);
    if ((found != held.end()) == above)
        return;
    if (above)
        held.push_back(states.above);
    else
        held.erase(found);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, native, states.name, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(held.size()), held.data());
    xcb_flush(c);
}

void TopBand::askManager() const {
    xcb_connection_t *c = connection();
    const xcb_window_t native = nativeWindow(window);
    if (!c || native == XCB_NONE || !managedNow(window))
        return;
    const States states = statesOf(c);
    if (hasAbove(c, native, states) == above)
        return;
    constexpr uint32_t Remove = 0, Add = 1;
    constexpr uint32_t ByAnApplication = 1;
    askWindowManager(c, native, states.name,
                     {above ? Add : Remove, states.above, XCB_NONE, ByAnApplication});
}

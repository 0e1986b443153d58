#include "platform/linux/HeldStates.h"

#include "platform/linux/XcbQueries.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace {

using namespace XcbQueries;

// How long after a show the manager is watched for states it wiped: a second, every 100 ms.
constexpr int SettleChecks = 10;
constexpr int SettleCheckMs = 100;
constexpr bool AskEvenIfListed = true;

// The window's native window once it has one (asking a window without one would make one).
xcb_window_t nativeWindowOf(const QWidget *w) {
    const QWindow *handle = w->windowHandle();
    return handle && handle->handle() ? static_cast<xcb_window_t>(handle->winId()) : XCB_NONE;
}

std::vector<xcb_atom_t> atomsOf(xcb_connection_t *c, const std::vector<QByteArray> &names) {
    std::vector<xcb_atom_t> atoms;
    for (const QByteArray &name : names)
        atoms.push_back(atom(c, name));
    return atoms;
}

bool holds(const std::vector<uint32_t> &held, xcb_atom_t state) {
    return std::find(held.begin(), held.end(), state) != held.end();
}

// A window that a window manager manages now: shown, and not taken out of its hands.
bool managedByManager(const QWidget *w) {
    return w->isVisible() && !w->windowFlags().testFlag(Qt::X11BypassWindowManagerHint);
}

} // namespace

HeldStates::HeldStates(QWidget *w, const char *name, std::vector<QByteArray> stateNames,
                       bool initially)
    : QObject(w), window(w), names(std::move(stateNames)), held(initially) {
    setObjectName(QLatin1String(name));
    w->installEventFilter(this);
}

void HeldStates::set(bool on) {
    held = on;
    if (managedByManager(window))
        askManager();
    else
        writeState();
}

bool HeldStates::eventFilter(QObject *watched, QEvent *event) {
    // The widget's show event comes once its native window is made and before it is mapped.
    if (watched == window && event->type() == QEvent::Show) {
        writeState();
        // A manager that withdrew the window just before may wipe its states once more after
        // this, as it takes up the withdrawal only now: it is asked again for a while.
        QTimer::singleShot(0, this, [this] { keepAsking(SettleChecks); });
    }
    return false;
}

void HeldStates::keepAsking(int checksLeft) {
    // Whatever the window's property says: a manager that held the window before it was
    // withdrawn (minimised first, then hidden) may take it up again with the states it knew
    // then, not reading the property written for this show.
    askManager(AskEvenIfListed);
    if (checksLeft > 1 && managedByManager(window))
        QTimer::singleShot(SettleCheckMs, this, [this, checksLeft] { keepAsking(checksLeft - 1); });
}

void HeldStates::writeState() const {
    xcb_connection_t *c = connection();
    const xcb_window_t native = nativeWindowOf(window);
    if (!c || native == XCB_NONE)
        return;
    const xcb_atom_t name = atom(c, QByteArrayLiteral("_NET_WM_STATE"));
    const std::vector<uint32_t> before = propertyValues(c, native, name, XCB_ATOM_ATOM);
    std::vector<uint32_t> after;
    const std::vector<xcb_atom_t> states = atomsOf(c, names);
    std::copy_if(before.begin(), before.end(), std::back_inserter(after),
                 [&](uint32_t state) { return !holds(states, state); });
    if (held)
        after.insert(after.end(), states.begin(), states.end());
    if (after == before)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, native, name, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(after.size()), after.data());
    xcb_flush(c);
}

void HeldStates::askManager(bool evenIfListed) const {
    xcb_connection_t *c = connection();
    const xcb_window_t native = nativeWindowOf(window);
    if (!c || native == XCB_NONE || !managedByManager(window))
        return;
    const xcb_atom_t name = atom(c, QByteArrayLiteral("_NET_WM_STATE"));
    const std::vector<uint32_t> shown = propertyValues(c, native, name, XCB_ATOM_ATOM);
    const std::vector<xcb_atom_t> states = atomsOf(c, names);
    if (!evenIfListed && std::all_of(states.begin(), states.end(),
                                     [&](xcb_atom_t state) { return holds(shown, state) == held; }))
        return;
    constexpr uint32_t Remove = 0, Add = 1;
    constexpr uint32_t ByAnApplication = 1;
    const xcb_atom_t none = XCB_NONE;
    askWindowManager(c, native, name,
                     {held ? Add : Remove, states.empty() ? none : states[0],
                      states.size() > 1 ? states[1] : none, ByAnApplication});
}

#include "platform/linux/FrontRequest.h"

#include "platform/linux/XcbQueries.h"
#include "platform/windowing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <vector>

namespace {

const char *const FrontRequestName = "frontRequest";
constexpr int LongestWait = 2000; // ms

xcb_window_t namedActive(xcb_connection_t *c) {
    const xcb_atom_t active = XcbQueries::existingAtom(c, QByteArrayLiteral("_NET_ACTIVE_WINDOW"));
    if (active == XCB_NONE)
        return XCB_NONE;
    const std::vector<uint32_t> named =
        XcbQueries::propertyValues(c, XcbQueries::rootWindow(c), active, XCB_ATOM_WINDOW);
    return named.empty() ? XCB_NONE : named[0];
}

} // namespace

FrontRequest::FrontRequest() : QObject(QCoreApplication::instance()) {
    setObjectName(QLatin1String(FrontRequestName));
    // The request is answered once the window has the keyboard. A manager may hand it the
    // keyboard without naming it (icewm did, for a detached container's window): the request
    // would else stand for its two seconds, and once the person is back at the window named at
    // the request (through another program in between) the program would take the asked window
    // for the one in front, and give it the keys that a closing box hands back.
    if (!qGuiApp)
        return;
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
        if (now && now == window)
            window = nullptr;
    });
}

FrontRequest *FrontRequest::find() {
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->findChild<FrontRequest *>(QLatin1String(FrontRequestName),
                                                Qt::FindDirectChildrenOnly)
               : nullptr;
}

void FrontRequest::ask(QWindow *w) {
    xcb_connection_t *c = XcbQueries::connection();
    if (!c || !w || !QCoreApplication::instance())
        return;
    FrontRequest *request = find();
    if (!request)
        request = new FrontRequest;
    request->window = w;
    request->activeThen = namedActive(c);
    request->deadline.setRemainingTime(LongestWait);
}

QWindow *FrontRequest::pending(xcb_window_t managerActive) {
    FrontRequest *request = find();
    if (!request || !request->window)
        return nullptr;
    if (managerActive != request->activeThen || request->deadline.hasExpired() ||
        !request->window->isVisible()) {
        request->window = nullptr;
        return nullptr;
    }
    return request->window;
}

namespace Windowing {

void bringingToFront(QWidget *w) {
    if (w && w->windowHandle())
        FrontRequest::ask(w->windowHandle());
}

} // namespace Windowing

/*
 * Decides whether the program takes Qt's xcb backend, and holds an X connection open once the
 * server has answered. A -platform argument, or a QT_QPA_PLATFORM that starts with another
 * backend, ends the check with neither a connection nor a reason set. Qt reads that variable when
 * the application object is built, so this has to run before it.
 */
#include "platform/display.h"

#include <QByteArray>
#include <cstring>

#include <xcb/xcb.h>

namespace {

bool backendChosenOnCommandLine(int argc, const char *const *argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    return false;
}

// A connection to the X server, or nullptr when it does not answer.
xcb_connection_t *connectTo(const QByteArray &display) {
    xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
    // xcb_connect hands back an object even when it fails, and that one too must be disconnected
    // to free it.
    if (c && xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return nullptr;
    }
    return c;
}

} // namespace

namespace DisplayServer {

X11Choice::X11Choice(int argc, const char *const *argv) {
    if (backendChosenOnCommandLine(argc, argv))
        return;
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty() && !chosen.startsWith("xcb"))
        return;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        why = QStringLiteral("needs an X server (X11, or XWayland on a Wayland desktop), and "
                             "DISPLAY names none.");
        return;
    }
    held = connectTo(display);
    if (!held) {
        why = QStringLiteral("needs an X server, and the one DISPLAY names (%1) does not answer.")
                  .arg(QString::fromLocal8Bit(display));
        return;
    }
    if (chosen.isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

X11Choice::~X11Choice() {
    release();
}

void X11Choice::release() {
    if (held)
        xcb_disconnect(held);
    // Cleared so that the destructor does not disconnect a second time after an earlier release.
    held = nullptr;
}

} // namespace DisplayServer

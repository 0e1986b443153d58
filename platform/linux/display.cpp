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

bool xServerAnswers(const QByteArray &display) {
    xcb_connection_t *c = xcb_connect(display.constData(), nullptr);
    const bool answers = c && xcb_connection_has_error(c) == 0;
    if (c)
        xcb_disconnect(c);
    return answers;
}

} // namespace

namespace DisplayServer {

QString chooseX11(int argc, const char *const *argv) {
    if (backendChosenOnCommandLine(argc, argv))
        return {};
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (!chosen.isEmpty() && !chosen.startsWith("xcb"))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("needs an X server (X11, or XWayland on a Wayland desktop), and "
                              "DISPLAY names none.");
    if (!xServerAnswers(display))
        return QStringLiteral("needs an X server, and the one DISPLAY names (%1) does not answer.")
            .arg(QString::fromLocal8Bit(display));
    if (chosen.isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
    return {};
}

} // namespace DisplayServer

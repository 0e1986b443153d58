/*
 * Drives the pointer and reads window geometry by running X command line tools and parsing what
 * they print. A window's place comes from the labelled numbers of xwininfo, and its frame is that
 * place widened by the margins xprop reports. Screenshots go through Qt instead and are taken when
 * a folder is named in the environment.
 */
#include "Pointer.h"
#include "XTool.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace xpointer {

namespace {

QString xTool(const QString &program, const QStringList &args) {
    return runXTool(program, args, QProcessEnvironment::systemEnvironment());
}

} // namespace

QString xdotool(const QStringList &args) {
    return xTool(QStringLiteral("xdotool"), args).trimmed();
}

void pointerTo(QPoint p) {
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

void clickAt(QPoint p, int button) {
    pointerTo(p);
    xdotool({QStringLiteral("click"), QString::number(button)});
}

QRect frameOf(unsigned long window) {
    const QString id = QString::number(window);
    const QRegularExpression extents(
        QStringLiteral(R"(_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+))"));
    const QRegularExpressionMatch m =
        extents.match(xTool(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")}));
    if (!m.hasMatch())
        return {};
    const QString info =
        xTool(QStringLiteral("xwininfo"),
              {QStringLiteral("-tree"), QStringLiteral("-stats"), QStringLiteral("-id"), id});
    // Not framed while the window manager has yet to take it into its frame window.
    if (!info.contains(QLatin1String("Parent window id:")) ||
        info.contains(QRegularExpression(QStringLiteral(R"(Parent window id: \S+ \(the root)"))))
        return {};
    // The property lists left, right, top, bottom, hence the order 1, 3, 2, 4. Margins 4, 4, 24, 4
    // around a 400 x 300 window at 100,100 give a 408 x 328 frame at 96,76.
    return placeIn(info).adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(),
                                  m.captured(2).toInt(), m.captured(4).toInt());
}

QRect placeIn(const QString &xwininfoOutput) {
    // A label that is not found captures nothing and reads as 0, so output without these labels
    // gives an empty rectangle at 0,0. A minus sign is accepted because a window may stand left of
    // or above the origin.
    const auto number = [&](const char *label) {
        const QRegularExpression re(QLatin1String(label) + QStringLiteral(R"(:\s+(-?\d+))"));
        return re.match(xwininfoOutput).captured(1).toInt();
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                 number("Height"));
}

QRect placeOnScreen(unsigned long window) {
    return placeIn(
        xTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)}));
}

void screenshot(const QString &name, const QRect &box) {
    const QString folder = qEnvironmentVariable("TAVENDREL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(300); // what was asked for is drawn
    QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    // The default box is invalid and keeps the whole screen.
    if (box.isValid())
        screen = screen.copy(box);
    screen.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace xpointer

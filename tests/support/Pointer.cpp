#include "Pointer.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace xpointer {

QString xdotool(const QStringList &args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void pointerTo(QPoint p) {
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

void screenshot(const QString &name, const QRect &box) {
    const QString folder = qEnvironmentVariable("TAVENDREL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(300); // what was asked for is drawn
    QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (box.isValid())
        screen = screen.copy(box);
    screen.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace xpointer

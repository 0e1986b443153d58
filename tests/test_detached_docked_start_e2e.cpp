// The real program, started with another program's window active, from a workspace whose only
// container is a detached window saved collapsed behind its tab at the top edge (a container
// file written by hand, whose "[Detached]" value says 0), under openbox and under icewm: the tab
// comes up at the edge and is drawn there; the pointer resting on it brings the window out below
// it, drawn with its title and its shortcut. What is drawn is read from the screen as the X
// server shows it, with the workspace window still out behind both.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

using namespace desktop;

namespace {

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

// The boxes of the screen that the child reads, "x,y,w,h;x,y,w,h".
const char *const BoxesMark = "TAVENDREL_DRAWN_BOXES";

const QRect Screen(0, 0, 1280, 800);

QByteArray fixture() {
    return testfiles::readFile(
        QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/persistence/detached-flag-off.con"));
}

// The program's shown windows titled as detached windows and their tabs are: the tab is the
// low one.
WindowInfo shownDetached(const XServer &x, bool tab) {
    for (const QString &id : x.windowsNamed(QStringLiteral("TavendrelContainer"))) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && (w.rect.height() < 40) == tab)
            return w;
    }
    return {};
}

QString describeDetached(const XServer &x) {
    return QStringLiteral("tab: ") + describe(shownDetached(x, true)) +
           QStringLiteral("; window: ") + describe(shownDetached(x, false));
}

QString boxesText(const QList<QRect> &boxes) {
    QStringList parts;
    for (const QRect &r : boxes)
        parts << QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    return parts.join(QLatin1Char(';'));
}

QList<QRect> boxesFrom(const QString &text) {
    QList<QRect> boxes;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList n = part.split(QLatin1Char(','));
        if (n.size() == 4)
            boxes << QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
    }
    return boxes;
}

// How a box of the screen is drawn: its nearly white pixels (the title's and the shortcut's
// text) and those of the container's dark blue back colour and its gradient.
struct Drawn {
    int pixels = 0;
    int white = 0;
    int containerColour = 0;
    bool looksDrawn() const { return white >= 20 && containerColour * 2 >= pixels; }
    QString text() const {
        return QStringLiteral("%1 pixels, %2 white, %3 of the container's colour")
            .arg(pixels)
            .arg(white)
            .arg(containerColour);
    }
};

Drawn drawnIn(const QRect &box) {
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, box.x(), box.y(), box.width(), box.height())
                            .toImage();
    Drawn d;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            ++d.pixels;
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                ++d.white;
            if (c.blue() - c.red() >= 25 && c.blue() >= 35)
                ++d.containerColour;
        }
    return d;
}

// The screen of the boxes read on the program's display by a child of this test, which asks the
// X server for the root window's pixels itself. Not through xwd: the program's windows have a
// colormap of their own, and xwd then reads those lying inside the workspace window's rectangle
// out of the workspace window, where they are hidden, as black.
bool readInChild(const XServer &x, const QList<QRect> &boxes, QString &output) {
    qputenv(BoxesMark, boxesText(boxes).toLatin1());
    const bool drawn = x.runInChild(QStringLiteral("TestDetachedDockedStartE2E"),
                                    QStringLiteral("boxesDrawn"), output, 120000);
    qunsetenv(BoxesMark);
    return drawn;
}

} // namespace

class TestDetachedDockedStartE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The child's part: each box of the screen comes to look drawn.
    void boxesDrawn() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the program's X server");
        const QList<QRect> boxes = boxesFrom(qEnvironmentVariable(BoxesMark));
        QVERIFY(!boxes.isEmpty());
        for (const QRect &box : boxes) {
            Drawn d;
            QTRY_VERIFY2_WITH_TIMEOUT((d = drawnIn(box)).looksDrawn(),
                                      qPrintable(QStringLiteral("%1,%2 %3x%4: %5")
                                                     .arg(box.x())
                                                     .arg(box.y())
                                                     .arg(box.width())
                                                     .arg(box.height())
                                                     .arg(d.text())),
                                      15000);
        }
    }

    void revealedFromItsTab_data() { XServer::addManagerRows(); }

    void revealedFromItsTab() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(XServer::WindowManager, manager);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        const QByteArray file = fixture();
        QVERIFY(!file.isEmpty());
        ProgramHome home(x);
        testfiles::writeFile(home.dataFolder() + "/Containers/0.con", file);
        OtherWindow other(x); // has the keyboard, and the pointer away from the top edge
        QVERIFY(other.shown());
        RunningProgram program(home, {QStringLiteral("/nosplash")}, Killed);
        QVERIFY(program.started());

        // The tab at the top edge, partly on the screen, drawn with the container's title.
        E2E_WAIT_FOR(
            shownDetached(x, true).rect.intersects(Screen) && shownDetached(x, false).id.isEmpty(),
            "the tab at the top edge and the window hidden behind it", describeDetached(x));
        const QRect tab = shownDetached(x, true).rect.intersected(Screen);
        QCOMPARE(tab.top(), 0);
        QString output;
        QVERIFY2(readInChild(x, {tab}, output), qPrintable(output));

        // The pointer rests on the tab: the window comes out below it, drawn, and so is the tab.
        xdotool(
            x, {"mousemove", QString::number(tab.center().x()), QString::number(tab.center().y())});
        E2E_WAIT_FOR(Screen.contains(shownDetached(x, false).rect), "the window out on the screen",
                     describeDetached(x));
        const QRect window = shownDetached(x, false).rect;
        QCOMPARE(window.left(), tab.left());
        QVERIFY2(window.top() >= tab.bottom(), qPrintable(describeDetached(x)));
        QVERIFY2(readInChild(x, {window, tab}, output), qPrintable(output));
        QVERIFY(program.running());
    }
};

TAVENDREL_TEST_MAIN(TestDetachedDockedStartE2E)
#include "test_detached_docked_start_e2e.moc"

// The program's windows on a private X server without a compositing manager, where a window's
// opacity is never seen: the outline of a container being moved is a frame of its colour, open
// in the middle, not a block over the container; the toolkit's tooltips are opaque. With a
// compositor the outline stays translucent. A picture of the moved container is saved when
// TAVENDREL_SCREENSHOT names a file.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/frmSelection.h"
#include "core/ProgramState.h"
#include "platform/windowing.h"

#include <QProcess>
#include <QProxyStyle>
#include <QScreen>
#include <QToolTip>

using namespace testcontainers;

using namespace xpointer;

namespace {

// Long enough for the X server and the tools on a loaded machine.
constexpr int Deadline = 60000;

frmSelection *outline() {
    frmSelection *loaded = frmSelection::Loaded();
    return loaded && loaded->isVisible() ? loaded : nullptr;
}

QColor fromBgr(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QWidget *shownTooltip() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->isVisible())
            return w;
    return nullptr;
}

// Drags the container's title until the outline stands for it; the button stays held.
frmSelection *startMoving(Workspace &ws, int16_t n, QPoint by) {
    QLabel *title = ws.main().ContainerLabel(n);
    const QPoint press = title->mapToGlobal(QPoint(10, title->height() / 2));
    pointerTo(press);
    xdotool({"mousedown", "1"});
    if (!QTest::qWaitFor([&] { return ws.main().UndoCount == 1; }, Deadline))
        return nullptr;
    QTest::qSleep(200); // the person holds the button before moving it
    pointerTo(press + QPoint(5, 5));
    pointerTo(press + by);
    if (!QTest::qWaitFor([&] { return state().SelectionShown && outline(); }, Deadline))
        return nullptr;
    return outline();
}

// A style that draws tooltips partly transparent, as some desktops' styles do.
class TranslucentTips : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override {
        if (hint == SH_ToolTipLabel_Opacity)
            return 200;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Runs the child's part on an X server, with a compositing manager when asked.
void runOnX(const char *function, bool withCompositor) {
    XServer x(true);
    if (!x.available())
        QSKIP("Xvfb cannot start here");
    QProcess compositor;
    if (withCompositor) {
        compositor.setProcessEnvironment(x.environment());
        compositor.start("xcompmgr", {});
        if (!compositor.waitForStarted())
            QSKIP("no compositing manager (xcompmgr) here");
    }
    QString output;
    const bool passed = x.runInChild("TestDesktopX11", function, output, 300000);
    compositor.kill();
    compositor.waitForFinished();
    TAVENDREL_VERIFY_CHILD(passed, output);
}

} // namespace

class TestDesktopX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutCompositor() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        runOnX("outlineAndTipsWithoutCompositor", false);
    }

    void withCompositor() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        runOnX("outlineWithCompositor", true);
    }

    void outlineAndTipsWithoutCompositor() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        QVERIFY(!Windowing::compositorRunning());
        state().ExplodeEffect = false;
        const int16_t n = make(m, 600, 600, 3600, 2400);
        m.ContainerLabel(n)->setText("Moved");
        addShortcut(ws, n, "notes.txt", 300, 400);

        frmSelection *frame = startMoving(ws, n, QPoint(60, 40));
        QVERIFY2(frame, "the outline never appeared");
        QVERIFY(frame->drawnAsFrame());
        QTest::qWait(300); // the X server has drawn it
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QString picture = qEnvironmentVariable("TAVENDREL_SCREENSHOT");
        if (!picture.isEmpty())
            screen.save(picture);
        const QRect r = frame->geometry();
        const QColor edge = screen.pixelColor(r.left() + 1, r.center().y());
        const QColor middle = screen.pixelColor(r.center());
        // The frame in the outline's colour, the middle showing what lies under it.
        QCOMPARE(edge, fromBgr(frame->BackColor()));
        QVERIFY2(middle != edge,
                 qPrintable(QStringLiteral("the middle is %1 as the edge").arg(middle.name())));
        QCOMPARE(screen.pixelColor(r.left() + 1, r.top() + r.height() / 3), edge);
        xdotool({"mouseup", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!state().SelectionShown, Deadline);

        // The toolkit's tooltips, in a style that would draw them translucent.
        QApplication::setStyle(new TranslucentTips);
        QToolTip::showText(QPoint(200, 200), QStringLiteral("A tip"));
        QTRY_VERIFY_WITH_TIMEOUT(shownTooltip(), Deadline);
        QCOMPARE(shownTooltip()->windowOpacity(), 1.0);
        QToolTip::hideText();
    }

    void outlineWithCompositor() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        QTRY_VERIFY_WITH_TIMEOUT(Windowing::compositorRunning(), Deadline);
        const int16_t n = make(m, 600, 600, 3000, 2000);
        frmSelection *frame = startMoving(ws, n, QPoint(60, 40));
        QVERIFY2(frame, "the outline never appeared");
        QVERIFY(!frame->drawnAsFrame());
        QVERIFY(frame->windowOpacity() < 1.0);
        QVERIFY(frame->mask().isEmpty());
        xdotool({"mouseup", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!state().SelectionShown, Deadline);
    }
};

TAVENDREL_TEST_MAIN(TestDesktopX11)
#include "test_desktop_x11.moc"

// Under a real X server: a rubber band drawn with the real pointer on a container body selects
// the shortcuts inside it and brings up the mini toolbar. Pictures of the band and the toolbar
// are saved when TAVENDREL_SCREENSHOTS names a folder.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/frmSelection.h"
#include "core/Twips.h"
#include "shortcuts/frmMiniToolbar.h"

using namespace testcontainers;
using namespace xpointer;

namespace {

QPoint mouseLocation() {
    const QString shell = xdotool({"getmouselocation", "--shell"});
    return {shell.section("X=", 1).section('\n', 0, 0).toInt(),
            shell.section("Y=", 1).section('\n', 0, 0).toInt()};
}

// The pointer carried with the left button held from where it is to `to`, as a hand would.
void carryTo(QPoint to, int steps = 20) {
    const QPoint from = mouseLocation();
    for (int step = 1; step <= steps; ++step) {
        pointerTo(from + (to - from) * step / steps);
        QTest::qWait(30);
    }
}

QPoint onScreen(const QWidget *w, double left, double top) {
    return w->mapToGlobal(QPoint(Twips::toPixels(left), Twips::toPixels(top)));
}

} // namespace

class TestShortcutMouseX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("band") << "bandWithThePointer";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        const XServer::ChildRun run =
            XServer::runUnderX("TestShortcutMouseX11", function, output, 90000);
        if (run == XServer::ChildRun::Skipped)
            QSKIP(qPrintable(output));
        QVERIFY2(run == XServer::ChildRun::Passed, qPrintable(output));
    }

    void bandWithThePointer() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.mnuAlign->setChecked(false);
        const int16_t n = make(m, 600, 600, 5000, 4000);
        m.ContainerLabel(n)->setText("Banded");
        const int16_t a = addShortcut(ws, n, "agenda.txt", 800, 600);
        const int16_t b = addShortcut(ws, n, "budget.ods", 800, 1100);
        const int16_t c = addShortcut(ws, n, "contacts.vcf", 800, 2800);
        QTest::qWait(200);

        Surface *body = m.ContainerFrame(n);
        pointerTo(onScreen(body, 300, 300));
        QTest::qWait(100);
        xdotool({"mousedown", "1"});
        carryTo(onScreen(body, 3200, 2000), 10);
        QTRY_VERIFY(frmSelection::Loaded() && frmSelection::Loaded()->isVisible());
        QTest::qWait(200);
        const QRect shown = frmSelection::Loaded()->geometry();
        // The band stands from the press to the pointer, on the screen.
        QVERIFY(std::abs(shown.left() - onScreen(body, 300, 300).x()) <= 1);
        QVERIFY(std::abs(shown.top() - onScreen(body, 300, 300).y()) <= 1);
        screenshot("band", m.Container(n)
                               ->geometry()
                               .translated(m.picBack->mapToGlobal(QPoint(0, 0)))
                               .adjusted(-20, -20, 20, 20));
        xdotool({"mouseup", "1"});

        QTRY_VERIFY(!frmSelection::Loaded());
        QVERIFY(m.GetSelection(m.lblShortcut(a)));
        QVERIFY(m.GetSelection(m.lblShortcut(b)));
        QVERIFY(!m.GetSelection(m.lblShortcut(c)));
        QTRY_VERIFY(frmMiniToolbar::Loaded() && frmMiniToolbar::Loaded()->isVisible());
        QTest::qWait(300);
        const frmMiniToolbar *toolbar = frmMiniToolbar::Loaded();
        screenshot("minitoolbar", toolbar->geometry()
                                      .united(m.lblShortcut(a)->geometry().translated(
                                          body->mapToGlobal(QPoint(0, 0))))
                                      .adjusted(-20, -20, 20, 20));
    }
};

TAVENDREL_TEST_MAIN(TestShortcutMouseX11)
#include "test_shortcut_mouse_x11.moc"

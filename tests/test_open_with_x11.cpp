// "Open with" under a real X server with a window manager, the workspace away from the screen's
// origin: a shortcut dragged with the real pointer out of its container onto a document
// shortcut in another one. The document cannot open other files: a box says so, with no
// question asked first, the document's properties do not open as if it were broken, and the
// drag's tip ("Start: ... / With: ...") is gone when the box opens. A picture after the drop is
// saved when TAVENDREL_SCREENSHOTS names a folder.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/PointerPath.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/frmTip.h"
#include "core/msgboxmodule.h"
#include "shortcuts/InWindowDrag.h"
#include "shortcuts/ShortcutLabel.h"

using namespace testcontainers;
using namespace xpointer;

namespace {

bool tipShown() {
    const frmTip *tip = frmTip::Loaded();
    return state().TipShown || (tip && tip->isVisible());
}

} // namespace

class TestOpenWithX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("asked first") << "askedFirst";
        QTest::newRow("not asked") << "notAsked";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestOpenWithX11", function, output, 90000,
                                                    XServer::WindowManager::Openbox),
                                 output);
    }

    // With the question "Open: ... with: ...?" on: a document cannot open files, so it is not
    // asked.
    void askedFirst() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        ontoADocument(true);
    }

    void notAsked() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        ontoADocument(false);
    }

private:
    void ontoADocument(bool asked) {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const QRect box(200, 100, 1000, 800);
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, 10000);
        state().ConfirmOpenWith = asked;
        answerNextBoxes({msgboxmodule::Answer::OK});
        const int16_t from = make(m, 600, 600, 4500, 4500);
        const int16_t to = make(m, 6000, 600, 4500, 4500);
        const int16_t dragged = addShortcut(ws, from, "report.txt", 800, 800);
        const int16_t document = addShortcut(ws, to, "notes.txt", 800, 800);
        ShortcutLabel *source = m.lblShortcut(dragged);
        ShortcutLabel *target = m.lblShortcut(document);
        bool tipAtABox = false;
        state().seams.boxObserver = [&tipAtABox](const AskedBox &) {
            tipAtABox = tipAtABox || tipShown();
        };

        QTest::qWait(200);

        // Pressed, carried onto the document and held there until the tip shows.
        const QPoint grab = source->mapToGlobal(QPoint(12, source->height() / 2));
        const QPoint onto = target->mapToGlobal(QPoint(12, target->height() / 2));
        pointerTo(grab);
        QTest::qWait(100);
        PointerPath hand;
        hand.press().pause(150).moveTo(onto, 30, 30);
        hand.start();
        QTRY_VERIFY_WITH_TIMEOUT(pointerNow() == onto && m.ControlDrag, 20000);
        QVERIFY(hand.played());
        QTRY_VERIFY_WITH_TIMEOUT(tipShown(), 20000);
        xdotool({"mouseup", "1"});

        // Whether or not the question is on, it is never asked of a document.
        QTRY_COMPARE_WITH_TIMEOUT(askedBoxes().size(), 1, 10000);
        QCOMPARE(askedBoxes().last().text, QString("This shortcut cannot open other files."));
        QCOMPARE(askedBoxes().last().title, QString("Open with..."));
        QVERIFY2(!tipAtABox, "the drag's tip stood over a box");
        QCOMPARE(state().seams.modalsShown, QStringList()); // no properties with a red line
        QTRY_VERIFY_WITH_TIMEOUT(!m.ControlDrag, 10000);
        screenshot(asked ? "open-with-asked" : "open-with-dropped",
                   m.frameGeometry().adjusted(-20, -20, 20, 20));
        // Nothing moved: the dragged shortcut stands where it was, its icon beside it.
        QCOMPARE(source->parentWidget(), m.ContainerFrame(from));
        QTRY_VERIFY_WITH_TIMEOUT(m.picShortcut(dragged)->isVisible(), 10000);
        QVERIFY(ws.shell().requests.isEmpty());
    }
};

TAVENDREL_TEST_MAIN(TestOpenWithX11)
#include "test_open_with_x11.moc"

// Under a real X server with a window manager that frames dialogs with a title bar: every
// dialog and message box opens with its frame on the work area of the workspace's screen,
// wherever the workspace stands (at the screen's top-left corner, or at its right edge) and also
// when the workspace has just collapsed to its strip. The dialogs are opened as a person does,
// through xdotool. Under openbox and under icewm, a message box whose text grows after it has
// shown stands centred on the workspace again at each size it takes, until the person drags it
// by its title bar: from then on it stays where they put it.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "shortcuts/ShortcutLabel.h"
#include "workspace/ScreenEdges.h"

#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 20000;

// At the screen's top-left corner, and flush with its right edge lower down.
QList<QRect> workspacePlaces() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {QRect(0, 0, 1000, 600), QRect(screen.width() - 1000, 180, 1000, 600)};
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Once the window manager has framed the window: whether its frame lies on the work area of
// the workspace's screen; `seen` tells where it stood. The frame is read from the X server, as
// the toolkit's own may still say "no frame" a while after the window manager framed it.
bool framedOnWorkArea(const QWidget *window, QString &seen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame;
    const bool ok = QTest::qWaitFor(
        [&] {
            frame = window->isVisible() ? frameOf(window->winId()) : QRect();
            return frame.isValid() && area.contains(frame);
        },
        Deadline);
    seen = QStringLiteral("frame %1 (window %2), work area %3")
               .arg(frame.isValid() ? describe(frame) : QStringLiteral("none yet"),
                    describe(window->geometry()), describe(area));
    return ok;
}

// Checks the next dialog that opens, then closes it.
struct NextDialog {
    bool opened = false;
    bool onWorkArea = false;
    QString seen;
    void watch() {
        onNextModal([this](QWidget *form) {
            opened = true;
            onWorkArea = framedOnWorkArea(form, seen);
            seen = QString::fromLatin1(form->metaObject()->className()) + ": " + seen;
        });
    }
};

bool activate(frmMain &m) {
    m.activateWindow();
    return QTest::qWaitFor([&] { return m.isActiveWindow(); }, Deadline);
}

Workspace *shownAt(std::unique_ptr<Workspace> &ws, QRect box) {
    ws = std::make_unique<Workspace>();
    frmMain &m = ws->main();
    state().ExplodeEffect = false;
    state().FloatingToolbar = false;
    if (!QTest::qWaitForWindowExposed(&m))
        return nullptr;
    placeWorkspaceAt(m, box);
    if (!QTest::qWaitFor([&] { return m.geometry() == box; }, Deadline))
        return nullptr;
    return ws.get();
}

// The workspace of the growing box's rows.
const QRect GrowingBoxWorkspace(200, 100, 900, 560);

// Once the window manager has framed the box at its size (wider than `than`, when given):
// whether its frame stands centred on the owner within a few pixels, whole on the work area;
// `frame` and `seen` tell where it stood.
bool framedCentred(const QWidget *box, const QWidget *owner, QRect &frame, QString &seen,
                   int than = 0) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint off;
    const bool ok = QTest::qWaitFor(
        [&] {
            frame = frameOf(box->winId());
            off = frame.center() - owner->frameGeometry().center();
            return frame.width() > than && std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3 &&
                   area.contains(frame);
        },
        Deadline);
    seen = QStringLiteral("frame %1, its centre %2,%3 off the workspace's %4, work area %5")
               .arg(describe(frame))
               .arg(off.x())
               .arg(off.y())
               .arg(describe(owner->frameGeometry()), describe(area));
    return ok;
}

// A drag of the left button from `from` to `to` in 20 steps 25 ms apart, as a hand makes it.
void drag(QPoint from, QPoint to) {
    QStringList hand{"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown",
                     "1"};
    for (int step = 1; step <= 20; ++step) {
        const QPoint p = from + (to - from) * step / 20;
        hand << "sleep"
             << "0.025"
             << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    hand << "mouseup"
         << "1";
    xdotool(hand);
}

const QString LongerText = QStringLiteral(
    "The workspace is saved again; no change is lost. The copy of every container written while "
    "saving did not work has been put in place, and the snapshots go on with every change.");
const QString LongestText = LongerText + QStringLiteral("\n\n") + LongerText + LongerText;

// The box's steps: centred as it shows; its text made longer, centred again at its new size;
// dragged by its title bar by `by`, and its text made longer still: it stays where it was put.
QStringList growingBoxSteps(QMessageBox &box, const QWidget &owner, QPoint by) {
    QRect frame;
    QString seen;
    if (!framedCentred(&box, &owner, frame, seen))
        return {"shown: " + seen};
    const int shownWidth = frame.width();
    box.setText(LongerText);
    if (!framedCentred(&box, &owner, frame, seen, shownWidth))
        return {"with a longer text: " + seen};
    const QPoint title(frame.center().x(), (frame.top() + box.geometry().top()) / 2);
    const QRect put = frame.translated(by);
    const QPoint placed = box.geometry().topLeft();
    drag(title, title + by);
    if (!QTest::qWaitFor([&] { return frameOf(box.winId()).topLeft() == put.topLeft(); }, Deadline))
        return {"dragged from " + describe(frame) + " by " + QString::number(by.x()) + "," +
                QString::number(by.y()) + ": frame " + describe(frameOf(box.winId()))};
    // The program hears of the move once the window manager has made it.
    if (!QTest::qWaitFor([&] { return box.geometry().topLeft() == placed + by; }, Deadline))
        return {"dragged to " + describe(put) + ": the box still takes itself for standing at " +
                describe(box.geometry())};
    box.setText(LongestText);
    QRect grown;
    const bool stays =
        QTest::qWaitFor([&] { return (grown = frameOf(box.winId())).height() > put.height(); },
                        Deadline) &&
        grown.topLeft() == put.topLeft() &&
        !QTest::qWaitFor([&] { return frameOf(box.winId()).topLeft() != put.topLeft(); }, 1000);
    if (!stays)
        return {"dragged to " + describe(put) + ", with a text longer still: frame " +
                describe(frameOf(box.winId()))};
    return {};
}

} // namespace

class TestDialogPlacesX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("settings") << "settingsByKey";
        QTest::newRow("calculator's result") << "calculatorResult";
        QTest::newRow("launch error") << "launchErrorAfterTheCollapse";
        QTest::newRow("message box") << "messageBox";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestDialogPlacesX11", function, output, 300000), output);
    }

    // F4 on the workspace.
    void settingsByKey() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces()) {
            std::unique_ptr<Workspace> ws;
            QVERIFY(shownAt(ws, box));
            frmMain &m = ws->main();
            QVERIFY(activate(m));
            NextDialog settings;
            settings.watch();
            xdotool({"key", "F4"});
            QTRY_VERIFY_WITH_TIMEOUT(settings.opened, Deadline);
            QVERIFY2(settings.onWorkArea,
                     qPrintable(
                         QStringLiteral("workspace at %1: %2").arg(describe(box), settings.seen)));
        }
    }

    // "=2+3" typed on the workspace and Enter: the result box.
    void calculatorResult() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces()) {
            std::unique_ptr<Workspace> ws;
            QVERIFY(shownAt(ws, box));
            frmMain &m = ws->main();
            QVERIFY(activate(m));
            NextDialog result;
            result.watch();
            xdotool({"type", "--delay", "80", "=2+3"});
            QTRY_VERIFY_WITH_TIMEOUT(m.LauncherOpen(), Deadline);
            xdotool({"key", "Return"});
            QTRY_VERIFY_WITH_TIMEOUT(result.opened, Deadline);
            QVERIFY2(
                result.onWorkArea,
                qPrintable(QStringLiteral("workspace at %1: %2").arg(describe(box), result.seen)));
        }
    }

    // A double-click on a shortcut whose file cannot be read: the workspace at its edge
    // collapses before the launch, comes back out for the report, and "Shortcut Properties"
    // tells the error whole on the work area.
    void launchErrorAfterTheCollapse() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces()) {
            std::unique_ptr<Workspace> ws;
            QVERIFY(shownAt(ws, box));
            frmMain &m = ws->main();
            const int16_t n = make(m, 1500, 1500, 4000, 3000);
            const int16_t slot = addShortcut(*ws, n, "plans.odx", 300, 300);
            QVERIFY(activate(m));
            ws->shell().answers << 5; // the file cannot be read
            int edgeAtTheStart = -1;
            ws->shell().whileStarting = [&] {
                edgeAtTheStart = state().CollapseEdge;
            };
            NextDialog properties;
            properties.watch();
            ShortcutLabel *label = m.lblShortcut(slot);
            pointerTo(label->mapToGlobal(label->rect().center()));
            xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
            QTRY_VERIFY_WITH_TIMEOUT(properties.opened, Deadline);
            QCOMPARE(edgeAtTheStart, int(MainModule::ScreenEdgeOfForm(&m)));
            QCOMPARE(state().CollapseEdge, 0);
            QVERIFY2(properties.onWorkArea,
                     qPrintable(QStringLiteral("workspace at %1, collapsed to %2: %3")
                                    .arg(describe(box))
                                    .arg(state().CollapseEdge)
                                    .arg(properties.seen)));
        }
    }

    // A message box of the workspace, shown for real (not answered by the test).
    void messageBox() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces()) {
            std::unique_ptr<Workspace> ws;
            QVERIFY(shownAt(ws, box));
            frmMain &m = ws->main();
            m.DockMe(MainModule::ScreenEdgeOfForm(&m), false); // just collapsed
            bool onWorkArea = false;
            QString seen;
            QTimer look;
            look.setInterval(50);
            connect(&look, &QTimer::timeout, this, [&] {
                auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!shown || !shown->isVisible())
                    return;
                look.stop();
                onWorkArea = framedOnWorkArea(shown, seen);
                shown->accept();
            });
            look.start();
            state().seams.active = false; // the box shows and waits for its answer
            msgboxmodule::MsgBoxOnTopNoCollapse("Saved.", 64, "Tavendrel");
            state().seams.active = true;
            QVERIFY2(onWorkArea,
                     qPrintable(QStringLiteral("workspace at %1: %2").arg(describe(box), seen)));
        }
    }

    void growingBoxUnderX_data() {
        XServer::addRowsUnderEachManager({{"growing box", "growingBox"}});
    }
    void growingBoxUnderX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestDialogPlacesX11", function, output, 300000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // A message box of the workspace, shown for real, whose text the program lengthens while it
    // shows; the person drags it up and to the left.
    void growingBox() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        std::unique_ptr<Workspace> ws;
        QVERIFY(shownAt(ws, GrowingBoxWorkspace));
        frmMain &m = ws->main();
        QStringList failures{"the box never showed"};
        QTimer look;
        look.setInterval(50);
        connect(&look, &QTimer::timeout, this, [&] {
            auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!shown || !shown->isVisible())
                return;
            look.stop();
            failures = growingBoxSteps(*shown, m, QPoint(-150, -60));
            shown->accept();
        });
        look.start();
        state().seams.active = false; // the box shows and waits for its answer
        msgboxmodule::MsgBoxOnTopNoCollapse("Saved.", 64, "Tavendrel");
        state().seams.active = true;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    }
};

TAVENDREL_TEST_MAIN(TestDialogPlacesX11)
#include "test_dialog_places_x11.moc"

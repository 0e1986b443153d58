// Under a real X server: a rubber band drawn with the real pointer on a container body selects
// the shortcuts inside it and brings up the mini toolbar, which a click elsewhere closes; two
// selected shortcuts of a folder container dragged out into another program's window that moves
// their files; the hover tip of a shortcut. Pictures of the band, the toolbar and the tip are
// saved when TAVENDREL_SCREENSHOTS names a folder.
#include "support/Containers.h"
#include "support/FileDropWindow.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/PointerPath.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "containers/frmSelection.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmTip.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmMiniToolbar.h"

#include <QDir>
#include <QProcess>
#include <cstdio>

using namespace testcontainers;
using namespace xpointer;

namespace {

// The pointer carried with the left button held from where it is to `to`, as a hand would.
void carryTo(QPoint to, int steps = 20) {
    const QPoint from = pointerNow();
    for (int step = 1; step <= steps; ++step) {
        pointerTo(from + (to - from) * step / steps);
        QTest::qWait(30);
    }
}

QPoint onScreen(const QWidget *w, double left, double top) {
    return w->mapToGlobal(QPoint(Twips::toPixels(left), Twips::toPixels(top)));
}

// The workspace shown, placing free of the grid, and a container with this title in it; -1 when
// the workspace never showed.
int16_t showContainer(Workspace &ws, const QString &title, double height) {
    frmMain &m = ws.main();
    if (!QTest::qWaitForWindowExposed(&m, TavendrelWaitMs))
        return -1;
    m.mnuAlign->setChecked(false);
    const int16_t n = make(m, 600, 600, 5000, height);
    m.ContainerLabel(n)->setText(title);
    return n;
}

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

// Names the folder the drop target moves dropped files into; set only for its own process.
constexpr char DropFolder[] = "TAVENDREL_DROP_FOLDER";
constexpr char TargetReady[] = "drop target at ";

// This test program once more, showing only the drop target (fileDropTarget) on this display.
class DropTargetProcess {
public:
    explicit DropTargetProcess(const QString &folder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(DropFolder), folder);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QCoreApplication::applicationFilePath(), {"fileDropTarget"});
    }
    ~DropTargetProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Where the target window stands on the screen once it is shown; invalid when it never is.
    QRect shownAt() {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(200);
            output += QString::fromLocal8Bit(process.readAll());
            const int at = output.indexOf(QLatin1String(TargetReady));
            if (at != -1 && output.indexOf('\n', at) != -1) {
                const QStringList box = output.mid(at + int(qstrlen(TargetReady)))
                                            .section('\n', 0, 0)
                                            .split(' ', Qt::SkipEmptyParts);
                if (box.size() == 4)
                    return {box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt()};
            }
        }
        return {};
    }
    bool passed() {
        if (process.state() != QProcess::NotRunning)
            process.waitForFinished(30000);
        output += QString::fromLocal8Bit(process.readAll());
        return process.state() == QProcess::NotRunning && process.exitCode() == 0;
    }
    QString output;

private:
    QProcess process;
};

} // namespace

class TestShortcutMouseX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("band") << "bandWithThePointer";
        QTest::newRow("drag out") << "dragOutIntoAnotherProgram";
        QTest::newRow("hover tip") << "hoverTipOfAShortcut";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestShortcutMouseX11", function, output, 60000), output);
    }

    void bandWithThePointer() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = showContainer(ws, "Banded", 4000);
        QVERIFY(n != -1);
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

        // The toolbar takes no keyboard: the workspace keeps it. A click elsewhere, on the bare
        // workspace, closes the toolbar as another window taking the foreground does.
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), TavendrelWaitMs);
        QVERIFY(!toolbar->isActiveWindow());
        const QPoint bare =
            m.picBack->mapToGlobal(QPoint(m.picBack->width() - 20, m.picBack->height() - 20));
        QVERIFY(!m.Container(n)->geometry().contains(m.picBack->mapFromGlobal(bare)));
        pointerTo(bare);
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!frmMiniToolbar::Loaded(), TavendrelWaitMs);
    }

    // The other program's window that takes the drop: shown above the workspace, it moves the
    // dropped files into the folder DropFolder names and ends after the first drop.
    void fileDropTarget() {
        const QString folder = qEnvironmentVariable(DropFolder);
        if (!XServer::inChild() || folder.isEmpty())
            QSKIP("the drop target of dragOutIntoAnotherProgram runs in a process of its own");
        FileDropWindow target(folder);
        target.setWindowFlag(Qt::WindowStaysOnTopHint);
        target.setGeometry(860, 120, 360, 300);
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target, TavendrelWaitMs));
        const QRect shown(target.mapToGlobal(QPoint(0, 0)), target.size());
        std::printf("%s%d %d %d %d\n", TargetReady, shown.x(), shown.y(), shown.width(),
                    shown.height());
        std::fflush(stdout);
        QTRY_VERIFY_WITH_TIMEOUT(target.dropped(), 30000);
        QVERIFY(!target.moved().isEmpty());
        std::printf("moved: %s\n", qPrintable(target.moved().join(' ')));
        std::fflush(stdout);
    }

    void dragOutIntoAnotherProgram() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = showContainer(ws, "Folder", 4000);
        QVERIFY(n != -1);
        const QString folder = ws.tempPath() + "/folder";
        ContainerObj(n)->CopyPath = folder + "/";
        QList<int16_t> shortcuts;
        for (const char *name : {"agenda.txt", "budget.ods", "contacts.vcf"}) {
            QString path = testfiles::writeFile(folder + '/' + name, "x");
            m.AddFile(path, m.ContainerFrame(n), 800, float(600 + 500 * shortcuts.size()));
            shortcuts.append(static_cast<int16_t>(state().ShortcutCount - 1));
        }
        m.SetSelection(m.lblShortcut(shortcuts[0]), true);
        m.SetSelection(m.lblShortcut(shortcuts[1]), true);
        QTest::qWait(200);

        const QString elsewhere = ws.tempPath() + "/elsewhere";
        DropTargetProcess target(elsewhere);
        const QRect box = target.shownAt();
        QVERIFY2(box.isValid(), qPrintable(target.output));
        // The press on agenda.txt's icon starts the drag; the drag's own loop runs until the
        // release, so the hand plays from a process of its own. Over the target it moves a few
        // times: each motion is a position the target answers before the drop.
        const QPoint icon = centreOf(m.picShortcut(shortcuts[0]));
        QVERIFY2(m.screen()->geometry().contains(icon),
                 qPrintable(QString("icon at %1,%2").arg(icon.x()).arg(icon.y())));
        pointerTo(icon);
        QTest::qWait(100);
        PointerPath hand;
        hand.press()
            .pause(150)
            .moveTo(box.center(), 12, 40)
            .moveTo(box.center() + QPoint(6, 4), 3, 60)
            .moveTo(box.center(), 3, 60)
            .pause(300)
            .release();
        hand.start();
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(elsewhere + "/agenda.txt") &&
                                      QFile::exists(elsewhere + "/budget.ods"),
                                  qPrintable(target.output), TavendrelWaitMs);
        QVERIFY(hand.played());
        QVERIFY2(target.passed(), qPrintable(target.output));
        QVERIFY(target.output.contains("moved: agenda.txt budget.ods"));

        // The sync drops both moved shortcuts from the folder container and keeps the third.
        const auto live = [&m](int16_t i) {
            return m.lblShortcut(i) && ShortcutParents::shortcutOf(m.lblShortcut(i));
        };
        QTRY_VERIFY(!live(shortcuts[0]) && !live(shortcuts[1]));
        QVERIFY(live(shortcuts[2]));
        QCOMPARE(m.lblShortcut(shortcuts[2])->parentWidget(), m.ContainerFrame(n));
        QVERIFY(QFile::exists(folder + "/contacts.vcf"));
    }

    void hoverTipOfAShortcut() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = showContainer(ws, "Papers", 3000);
        QVERIFY(n != -1);
        const QString path =
            testfiles::writeFile(ws.tempPath() + "/papers/report.txt", QByteArray(1536, 'x'));
        QString added = path;
        m.AddFile(added, m.ContainerFrame(n), 800, 800);
        const int16_t i = static_cast<int16_t>(state().ShortcutCount - 1);
        m.activateWindow();
        QTRY_VERIFY(m.isActiveWindow());

        // The workspace may still be sliding into its place: the pointer comes back to the
        // label until a move over it has reached it (the hover underlines it), then rests.
        const ShortcutLabel *label = m.lblShortcut(i);
        const auto pointerOnLabel = [label] {
            const QPoint on = label->mapToGlobal(QPoint(20, label->height() / 2));
            pointerTo(on + QPoint(-6, 0));
            pointerTo(on);
            QTest::qWait(50);
            return label->font().underline();
        };
        QTRY_VERIFY_WITH_TIMEOUT(pointerOnLabel(), TavendrelWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(frmTip::Loaded() && frmTip::Loaded()->isVisible(),
                                 TavendrelWaitMs);
        QTRY_COMPARE(frmTip::Loaded()->Alpha(), 220);
        const QString text = frmTip::Loaded()->lblTip->text();
        QVERIFY2(text.startsWith("report"), qPrintable(text));
        QVERIFY2(text.contains(" Size: 1") && text.contains(" KB"), qPrintable(text));
        QVERIFY2(text.contains(" Location:"), qPrintable(text)); // the long folder is wrapped
        QVERIFY2(text.contains(" Tags: None"), qPrintable(text));
        screenshot("tip", frmTip::Loaded()
                              ->frameGeometry()
                              .united(QRect(label->mapToGlobal(QPoint(0, 0)), label->size()))
                              .adjusted(-30, -30, 30, 30));
    }
};

TAVENDREL_TEST_MAIN(TestShortcutMouseX11)
#include "test_shortcut_mouse_x11.moc"

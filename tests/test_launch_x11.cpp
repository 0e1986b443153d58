// A real click under a real X server: the workspace runs on a private Xvfb in a child process,
// the pointer is moved and clicked with xdotool, and the shortcut's script really starts.
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "core/Twips.h"
#include "platform/linux/LinuxShell.h"

#include <QDir>
#include <QFile>
#include <QProcess>

class TestLaunchX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aClickStartsAScript() {
        QString output;
        const XServer::ChildRun run =
            XServer::runUnderX("TestLaunchX11", "clickUnderX", output, 90000, false);
        if (run == XServer::ChildRun::Skipped)
            QSKIP(qPrintable(output));
        QVERIFY2(run == XServer::ChildRun::Passed, qPrintable(output));
    }

    void clickUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        state().platform.shell = std::make_unique<LinuxShell>();
        frmMain &m = ws.main();
        const QString folder = ws.tempPath() + "/work";
        QDir().mkpath(folder);
        const QString out = ws.tempPath() + "/started.txt";
        const QString script = testfiles::argumentRecorder(ws.tempPath() + "/greet.sh", out);

        QString path = script;
        m.AddFile(path, m.picBack, 1500, 1500);
        clsShortcut &s = *state().ShortcutSlots[0].Obj;
        s.Parameters = "hello \"big world\"";
        s.StartIn = folder;
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        ShortcutLabel *label = m.lblShortcut(0);
        const QPoint target = label->mapToGlobal(QPoint(6, label->height() / 2));
        QProcess::execute("xdotool", {"mousemove", QString::number(target.x()),
                                      QString::number(target.y()), "click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(testfiles::linesOf(out).size() == 3, 60000);
        QCOMPARE(testfiles::linesOf(out), QStringList({folder, "hello", "big world"}));
        QCOMPARE(m.mnuRecentShortcut(0)->text(), QString("greet.sh"));
    }
};

TAVENDREL_TEST_MAIN(TestLaunchX11)
#include "test_launch_x11.moc"

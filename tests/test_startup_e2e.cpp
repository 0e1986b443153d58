// The real program under a private X server: its workspace window appears, a second start
// while it runs ends at once without a window and without touching a file, and a machine whose
// kernel reports an old release starts it all the same.
#include "support/Desktop.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QStandardPaths>

namespace {

// Every file and folder below `root` with its size and modification time.
QStringList snapshot(const QString &root) {
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        out << fi.filePath() + QLatin1Char(' ') + QString::number(fi.size()) + QLatin1Char(' ') +
                   QString::number(fi.lastModified().toMSecsSinceEpoch());
    }
    out.sort();
    return out;
}

} // namespace

class TestStartupE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workspaceWindowAndSecondInstance() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        RunningProgram first(home);
        QVERIFY(first.started());
        E2E_WAIT_FOR(x.windowShown("Tavendrel"), "the workspace window appears",
                     QStringLiteral("windows named Tavendrel: ") +
                         x.windowsNamed("Tavendrel").join(' '));
        const QStringList ids = x.windowsNamed("Tavendrel");
        bool frameless = false;
        for (const QString &id : ids) {
            const QString hints = x.run("xprop", {"-id", id, "_MOTIF_WM_HINTS"});
            // flags, functions, decorations, ...: no decorations at all
            const QStringList fields = hints.section('=', 1).split(',', Qt::SkipEmptyParts);
            if (fields.size() >= 3 && fields[2].trimmed().toInt(nullptr, 16) == 0 &&
                (fields[0].trimmed().toInt(nullptr, 16) & 2))
                frameless = true;
        }
        QVERIFY2(frameless, "the workspace window has a frame");

        const QStringList before = snapshot(home.path());
        RunningProgram second(home, {});
        QVERIFY(second.started());
        QVERIFY2(second.ended(), "the second start did not end");
        QVERIFY(!second.crashed());
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(x.windowsNamed("Tavendrel").size(), ids.size()); // no second window
        QCOMPARE(snapshot(home.path()), before);

        QVERIFY2(first.terminate(), "the program did not end when asked to");
    }

    // The kernel reports release 2.6 to the program (as RHEL 8's 4.18, Debian 10 and WSL1 are
    // old to it): the workspace appears and no refusal box is shown.
    void startsOnAnOldKernel() {
        const QString setarch = QStandardPaths::findExecutable("setarch");
        if (setarch.isEmpty())
            QSKIP("no setarch here to report an old kernel release");
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        QProcessEnvironment env = home.environment();
        env.insert("ASAN_OPTIONS", "detect_leaks=0"); // killed at the end, not ended
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(setarch, {"--uname-2.6", TAVENDREL_BIN_DIR "/Tavendrel", "/nosplash"});
        QVERIFY(program.waitForStarted());
        // The workspace of its first-start size; a box is smaller.
        E2E_WAIT_FOR(desktop::workspace(x).rect.width() > 600 || !desktop::messageBox(x).isEmpty(),
                     "a window of the program appears", desktop::describe(desktop::workspace(x)));
        QVERIFY2(desktop::messageBox(x).isEmpty(), "a box is shown instead of the workspace");
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished(30000);
    }
};

TAVENDREL_TEST_MAIN(TestStartupE2E)
#include "test_startup_e2e.moc"

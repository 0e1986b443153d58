// The real program under a private X server: its workspace window appears, and a second
// start while it runs ends at once without a window and without touching a file.
#include "support/TestMain.h"
#include "support/XServer.h"

#include <QDirIterator>
#include <QElapsedTimer>

namespace {

QString program() {
    return QStringLiteral(TAVENDREL_BIN_DIR "/Tavendrel");
}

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
        QTemporaryDir home;
        QProcessEnvironment env = x.environment();
        for (const char *sub : {"home", "data", "config", "run"})
            QDir().mkpath(home.path() + QLatin1Char('/') + QLatin1String(sub));
        QFile::setPermissions(home.path() + "/run",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("HOME", home.path() + "/home");
        env.insert("XDG_DATA_HOME", home.path() + "/data");
        env.insert("XDG_CONFIG_HOME", home.path() + "/config");
        env.insert("XDG_RUNTIME_DIR", home.path() + "/run");

        QProcess first;
        first.setProcessEnvironment(env);
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(program(), {"/nosplash"});
        QVERIFY(first.waitForStarted());
        QVERIFY2(x.waitForWindow("Tavendrel", 30000), "the workspace window never appeared");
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
        QProcess second;
        second.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        second.start(program(), {});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(x.windowsNamed("Tavendrel").size(), ids.size()); // no second window
        QCOMPARE(snapshot(home.path()), before);

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }
};

TAVENDREL_TEST_MAIN(TestStartupE2E)
#include "test_startup_e2e.moc"

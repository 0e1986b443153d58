// The real program killed (SIGKILL) at file operations of the snapshots that its writer's
// thread puts on disk after edits (Ctrl+L, the lock, typed on the workspace): the first
// snapshot after the start writes every file, the next only the settings. Started again, it
// finds the workspace whole every time, with the lock as it was before or after the edit.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDirIterator>

using namespace std::chrono_literals;

namespace {

QByteArray container(const char *name) {
    return QByteArray("108\r\n[Container]\r\n-1\r\n[Name]\r\n") + name + "\r\n";
}

// The value after `tag` in a file's bytes, or "none".
QString valueOf(const QByteArray &file, const char *tag) {
    const qsizetype at = file.indexOf(QByteArray(tag) + "\r\n");
    if (at < 0)
        return QStringLiteral("none");
    return QString::fromLatin1(file.mid(at).split('\n').value(1).trimmed());
}

class Edits {
public:
    explicit Edits(XServer &display) : x(display), home(display) {}
    QString folder() const { return home.dataFolder(); }

    void layOut() {
        QDir(folder()).removeRecursively();
        testfiles::writeFile(folder() + "/Tavendrel.ini", "108\r\n[LOCKED]\r\n0\r\n");
        testfiles::writeFile(folder() + "/Containers/0.con", container("A"));
        testfiles::writeFile(folder() + "/Containers/1.con", container("B"));
    }

    // Runs the program, killed at file operation `killAt` (0: never), and toggles the lock
    // `edits` times, each once the snapshot of the one before is on disk; then closes the
    // workspace. True when the program was killed.
    bool run(int killAt, int edits) {
        QMap<QString, QString> env;
        if (killAt > 0)
            env.insert("TAVENDREL_KILL_AT_FILE_STEP", QString::number(killAt));
        RunningProgram p(home, {"/nosplash"}, env);
        if (!p.started())
            return false;
        if (!e2e::waitUntil([&] { return !desktop::workspace(x).id.isEmpty() || p.ended(50ms); }))
            qWarning() << "the workspace never showed";
        const QString id = desktop::workspace(x).id;
        desktop::xdotool(x, {"windowmove", id, "200", "100"});
        // xdotool sends each key of "ctrl+l" to a window that lacks the focus as an event of its
        // own and to the focused one through the keyboard: when the window manager focuses the
        // new window between the two, the "l" arrives without Ctrl and opens the launcher,
        // which then takes every later Ctrl+L. Typed once the window has the keyboard, all the
        // keys go the same way.
        desktop::xdotool(x, {"windowactivate", "--sync", id});
        if (!e2e::waitUntil([&] { return desktop::activeWindow(x) == id || p.ended(50ms); }))
            qWarning() << "the workspace never became the active window";
        for (int e = 1; e <= edits && p.running(); ++e) {
            const QString locked = e % 2 ? "1" : "0";
            desktop::xdotool(x, {"key", "--window", id, "ctrl+l"});
            if (!e2e::waitUntil([&] { return p.ended(50ms) || snapshotLocked() == locked; }))
                qWarning() << "edit" << e << "wrote no snapshot; the snapshot holds"
                           << snapshotLocked();
        }
        if (p.running() && !desktop::closeWorkspace(x, p))
            qWarning() << "the program neither ended nor was closed";
        return p.ended(1s) && p.crashed();
    }

    QString snapshotLocked() const {
        return valueOf(testfiles::readFile(folder() + "/Tavendrel.REC"), "[LOCKED]");
    }

    // The workspace the real files hold: the lock, then the container names.
    QString workspace() const {
        QString out = valueOf(testfiles::readFile(folder() + "/Tavendrel.ini"), "[LOCKED]");
        for (int n = 0; QFileInfo::exists(folder() + QString("/Containers/%1.con").arg(n)); ++n)
            out += valueOf(testfiles::readFile(folder() + QString("/Containers/%1.con").arg(n)),
                           "[Name]");
        return out;
    }

    QStringList leftovers() const {
        QStringList out;
        QDirIterator it(folder(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = QDir(folder()).relativeFilePath(it.next());
            if (name.endsWith(".REC") || name.contains("staging") || name.contains("journal") ||
                name.endsWith(".tmp"))
                out << name;
        }
        return out;
    }

private:
    XServer &x;
    ProgramHome home;
};

} // namespace

class TestCrashWriterE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedWhileTheWriterWritesTheWorkspaceComesBackWhole() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        Edits edits(x);
        int kills = 0;
        // Every operation of the two snapshots, then every sixth of the save at the close.
        for (int at = 1; at < 100; at += at < 30 ? 1 : 6) {
            edits.layOut();
            const bool killed = edits.run(at, 2);
            if (killed) {
                ++kills;
                QVERIFY2(!edits.run(0, 0), "the restart was killed");
            }
            const QString found = edits.workspace();
            if (found != "0AB" && found != "1AB")
                qWarning() << "killed at file operation" << at << "found" << found;
            QVERIFY(found == "0AB" || found == "1AB");
            QCOMPARE(edits.leftovers(), QStringList());
            if (!killed) {
                QCOMPARE(found, QString("0AB")); // toggled twice, then saved at the close
                break;
            }
        }
        QVERIFY2(kills > 12, "too few file operations to kill the program in");
    }
};

TAVENDREL_TEST_MAIN(TestCrashWriterE2E)
#include "test_crash_writer_e2e.moc"

// Kestrune, the restarter, as a person meets it: the real program on a private X server with a
// window manager, beside a stand-in "Tavendrel" (tests/kestrune_standin.cpp) that records how
// it was started and shows its window when told. The wait before each start is 5 s; where the
// timing is not what a test is about, KESTRUNE_TEST_INTERVAL shortens it (or makes it long, so
// that "X" surely comes first).
#include "support/TestMain.h"
#include "support/XServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace {

const QString KestruneProgram = QStringLiteral(KESTRUNE_PATH);
const QString StandInProgram = QStringLiteral(KESTRUNE_STANDIN_PATH);
constexpr int Deadline = 60000;
constexpr int NeverInTime = 600000; // a wait before the first start that no test reaches

qint64 monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One start of the stand-in, as it recorded it.
struct Start {
    qint64 pid = 0;
    qint64 parent = 0;
    QString executable;
    qint64 atMs = 0;
    QStringList argv;
};

QList<QStringList> logLines(const QString &log, const QString &kind) {
    QFile file(log);
    QList<QStringList> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QStringList fields = QString::fromLocal8Bit(line).split(QLatin1Char('\t'));
        if (fields.first() == kind)
            lines << fields.mid(1);
    }
    return lines;
}

QList<Start> startsIn(const QString &log) {
    QList<Start> starts;
    for (const QStringList &f : logLines(log, QStringLiteral("start")))
        starts << Start{f[0].toLongLong(), f[1].toLongLong(), f[2], f[3].toLongLong(), f.mid(4)};
    return starts;
}

// "pid<TAB>1" for each window shown while the process that started the stand-in still ran.
QStringList windowsIn(const QString &log) {
    QStringList shown;
    for (const QStringList &f : logLines(log, QStringLiteral("window")))
        shown << f.join(QLatin1Char('\t'));
    return shown;
}

bool copyProgram(const QString &from, const QString &to, bool executable = true) {
    QFile::remove(to);
    return QFile::copy(from, to) &&
           QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner |
                                         (executable ? QFile::ExeOwner : QFile::Permissions()));
}

// Kestrune's CPU time so far (user and system), in ms; -1 once it has ended.
qint64 cpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> f = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (f.size() < 13 || f[0] == "Z")
        return -1;
    return (f[11].toLongLong() + f[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

// A folder as Kestrune ships: Kestrune, and the stand-in as "Tavendrel" beside it.
struct Install {
    QTemporaryDir dir;
    Install() {
        QVERIFY(copyProgram(KestruneProgram, kestrune()));
        QVERIFY(copyProgram(StandInProgram, tavendrel()));
    }
    QString path() const { return QFileInfo(dir.path()).canonicalFilePath(); }
    QString kestrune() const { return path() + QStringLiteral("/Kestrune"); }
    QString tavendrel() const { return path() + QStringLiteral("/Tavendrel"); }
    QString log() const { return path() + QStringLiteral("/starts.log"); }
};

} // namespace

class TestKestrune : public QObject {
    Q_OBJECT

    std::unique_ptr<XServer> x;
    QStringList logs; // of every stand-in started, so that none outlives its test

    QProcessEnvironment environment(const QString &log, const QString &window, int interval = 0) {
        logs << log;
        QProcessEnvironment env = x->environment();
        env.insert(QStringLiteral("KESTRUNE_STANDIN_LOG"), log);
        env.insert(QStringLiteral("KESTRUNE_STANDIN_WINDOW"), window);
        if (interval > 0)
            env.insert(QStringLiteral("KESTRUNE_TEST_INTERVAL"), QString::number(interval));
        return env;
    }

    static std::unique_ptr<QProcess> launch(const QString &program, const QStringList &args,
                                            const QProcessEnvironment &env,
                                            const QString &workingFolder = QString()) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(workingFolder.isEmpty() ? QDir::tempPath() : workingFolder);
        p->start(program, args);
        p->waitForStarted();
        return p;
    }

    // Viewable top-level windows with exactly this name, as decimal ids.
    QStringList shown(const QString &name) const {
        QStringList ids;
        for (const QString &id : x->windowsNamed(name)) {
            if (x->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id})
                    .contains(QLatin1String("IsViewable")))
                ids << id;
        }
        return ids;
    }

    // Waits, letting events through, until `done` holds; false when the deadline passed first.
    template <class Condition> static bool waitUntil(Condition done) {
        const qint64 deadline = monotonicMs() + Deadline;
        while (!done()) {
            if (monotonicMs() > deadline)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // The notice's window id once it shows; empty when it never does.
    QString waitForNotice() const {
        QStringList ids;
        waitUntil([&] { return !(ids = shown(QStringLiteral("Kestrune"))).isEmpty(); });
        return ids.value(0);
    }

    QString geometryOf(const QString &id) const {
        return x->run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    }

    void clickX(const QString &notice) const {
        x->run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"),
                                           notice, QStringLiteral("272"), QStringLiteral("11"),
                                           QStringLiteral("click"), QStringLiteral("1")});
    }

    // Waits for Kestrune's message: its text on the error channel, its box the one window of
    // Kestrune shown (the notice has gone); answers it with Return. Says what went wrong.
    QString answerMessage(QProcess &kestrune, const QString &text) const {
        QByteArray errors;
        if (!waitUntil([&] {
                return (errors += kestrune.readAllStandardError()).contains(text.toLocal8Bit());
            }))
            return QStringLiteral("no message; it wrote: ") + QString::fromLocal8Bit(errors);
        QStringList boxes;
        if (!waitUntil([&] { return (boxes = shown(QStringLiteral("Kestrune"))).size() == 1; }))
            return QStringLiteral("not one window of Kestrune: ") + boxes.join(QLatin1Char(' '));
        if (geometryOf(boxes.first()).contains(QLatin1String("Width: 282")))
            return QStringLiteral("the notice is shown, not the message");
        x->run(QStringLiteral("xdotool"),
               {QStringLiteral("windowactivate"), QStringLiteral("--sync"), boxes.first(),
                QStringLiteral("key"), QStringLiteral("Return")});
        return QString();
    }

    // How the process ended: "exit N", "crashed", or "still running" after the deadline.
    static QString endOf(QProcess &p) {
        if (!waitUntil([&] { return p.state() == QProcess::NotRunning; }))
            return QStringLiteral("still running");
        if (p.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("crashed");
        return QStringLiteral("exit %1").arg(p.exitCode());
    }

    static void stop(QProcess &p) {
        p.terminate();
        p.waitForFinished(Deadline);
    }

    static QString ownWindowLine(const Start &start) {
        return QString::number(start.pid) + QStringLiteral("\t1");
    }

private Q_SLOTS:
    void initTestCase() {
        x = std::make_unique<XServer>(true);
        if (!x->available())
            QSKIP("Xvfb cannot start here");
    }

    // Every stand-in a test started, through Kestrune or itself, is ended by its own id.
    void cleanup() {
        for (const QString &log : std::as_const(logs)) {
            for (const Start &s : startsIn(log)) {
                if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(s.pid)) == s.executable)
                    ::kill(pid_t(s.pid), SIGTERM);
            }
        }
        logs.clear();
    }

    void noticeStandsOnTopWithoutTakingTheFocus() {
        Install in;
        QTemporaryDir other;
        const auto kestrune = launch(in.kestrune(), {}, environment(in.log(), "", NeverInTime));
        const QString notice = waitForNotice();
        QVERIFY(!notice.isEmpty());
        const QString state = x->run("xprop", {"-id", notice, "_NET_WM_STATE"});
        QVERIFY2(state.contains("_NET_WM_STATE_ABOVE"), qPrintable(state));
        QVERIFY2(state.contains("_NET_WM_STATE_SKIP_TASKBAR"), qPrintable(state));
        const QString hex = "0x" + QString::number(notice.toULong(), 16);
        QVERIFY(!x->run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).contains(hex));
        // 4230 x 1455 twips, in the middle of the 1280 x 800 screen.
        const QString geometry = geometryOf(notice);
        for (const char *line : {"Width: 282", "Height: 97", "Absolute upper-left X:  499",
                                 "Absolute upper-left Y:  351"})
            QVERIFY2(geometry.contains(line), qPrintable(geometry));

        // A window that opens later still stands below it.
        const auto foreign =
            launch(StandInProgram, {}, environment(other.path() + "/starts.log", "0"));
        QStringList windows;
        QVERIFY(waitUntil([&] { return !(windows = shown("Tavendrel")).isEmpty(); }));
        const QString stacking = x->run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        const QStringList order = stacking.section('#', 1).split(',', Qt::SkipEmptyParts);
        qsizetype noticeAt = -1;
        qsizetype foreignAt = -1;
        for (qsizetype i = 0; i < order.size(); ++i) {
            const ulong id = order[i].trimmed().toULong(nullptr, 16);
            if (id == notice.toULong())
                noticeAt = i;
            if (id == windows.first().toULong())
                foreignAt = i;
        }
        QVERIFY2(noticeAt > foreignAt && foreignAt >= 0, qPrintable(stacking));
        stop(*foreign);
        clickX(notice);
        QCOMPARE(endOf(*kestrune), QString("exit 0"));
        QVERIFY(startsIn(in.log()).isEmpty());
    }

    void startsTavendrelOfItsOwnFolder_data() {
        QTest::addColumn<bool>("throughLink");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("otherOnPath");
        QTest::addColumn<bool>("fromOtherFolder");
        QTest::newRow("plain") << false << QStringList() << false << false;
        QTest::newRow("through a link") << true << QStringList() << false << false;
        QTest::newRow("with arguments")
            << false << QStringList{"-display", ":9999", "/nosplash", "Tavendrel"} << false
            << false;
        QTest::newRow("another Tavendrel on PATH") << false << QStringList() << true << false;
        QTest::newRow("working folder holds another Tavendrel")
            << false << QStringList() << false << true;
    }

    // After 5 s Kestrune starts the "Tavendrel" beside its own file, by that absolute path and
    // without arguments, and ends once that process shows its window.
    void startsTavendrelOfItsOwnFolder() {
        QFETCH(bool, throughLink);
        QFETCH(QStringList, arguments);
        QFETCH(bool, otherOnPath);
        QFETCH(bool, fromOtherFolder);
        Install in;
        QTemporaryDir decoys;
        const QString decoy = QFileInfo(decoys.path()).canonicalFilePath();
        QVERIFY(copyProgram(StandInProgram, decoy + "/Tavendrel"));
        QVERIFY(QFile::link(in.kestrune(), decoy + "/Kestrune"));
        QProcessEnvironment env = environment(in.log(), "");
        if (otherOnPath)
            env.insert("PATH", decoy + ':' + env.value("PATH"));

        const qint64 launched = monotonicMs();
        const auto kestrune = launch(throughLink ? decoy + "/Kestrune" : in.kestrune(), arguments,
                                     env, fromOtherFolder ? decoy : QString());
        const qint64 pid = kestrune->processId();
        QVERIFY(waitUntil([&] { return !startsIn(in.log()).isEmpty(); }));
        QCOMPARE(endOf(*kestrune), QString("exit 0"));

        const QList<Start> starts = startsIn(in.log());
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts[0].executable, in.tavendrel());
        QCOMPARE(starts[0].argv, QStringList{in.tavendrel()});
        QCOMPARE(starts[0].parent, pid);
        QVERIFY2(starts[0].atMs - launched >= 5000,
                 qPrintable(QString("started after %1 ms").arg(starts[0].atMs - launched)));
        // Its window came while Kestrune still ran: Kestrune waited for it.
        QCOMPARE(windowsIn(in.log()), QStringList{ownWindowLine(starts[0])});
    }

    void xBeforeTheWaitEndsStartsNothing() {
        Install in;
        const auto kestrune = launch(in.kestrune(), {}, environment(in.log(), "", NeverInTime));
        const QString notice = waitForNotice();
        QVERIFY(!notice.isEmpty());
        clickX(notice);
        QCOMPARE(endOf(*kestrune), QString("exit 0"));
        QVERIFY(startsIn(in.log()).isEmpty());
        QVERIFY(!QFile::exists(in.log()));
    }

    void xWhileTavendrelLoadsEndsKestruneOnly() {
        Install in;
        const auto kestrune = launch(in.kestrune(), {}, environment(in.log(), "never", 300));
        const QString notice = waitForNotice();
        QVERIFY(!notice.isEmpty());
        QVERIFY(waitUntil([&] { return !startsIn(in.log()).isEmpty(); }));
        clickX(notice);
        QCOMPARE(endOf(*kestrune), QString("exit 0"));
        const QList<Start> starts = startsIn(in.log());
        QCOMPARE(starts.size(), 1);
        QCOMPARE(::kill(pid_t(starts[0].pid), 0), 0); // the started program runs on
    }

    // A start still loading is waited for, tick after tick, not started again.
    void aSlowStartIsNotStartedAgain() {
        Install in;
        const auto kestrune = launch(in.kestrune(), {}, environment(in.log(), "1500", 100));
        QVERIFY(waitUntil([&] { return !startsIn(in.log()).isEmpty(); }));
        QCOMPARE(endOf(*kestrune), QString("exit 0"));
        const QList<Start> starts = startsIn(in.log());
        QCOMPARE(starts.size(), 1);
        QCOMPARE(windowsIn(in.log()), QStringList{ownWindowLine(starts[0])});
    }

    void onlyItsOwnStartsWindowEndsIt_data() {
        QTest::addColumn<QString>("earlyTitle");
        QTest::newRow("a window with another title") << "Tavendrel (loading)";
        QTest::newRow("a window without a title, like a splash screen") << "";
    }

    // Neither a "Tavendrel" window of another process (an older instance still closing) nor
    // another window of its own start ends the wait.
    void onlyItsOwnStartsWindowEndsIt() {
        QFETCH(QString, earlyTitle);
        Install in;
        QTemporaryDir other;
        const auto foreign =
            launch(StandInProgram, {}, environment(other.path() + "/starts.log", "0"));
        QVERIFY(waitUntil([&] { return !shown("Tavendrel").isEmpty(); }));

        QProcessEnvironment env = environment(in.log(), "2000", 100);
        env.insert("KESTRUNE_STANDIN_EARLY", earlyTitle);
        const auto kestrune = launch(in.kestrune(), {}, env);
        QVERIFY(waitUntil([&] { return !startsIn(in.log()).isEmpty(); }));
        QCOMPARE(endOf(*kestrune), QString("exit 0"));
        const QList<Start> starts = startsIn(in.log());
        QCOMPARE(starts.size(), 1);
        QCOMPARE(windowsIn(in.log()), QStringList{ownWindowLine(starts[0])});
        stop(*foreign);
    }

    void givesUpAfterTwelveWindowlessStarts() {
        Install in;
        const auto kestrune = launch(in.kestrune(), {}, environment(in.log(), "none", 100));
        const qint64 pid = kestrune->processId();
        const QString problem =
            answerMessage(*kestrune, "Kestrune: Tavendrel was started 12 times and each time "
                                     "ended without opening its window. Please start it yourself.");
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(endOf(*kestrune), QString("exit 1"));
        const QList<Start> starts = startsIn(in.log());
        QCOMPARE(starts.size(), 12);
        for (const Start &s : starts) {
            QCOMPARE(s.parent, pid);
            QCOMPARE(s.executable, in.tavendrel());
        }
    }

    void reportsATavendrelItCannotStart_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << false
                                 << "Kestrune: Can't find: %1. Please reinstall the program.";
        QTest::newRow("not executable") << true << "Kestrune: Can't start: %1 (Permission denied).";
    }

    void reportsATavendrelItCannotStart() {
        QFETCH(bool, present);
        QFETCH(QString, message);
        Install in;
        QFile::remove(in.tavendrel());
        if (present)
            QVERIFY(copyProgram(StandInProgram, in.tavendrel(), false));
        const auto kestrune = launch(in.kestrune(), {}, environment(in.log(), "", 100));
        const QString problem = answerMessage(*kestrune, message.arg(in.tavendrel()));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(endOf(*kestrune), QString("exit 1"));
        QVERIFY(startsIn(in.log()).isEmpty());
    }

    // CPU time while it waits the 5 s, and while the started program loads (3 s without a
    // window): a few percent at most, where a busy loop takes a whole core.
    void waitsWithoutBusyLoop() {
        Install in;
        const auto kestrune = launch(in.kestrune(), {}, environment(in.log(), "3000"));
        const qint64 pid = kestrune->processId();
        QVERIFY(!waitForNotice().isEmpty());
        const qint64 cpuAtNotice = cpuMs(pid);
        const qint64 atNotice = monotonicMs();
        qint64 cpuAtStart = -1, atStart = 0, cpuLast = -1, atLast = 0;
        while (kestrune->state() != QProcess::NotRunning) {
            const qint64 cpu = cpuMs(pid);
            if (cpu >= 0) {
                cpuLast = cpu;
                atLast = monotonicMs();
                if (cpuAtStart < 0 && !startsIn(in.log()).isEmpty()) {
                    cpuAtStart = cpu;
                    atStart = atLast;
                }
            }
            kestrune->waitForFinished(100);
        }
        QCOMPARE(kestrune->exitCode(), 0);
        QVERIFY(cpuAtNotice >= 0 && cpuAtStart >= 0);
        QVERIFY2(atLast - atStart >= 2000, "the program loaded too briefly to measure the wait");
        const double waiting = double(cpuAtStart - cpuAtNotice) / double(atStart - atNotice);
        const double finding = double(cpuLast - cpuAtStart) / double(atLast - atStart);
        QVERIFY2(waiting < 0.25, qPrintable(QString("%1 of a core before the start").arg(waiting)));
        QVERIFY2(finding < 0.25, qPrintable(QString("%1 of a core while it loads").arg(finding)));
    }
};

TAVENDREL_TEST_MAIN(TestKestrune)
#include "test_kestrune.moc"

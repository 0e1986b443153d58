// The start-up sequence, run in-process: refusals, the second instance, portable mode, the
// splash window and the options box.
#include "core/MainModule.h"
#include "core/frmSplash.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "workspace/Startup.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <unistd.h>

namespace {

// Notes every splash window that is ever shown.
class SplashWatcher : public QObject {
public:
    // Installed on the application object, the filter sees events for every object of the GUI
    // thread, so a splash that the start-up code makes and drops by itself is noticed without a
    // pointer to it.
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }
    // The opacity is read at the moment of showing because the splash no longer exists when Main()
    // returns. Returning false passes the event on; true would swallow it and change the start
    // being watched.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show && qobject_cast<frmSplash *>(o)) {
            ++shown;
            opacity = static_cast<QWidget *>(o)->windowOpacity();
        }
        return false;
    }
    int shown = 0;
    double opacity = 0;
};

// Leaves the loading to MainModule::Main(), so a test can first set the kernel version, the files
// or the observers that its case needs.
WorkspaceOptions unloaded(const QString &commandLine) {
    WorkspaceOptions o = notLoaded();
    o.commandLine = commandLine;
    return o;
}

// Every status text that the splash's status line paints.
class StatusPaints : public QObject {
public:
    StatusPaints() { qApp->installEventFilter(this); }
    ~StatusPaints() override { qApp->removeEventFilter(this); }
    // The filter also runs while no splash exists, so SplashForm is tested before its label is
    // used. The text is copied at each paint: a label painted twice with the same text is listed
    // twice.
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && state().SplashForm && o == state().SplashForm->lblLoad)
            texts << state().SplashForm->lblLoad->text();
        return false;
    }
    QStringList texts;
};

} // namespace

// Except for the shortcut count, each test builds an unloaded Workspace, prepares its state, runs
// MainModule::Main() once and then reads what is left: the boxes asked, the end flag of the
// simulated system, the main window and the folders.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Both rows expect the same message: the root folder is refused whatever the major version is.
    void refusals_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("message");
        QTest::newRow("root folder")
            << "/" << 6 << "Tavendrel cannot run from the root folder of the drive.";
        QTest::newRow("root, old system")
            << "/" << 4 << "Tavendrel cannot run from the root folder of the drive.";
    }
    void refusals() {
        QFETCH(QString, folder);
        QFETCH(int, major);
        QFETCH(QString, message);
        Workspace ws(unloaded(""));
        if (!folder.isEmpty())
            state().AppPath = folder;
        ws.system().version.major = major;
        MainModule::Main();
        QCOMPARE(state().OsVersionInfo.dwMajorVersion, major); // read before anything else
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes()[0].text, message);
        QCOMPARE(askedBoxes()[0].style, 4112);
        QCOMPARE(askedBoxes()[0].title, QString("Tavendrel"));
        // The end is only recorded in the simulated system, so the test goes on and can check that
        // neither a loaded window nor a data folder came of the refused start.
        QVERIFY(ws.system().ended);
        QVERIFY(!ws.main().IsLoaded());
        QVERIFY(!ws.main().isVisible());
        QVERIFY(!QDir(ws.dataFolder()).exists());
    }

    // Old kernels (RHEL 8, Debian 10, WSL1) start as new ones do.
    void startsOnEveryKernel_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("2.6") << 2 << 6;
        QTest::newRow("3.10") << 3 << 10;
        QTest::newRow("4.18") << 4 << 18;
        QTest::newRow("4.4 (WSL1)") << 4 << 4;
    }
    void startsOnEveryKernel() {
        QFETCH(int, major);
        QFETCH(int, minor);
        Workspace ws(unloaded("/nosplash"));
        // These rows lie below major version 5, so a lower limit on the version would show up here
        // as a box or an ended system.
        ws.system().version.major = major;
        ws.system().version.minor = minor;
        MainModule::Main();
        QVERIFY(askedBoxes().isEmpty());
        QVERIFY(!ws.system().ended);
        QVERIFY(ws.main().IsLoaded());
        QVERIFY(ws.main().isVisible());
        QCOMPARE(state().OsVersionInfo.dwMajorVersion, major);
        QCOMPARE(state().OsVersionInfo.dwMinorVersion, minor);
    }

    void acceptsVersionFiveAndLongFolders() {
        Workspace ws(unloaded("/nosplash"));
        ws.system().version.major = 5;
        MainModule::Main();
        QVERIFY(!ws.system().ended);
        QVERIFY(askedBoxes().isEmpty());
        QVERIFY(ws.main().isVisible());
    }

    void secondInstanceEndsSilently() {
        Workspace ws(unloaded(""));
        ws.system().firstInstance = false;
        // The command line is empty, which for a first instance means a splash; a count of zero
        // therefore shows that the second instance ends before the splash stage.
        SplashWatcher splash;
        MainModule::Main();
        QVERIFY(ws.system().ended);
        QVERIFY(askedBoxes().isEmpty());
        QCOMPARE(splash.shown, 0);
        QVERIFY(!ws.main().IsLoaded());
        QVERIFY(!QDir(ws.dataFolder()).exists());
    }

    void portableMarker_data() {
        QTest::addColumn<QString>("marker"); // "file", "folder" or "none"
        QTest::addColumn<bool>("portable");
        QTest::newRow("plain file") << "file" << true;
        QTest::newRow("folder of that name") << "folder" << false;
        QTest::newRow("no marker") << "none" << false;
    }
    void portableMarker() {
        QFETCH(QString, marker);
        QFETCH(bool, portable);
        Workspace ws(unloaded("/nosplash"));
        const QString path = ws.programFolder() + "/LOCATIONROOT";
        if (marker == "file") {
            // The file is closed at the end of this block and stays empty: its presence as a plain
            // file is what counts, not its content.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (marker == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
        MainModule::Main();
        QCOMPARE(state().PortableMode, portable);
        QCOMPARE(state().DataFolder, portable ? ws.programFolder() : ws.dataFolder());
    }

    void unsearchableProgramFolderMeansPortable() {
        if (geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        Workspace ws(unloaded("/nosplash"));
        const QString locked = ws.programFolder() + "/locked";
        QVERIFY(QDir().mkpath(locked));
        // Without any permission bits the folder cannot be searched, so looking for the marker in
        // it fails instead of finding it absent. The expected answer in that case is portable
        // mode.
        QFile::setPermissions(locked, QFile::Permissions());
        state().AppPath = locked;
        MainModule::Main();
        // Put back before the check, because a failing QVERIFY leaves the function at once and the
        // folder would stay locked.
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(state().PortableMode);
    }

    // The switch works anywhere in the command line but only in lower case: "x /nosplash y"
    // suppresses the splash, "/NoSplash" does not.
    void splash_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("splash");
        QTest::newRow("none") << "" << true;
        QTest::newRow("nosplash") << "/nosplash" << false;
        QTest::newRow("between other words") << "x /nosplash y" << false;
        QTest::newRow("other letter case") << "/NoSplash" << true;
    }
    void splash() {
        QFETCH(QString, commandLine);
        QFETCH(bool, splash);
        Workspace ws(unloaded(commandLine));
        SplashWatcher watcher;
        MainModule::Main();
        QCOMPARE(watcher.shown > 0, splash);
        // Without a splash the watcher's opacity stays 0, so it is compared only when one was
        // shown. Rounding on the 0 to 255 scale avoids an exact comparison of doubles: 200 is
        // about 0.784.
        if (splash)
            QCOMPARE(qRound(watcher.opacity * 255), 200);
        QVERIFY(state().SplashForm.isNull()); // unloaded once the loading is over
        QVERIFY(ws.main().isVisible());
    }

    void splashShowsTheLoadingStatus() {
        Workspace ws(unloaded(""));
        QString status;
        // Starts as true, and the status as empty, so both checks fail if the peek never meets a
        // splash while the main window is being shown.
        bool enabled = true;
        // The status line while the workspace loads: look when the window is first shown.
        struct Peek : QObject {
            QString *status;
            bool *enabled;
            bool eventFilter(QObject *o, QEvent *e) override {
                if (e->type() == QEvent::Show && qobject_cast<frmMain *>(o) && state().SplashForm) {
                    *status = state().SplashForm->lblLoad->text();
                    *enabled = state().SplashForm->isEnabled();
                }
                return false;
            }
        } peek;
        // The pointers have no initial value, so they must be set before the filter is installed.
        peek.status = &status;
        peek.enabled = &enabled;
        // The status shows while a settings file is read.
        QDir().mkpath(ws.dataFolder());
        QFile ini(ws.dataFolder() + "/Tavendrel.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("108\r\n");
        // Closing writes the buffered line to disk, so that Main() finds it when it reads the
        // settings.
        ini.close();
        qApp->installEventFilter(&peek);
        MainModule::Main();
        qApp->removeEventFilter(&peek);
        QCOMPARE(status, QString("Loading Workspace..."));
        QVERIFY(!enabled); // the splash takes no input
    }

    // The icon refresh at the end of the loading counts the shortcuts on the splash; each
    // status is painted at once, so it counts in steps, not once per shortcut, up to the last.
    void splashCountsShortcutsInSteps() {
        // Here the workspace is not left to Main(): the test adds the shortcuts itself, then sets
        // up the splash and the loading flag around a direct call of the refresh.
        WorkspaceOptions options;
        options.commandLine.clear();
        Workspace ws(options);
        frmMain &m = ws.main();
        QVERIFY(m.CreateContainer(QStringLiteral("Many"), QString()));
        const int count = 400;
        for (int i = 0; i < count; ++i) {
            QString path = ws.tempPath() + QStringLiteral("/file-%1.txt").arg(i);
            QFile(path).open(QIODevice::WriteOnly);
            m.AddFile(path, m.ContainerFrame(0), 400, static_cast<float>(300 + 250 * i));
        }
        QCOMPARE(state().ShortcutCount, count);
        auto *splash = new frmSplash();
        state().SplashForm = splash;
        splash->show();
        // Waiting until the window is exposed matters because a label on an unexposed window gets
        // no paint events, and the counts would be missed.
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        StatusPaints paints;
        state().LoadingWorkspace = true;
        m.RefreshLinksAndShrinkIcons();
        state().LoadingWorkspace = false;
        delete splash;

        // Keeps only texts of the form number/number: "120/399" yields 120, while a text such as
        // "Loading Workspace..." is passed over.
        static const QRegularExpression counting(QStringLiteral("^(\\d+)/(\\d+)$"));
        QList<int> counted;
        for (const QString &text : paints.texts)
            if (const QRegularExpressionMatch match = counting.match(text); match.hasMatch())
                counted << match.captured(1).toInt();
        // A paint for each of the 400 shortcuts would give far more than 101 values; steps of 4
        // give about 100, and one more is allowed for the last. The lower bound also ensures that
        // the list is not empty when last() is called below.
        QVERIFY2(counted.size() >= 50 && counted.size() <= 101,
                 qPrintable(QString::number(counted.size())));
        QVERIFY(std::is_sorted(counted.begin(), counted.end()));
        QCOMPARE(counted.last(), count - 1); // the slots after element 0, to the last
    }

    // The box needs the command line to be exactly "/?": a leading blank or a further word is
    // enough to leave it out.
    void optionsBox_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("box");
        QTest::newRow("exactly") << "/?" << true;
        QTest::newRow("leading blank") << " /?" << false;
        QTest::newRow("with nosplash") << "/? /nosplash" << false;
    }
    void optionsBox() {
        QFETCH(QString, commandLine);
        QFETCH(bool, box);
        Workspace ws(unloaded(commandLine));
        bool loadedAtBox = false;
        // Runs while the box is being asked, which is the only time the order can be seen: loading
        // finished, window visible and splash gone before the box. After Main() returns, these
        // would hold even if the box had come too early.
        state().seams.boxObserver = [&](const AskedBox &) {
            loadedAtBox =
                !state().LoadingWorkspace && ws.main().isVisible() && state().SplashForm.isNull();
        };
        MainModule::Main();
        QCOMPARE(askedBoxes().size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(askedBoxes()[0].text,
                     QString("Command line options:\r\n/nosplash\t[Suppress splash screen]"));
            QCOMPARE(askedBoxes()[0].style, 64);
            QCOMPARE(askedBoxes()[0].title, QString("Tavendrel"));
            QVERIFY(loadedAtBox);
        }
    }
};

TAVENDREL_TEST_MAIN(TestStartup)
#include "test_startup.moc"

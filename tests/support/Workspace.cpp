/*
 * Gives each test a program state of its own, with fakes in place of the platform, and queues the
 * answers a user would give to boxes and dialogs. useTemporaryHome() prepares the environment once
 * for the run; each Workspace then moves the data folder into its own temporary folder, resets the
 * state, installs the fakes and, if asked, loads. The answering functions work on that same state,
 * so they belong after the Workspace is constructed.
 */
#include "Workspace.h"

#include "Files.h"
#include "TestMain.h"
#include "core/frmInput.h"

#include <QDir>
#include <QTest>
#include <algorithm>

namespace testsupport {

void useTemporaryHome(const QString &root) {
    const auto set = [&](const char *name, const QString &sub) {
        const QString path = root + QLatin1Char('/') + sub;
        QDir().mkpath(path);
        qputenv(name, path.toLocal8Bit());
    };
    set("HOME", QStringLiteral("home"));
    set("XDG_DATA_HOME", QStringLiteral("data"));
    set("XDG_CONFIG_HOME", QStringLiteral("config"));
    set("XDG_CACHE_HOME", QStringLiteral("cache"));
    set("XDG_RUNTIME_DIR", QStringLiteral("run"));
    // The XDG rules want the runtime folder open to its owner alone, which a plain mkpath does not
    // ensure.
    QFile::setPermissions(root + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An end-to-end test starts the program dozens of times: on a loaded machine that outlasts
    // Qt's own five minutes for one test function. CTest's limit for the whole test stays, and a
    // test that hangs is still stopped (with its stack) a little before it.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "570000");
}

QString writeScreenConfig(const QString &root, const char *json) {
    const QString path = root + QStringLiteral("/screens.json");
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(json);
    return path;
}

} // namespace testsupport

Workspace::Workspace(const WorkspaceOptions &options) {
    QDir().mkpath(root.path() + QStringLiteral("/data"));
    QDir().mkpath(programFolder());
    // Replaces the folder set for the whole run, and comes before the loading so that dataFolder()
    // is the one in use.
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toLocal8Bit());
    resetProgramState();
    ProgramState &s = state();
    s.seams.active = true;
    s.AppPath = programFolder();
    s.CommandLine = options.commandLine;
    s.platform.shell = std::make_unique<RecordingShell>();
    s.platform.system = std::make_unique<FakeSystem>();
    s.platform.clock = std::make_unique<FakeClock>();
    s.platform.hotkeys = std::make_unique<FakeHotkeys>();
    // The state owns the fakes; these plain pointers only keep their concrete types at hand and
    // last no longer than the state's objects.
    recordingShell = static_cast<RecordingShell *>(s.platform.shell.get());
    fakeSystem = static_cast<FakeSystem *>(s.platform.system.get());
    fakeClock = static_cast<FakeClock *>(s.platform.clock.get());
    fakeHotkeys = static_cast<FakeHotkeys *>(s.platform.hotkeys.get());
    s.platform.sound = std::make_unique<RecordingSound>();
    recordingSound = static_cast<RecordingSound *>(s.platform.sound.get());
    // Files must lie in place before LoadSettings() below looks for them.
    if (options.prepare) {
        QDir().mkpath(dataFolder());
        options.prepare(dataFolder());
    }
    if (options.load)
        MainForm().LoadSettings();
    // No test reaches the maker's web server: one that needs a server names the stand-in.
    s.WebServer.clear();
}

void Workspace::passTime(int64_t ms) {
    // For 500 ms the clock moves by 500 and the mouse timestamp by 499, the event itself adding
    // the last one; the lower bound keeps a time of 0 from turning the timestamp back.
    fakeClock->advance(ms);
    // QTest adds a millisecond of its own before each event.
    QTest::lastMouseTimestamp += static_cast<int>(std::max<int64_t>(ms - 1, 0));
}

Workspace::~Workspace() {
    // This runs before the members are destroyed, so the state goes while its temporary folder
    // still exists.
    releaseProgramState();
}

void answerNextBoxes(const QList<int> &answers) {
    // Appended, so answers from several calls line up behind those still waiting.
    state().seams.boxAnswers.append(answers);
}

QList<AskedBox> askedBoxes() {
    return state().seams.askedBoxes;
}

QStringList boxTexts() {
    QStringList texts;
    for (const AskedBox &box : askedBoxes())
        texts << box.text;
    return texts;
}

void onNextModal(std::function<void(QWidget *)> handler) {
    state().seams.modalHandlers.append(std::move(handler));
}

void answerNextInput(const QString &text) {
    // The text is captured by value because the handler runs after this function has returned.
    onNextModal([text](QWidget *w) {
        auto *input = qobject_cast<frmInput *>(w);
        // Another kind of dialog gives null here: the test is marked failed and the handler
        // returns without touching it.
        QVERIFY(input);
        input->txtInput->setText(text);
        QTest::mouseClick(input->cmdOK, Qt::LeftButton);
    });
}

void cancelNextInput() {
    onNextModal([](QWidget *w) {
        auto *input = qobject_cast<frmInput *>(w);
        QVERIFY(input);
        QTest::keyClick(input, Qt::Key_Escape);
    });
}

WorkspaceOptions withFiles(const QMap<QString, QByteArray> &content) {
    WorkspaceOptions o;
    // The map is copied into the function, which outlives the caller's argument inside the
    // returned options.
    o.prepare = [content](const QString &folder) {
        for (auto it = content.begin(); it != content.end(); ++it)
            testfiles::writeFile(folder + "/" + it.key(), it.value());
    };
    return o;
}

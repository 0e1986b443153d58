#pragma once
// A workspace loaded for one test: a fresh program-wide state, a fresh data folder, the
// recording platform fakes and the test seams, so that nothing blocks or leaves the sandbox.
#include "core/ProgramState.h"
#include "platform/testing/FakeClock.h"
#include "platform/testing/FakeHotkeys.h"
#include "platform/testing/FakeSystem.h"
#include "platform/testing/RecordingShell.h"
#include "platform/testing/RecordingSound.h"
#include "workspace/frmMain.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

struct WorkspaceOptions {
    QString commandLine = QStringLiteral("/nosplash");
    // Runs in the fresh data folder before the loading (to lay out files for it).
    std::function<void(const QString &dataFolder)> prepare;
    bool load = true; // false: only the fresh state, nothing loaded
};

// A fresh state and data folder, nothing loaded yet.
inline WorkspaceOptions notLoaded() {
    WorkspaceOptions o;
    o.load = false;
    return o;
}

// Lays the files out in the fresh data folder before the loading, each by its path inside it.
WorkspaceOptions withFiles(const QMap<QString, QByteArray> &content);

class Workspace {
public:
    explicit Workspace(const WorkspaceOptions &options = {});
    ~Workspace();
    Workspace(const Workspace &) = delete;
    Workspace &operator=(const Workspace &) = delete;

    frmMain &main() { return MainForm(); }
    RecordingShell &shell() { return *recordingShell; }
    FakeSystem &system() { return *fakeSystem; }
    FakeClock &clock() { return *fakeClock; }
    // The person takes this long before the next input: the program's clock moves on, and the
    // next mouse event of QTest carries a time this much later than the last one (a drag's hold
    // and a click's length are measured by the events' own times).
    void passTime(int64_t ms);
    FakeHotkeys &hotkeys() { return *fakeHotkeys; }
    RecordingSound &sound() { return *recordingSound; }
    // The data folder the program uses when not portable.
    QString dataFolder() const { return root.path() + QStringLiteral("/data/Tavendrel"); }
    QString programFolder() const { return root.path() + QStringLiteral("/program"); }
    QString tempPath() const { return root.path(); }

private:
    QTemporaryDir root;
    RecordingShell *recordingShell;
    FakeSystem *fakeSystem;
    FakeClock *fakeClock;
    FakeHotkeys *fakeHotkeys;
    RecordingSound *recordingSound;
};

// Answers for the user; see core/Seams.h.
void answerNextBoxes(const QList<int> &answers);
QList<AskedBox> askedBoxes();
// The texts of the boxes asked so far, in order.
QStringList boxTexts();
void onNextModal(std::function<void(QWidget *)> handler);
void answerNextInput(const QString &text); // types the text and presses OK
void cancelNextInput();

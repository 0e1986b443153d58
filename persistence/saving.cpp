// Saving the workspace: the snapshot after an edit, the full save, the Save Workspace command
// and the save at exit. Every save first collects the whole workspace into the bytes of its
// files (serialising again only what changed), so nothing on disk changes before everything
// could be collected; then a complete snapshot set is written, and a full save replaces the
// real files only after that. An edit's snapshot is written by the writer's thread; a full
// save waits for it and writes on the UI thread.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmExplode.h"
#include "core/msgboxmodule.h"
#include "persistence/DataFolderFiles.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "platform/clock.h"
#include "platform/durability.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QLocale>
#include <cmath>
#include <utility>

namespace Persistence {

DataFolderFiles dataFolderFiles() {
    // Only the crash tests set this: the program stops dead before file operation N. The
    // operations are counted on whichever thread does them (never two at once).
    const int killAt = qEnvironmentVariableIntValue("TAVENDREL_KILL_AT_FILE_STEP");
    int *steps = &state().FileSteps;
    return DataFolderFiles(state().DataFolder, [killAt, steps] {
        if (++*steps == killAt && killAt > 0)
            Durability::killProcessNow();
    });
}

SavedFiles &savedFiles() {
    frmMain &workspace = MainForm();
    if (auto *saved = workspace.findChild<SavedFiles *>(QString(), Qt::FindDirectChildrenOnly))
        return *saved;
    return *new SavedFiles(&workspace);
}

void endLoading(frmMain &workspace) {
    state().LoadingWorkspace = false;
    state().LastSavedAt = programClock().now(); // the files hold the workspace as loaded
    if (std::exchange(savedFiles().snapshotAfterLoading, false))
        workspace.SaveWorkspace(true, false);
}

bool discardSnapshots() {
    // A snapshot still being written would bring back what is removed here.
    SnapshotWriter &writer = savedFiles().writer;
    writer.finish();
    writer.forget();
    return dataFolderFiles().discardSnapshots();
}

bool waitForSnapshot() {
    SnapshotWriter &writer = savedFiles().writer;
    if (writer.finish())
        return true;
    state().LastSaveError = writer.error();
    return false;
}

} // namespace Persistence

// The writer's thread reports each snapshot; the outcome is told on the UI thread, as soon as
// it is known: a failure heard of only at the next edit would be lost with an end meanwhile.
SavedFiles::SavedFiles(QObject *workspace)
    : QObject(workspace), writer([this](const SnapshotWriter::Outcome &written) {
          QMetaObject::invokeMethod(
              this,
              [this, written] {
                  if (!written.written)
                      state().LastSaveError = written.error;
                  tell(written.serial, written.written, true);
              },
              Qt::QueuedConnection);
      }),
      awaitSnapshots(state().seams.active) {}

uint64_t SavedFiles::begin(const QDateTime &now) {
    taken[++begun] = now;
    return begun;
}

bool SavedFiles::tell(uint64_t serial, bool saved, bool temp) {
    if (serial <= told)
        return saved; // a later save's outcome is known already
    told = serial;
    if (saved)
        state().LastSavedAt = taken[serial];
    taken.erase(taken.begin(), taken.upper_bound(serial));
    if (auto *workspace = qobject_cast<frmMain *>(parent()))
        workspace->NoteSaveOutcome(saved, temp);
    return saved;
}

namespace {

// When the workspace that the disk holds was taken: its time, with the date unless it is today.
QString lastSavedMoment() {
    const QDateTime when = state().LastSavedAt;
    const QLocale locale = QLocale::system();
    if (!when.isValid())
        return QStringLiteral("the start");
    return when.date() == programClock().now().date()
               ? locale.toString(when.time(), QLocale::ShortFormat)
               : locale.toString(when, QLocale::ShortFormat);
}

bool failed(const QString &why) {
    state().LastSaveError = why;
    return false;
}

// The workspace bursts outward by 1500 twips on every side in the colour of its surface.
void playSaveEffect(frmMain &main) {
    ProgramState &s = state();
    const QRectF g = Twips::geometry(&main);
    s.ExplodeFrom = {wholeTwips(g.x()), wholeTwips(g.y()), wholeTwips(g.width()),
                     wholeTwips(g.height())};
    const ExplodeRect &from = s.ExplodeFrom;
    s.ExplodeTo = {from.Left - 1500, from.Top - 1500, from.Width + 3000, from.Height + 3000};
    auto *effect = new frmExplode();
    effect->setBackColor(main.picBack->BackColor());
    Twips::setGeometry(effect, from.Left, from.Top, from.Width, from.Height);
    effect->show();
    effect->Explode(true);
}

} // namespace

namespace {

// A snapshot always holds the whole workspace, so that a set on disk is either complete or
// absent: one asked for by an edit while the workspace loads would hold only part of it, and
// is written once the loading is over instead.
bool deferredWhileLoading(bool temp) {
    if (!state().LoadingWorkspace)
        return false;
    if (temp)
        Persistence::savedFiles().snapshotAfterLoading = true;
    return true;
}

// Once the program leaves, the exit save is the only save: what runs after it (a slideshow's
// step, a site icon that arrives, a queued command) finds the workspace being taken apart,
// and a set written of that would empty the workspace at the next start.
bool whileLeaving(bool exiting) {
    return state().ExitingProgram && !exiting;
}

} // namespace

bool frmMain::SaveWorkspace(bool temp, bool Exiting) {
    ProgramState &s = state();
    if (s.ExitWithoutSaving || deferredWhileLoading(temp) || whileLeaving(Exiting))
        return true;
    const bool hidden = Exiting && !isVisible();
    if (hidden)
        show();
    return saveFiles(temp, hidden, Exiting);
}

bool frmMain::SaveContainers(bool temp) {
    if (state().ExitWithoutSaving || deferredWhileLoading(temp) || whileLeaving(false))
        return true;
    return saveFiles(temp, false, false);
}

// A snapshot is written while the workspace goes on: true once it is handed over, and what it
// comes to is told when the writer has written it (or failed). A full save is written here.
bool frmMain::saveFiles(bool temp, bool hidden, bool exiting) {
    ProgramState &s = state();
    SavedFiles &saved = Persistence::savedFiles();
    const uint64_t serial = saved.begin(programClock().now());
    s.LastSaveError.clear();
    if (!s.SavingRefusedBy.isEmpty())
        return saved.tell(serial, failed(s.SavingRefusedBy), temp);
    if (!s.PortableMode && !QDir().mkpath(s.DataFolder))
        return saved.tell(
            serial,
            failed(QStringLiteral("Cannot create: ") + QDir::toNativeSeparators(s.DataFolder)),
            temp);
    WorkspaceFiles files;
    files.settings = settingsFileBytes(hidden, exiting);
    files.containers = containerFileBytes();
    files.deletedContainers = s.ContainersDeleted;
    DataFolderFiles disk = Persistence::dataFolderFiles();
    if (temp) {
        saved.writer.write(disk, files, serial);
        if (saved.awaitSnapshots)
            return saved.tell(serial, Persistence::waitForSnapshot(), temp);
        return true;
    }
    // The snapshots handed over come first; the full save replaces the set they left.
    saved.writer.finish();
    // Nothing changed since the last full save: every write would wait for the disk (at exit
    // above all) and leave the same files behind.
    const bool written =
        disk.realFilesHold(files) ||
        (disk.writeSnapshot(files, saved.writer.inPlace()) && disk.replaceRealFiles(files));
    saved.writer.forget();
    if (!written)
        return saved.tell(serial, failed(disk.error()), temp);
    s.ContainersDeleted = 0; // the real files hold none of them any more
    s.ContainersInFiles = {saved.containersWritten.begin(), saved.containersWritten.end()};
    return saved.tell(serial, true, temp);
}

void frmMain::KillContainers(const QString &pattern) {
    // A snapshot being written would bring back what is deleted here.
    SnapshotWriter &writer = Persistence::savedFiles().writer;
    writer.finish();
    writer.forget();
    const QDir folder(state().DataFolder + QStringLiteral("/Containers"));
    for (const QString &name : folder.entryList({pattern}, QDir::Files))
        QFile::remove(folder.filePath(name));
}

void frmMain::mnuSave_Click() {
    if (!SaveWorkspace(false, false)) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("The workspace could not be saved.\r\n\r\n") + state().LastSaveError, 48,
            QStringLiteral("Error"));
        return;
    }
    // The caption stays while the effect plays: together they are the sign that it is done.
    lblCaption->setText(QStringLiteral("Workspace Saved"));
    lblCaption->repaint();
    playSaveEffect(*this);
    ResetCaption();
}

bool frmMain::SaveAtExit() {
    if (SaveWorkspace(false, true))
        return true;
    // What reached the disk last (the last snapshot written, or a full save) comes back at the
    // next start; what was changed after it does not.
    const QString since = lastSavedMoment();
    if (!SessionEnding) {
        const int answer = msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("The workspace could not be saved.\r\n\r\n") + state().LastSaveError +
                QStringLiteral("\r\n\r\nWhat you changed after ") + since +
                QStringLiteral(" could not be saved: it is lost if you quit now. Quit anyway?"),
            52 + 256, QStringLiteral("Error"));
        // The session may end while the question waits: it ends the question too.
        if (!SessionEnding)
            return answer == msgboxmodule::Answer::Yes;
    }
    // The session ends whatever the answer would be; the user heard of the failing snapshots
    // when they failed.
    qWarning("The workspace could not be saved (%s): what was changed after %s is lost.",
             qPrintable(state().LastSaveError), qPrintable(since));
    return true;
}

#pragma once
// The files of the data folder and the crash-safe ways they change. A set of files (the
// settings file and one file per container) is only ever replaced whole:
// - every file is written under a temporary name, flushed to disk and renamed over its
//   target, so no file is ever seen truncated;
// - a snapshot set is first written completely into a staging folder; then a journal, written
//   the same way, lists the renames and removals that put it in place. The journal's arrival
//   is the moment the new set counts; until then the old set stands untouched;
// - every journal step can be repeated, so a start after a crash finishes an interrupted
//   switch or promotion before anything is read, and a failed step keeps the journal (and
//   with it every snapshot) for the next try.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The bytes of one complete workspace.
struct WorkspaceFiles {
    QByteArray settings;
    std::vector<QByteArray> containers; // bottom first: file 0, 1, ...
    // Containers deleted since the real files were last written: a snapshot set that holds
    // fewer containers than the real files is whole only by this record of why.
    int deletedContainers = 0;
};

// How promotion tells a snapshot that a crash cut short (the file formats know), and where a
// set holding one goes instead of over the last full save.
struct SnapshotCheck {
    std::function<bool(const QByteArray &)> settingsCut, containerCut;
    QString asideFolder = QStringLiteral("Incomplete snapshots"); // relative; made unique
};

class DataFolderFiles {
public:
    // `beforeStep` runs before every file operation (a test can stop the process there).
    explicit DataFolderFiles(QString folder, std::function<void()> beforeStep = {});

    QString settingsFile() const;
    QString settingsSnapshot() const;
    QString containersFolder() const;
    QString containerFile(int n) const;
    QString containerSnapshot(int n) const;

    // Finishes a switch or promotion that a crash interrupted, and throws away a staging
    // folder that never became complete.
    bool finishInterrupted();
    // "Tavendrel.REC" and "Containers/<n>.REC" afterwards hold exactly `files`. With `inPlace`,
    // what the set on disk holds (as the last snapshot of this program left it), a file that
    // holds its bytes already stays, one held under another number is linked into the new set,
    // and only the others are written.
    bool writeSnapshot(const WorkspaceFiles &files, const WorkspaceFiles *inPlace = nullptr);
    // After writeSnapshot with the same files: "Tavendrel.ini" and "Containers/<n>.con" hold
    // them, no other container file and no snapshot is left. A file that holds its bytes
    // already is not written again.
    bool replaceRealFiles(const WorkspaceFiles &files);
    // True when the real files hold exactly `files` already and no snapshot, journal or
    // staging folder is left: a full save of them has nothing to change on disk.
    bool realFilesHold(const WorkspaceFiles &files) const;
    // At start: a snapshot set left by a crash takes the place of the real files. A set that
    // holds a snapshot cut short, or fewer containers than the container files that loading
    // reads without a record of their deletion, is less than the workspace: the real files
    // stay, and the whole set is moved into `check.asideFolder` (nothing reads it; nothing is
    // deleted).
    bool promoteSnapshots(const SnapshotCheck &check = {});
    // Where the last promotion moved a set (relative); empty when it moved none.
    QString setAside() const { return asideUsed; }
    // Why it did: a file of the set was cut short, or the set left out containers.
    enum class Incomplete { Cut, MissingContainers };
    Incomplete setAsideBecause() const { return asideWhy; }
    // For a set that left out containers: how many it held, and how many the files hold.
    int setAsideHeld() const { return asideHeld; }
    int setAsideSaved() const { return asideSaved; }
    // The container files that loading reads: 0.con, 1.con, ... up to the first one missing.
    int containersLoaded() const;
    // The snapshot set and its record of deletions are removed (the last full save stands).
    bool discardSnapshots();
    // The record of deleted containers that a snapshot set carries beside it.
    QString deletionRecord() const;

    // The whole file, or nothing when it cannot be read (or is beyond any real workspace).
    static std::optional<QByteArray> readWhole(const QString &path);
    static constexpr qint64 LargestFile = 256LL * 1024 * 1024;

    // Off: nothing waits for the disk (for tests that only look at the files).
    void setSyncToDisk(bool on) { syncToDisk = on; }

    // Why the last operation failed.
    QString error() const { return lastError; }

private:
    struct Step {
        bool rename = false;
        QString source; // relative to the data folder
        QString target; // the removed file for a removal
    };

    bool writeAtomically(const QString &path, const QByteArray &bytes);
    // writeSnapshot's work once nothing is left of an earlier one.
    bool stageAndSwitch(const WorkspaceFiles &files, const WorkspaceFiles *inPlace);
    // Puts `bytes` at `staged`: linked from the snapshot in place or from `realFile` when one
    // holds them, else written.
    bool stage(const QString &staged, const QByteArray &bytes, const WorkspaceFiles *inPlace,
               const QString &realFile);
    bool linkFromRealFile(const QString &staged, const QByteArray &bytes, const QString &realFile);
    bool linkFromSet(const QString &staged, const QByteArray &bytes, const WorkspaceFiles &inPlace);
    bool commit(const std::vector<Step> &steps);
    bool apply(const std::vector<Step> &steps);
    std::optional<std::vector<Step>> readJournal();
    void removeLeftovers();
    // The container files or snapshots ("con" or "REC") present, by number; names that are
    // no number come last in `others`.
    std::vector<int> numbered(const QString &extension, QStringList *others = nullptr) const;
    void removalsOf(const QString &extension, int keepBelow, std::vector<Step> &steps) const;
    bool setCut(const SnapshotCheck &check, const std::vector<int> &snapshots) const;
    bool dropsContainers(const std::vector<int> &snapshots);
    int recordedDeletions() const;
    bool stageDeletionRecord(const WorkspaceFiles &files, std::vector<Step> &steps);
    bool moveAside(const QString &aside, const QStringList &foreign);
    bool fail(const QString &what, const QString &path, const QString &why = {});
    void step() const;
    QString abs(const QString &relative) const;

    QString folder;
    std::function<void()> beforeStep;
    void syncFolder(const QString &path) const;

    QString lastError;
    QString asideUsed;
    Incomplete asideWhy = Incomplete::Cut;
    int asideHeld = 0, asideSaved = 0;
    bool syncToDisk = true;
};

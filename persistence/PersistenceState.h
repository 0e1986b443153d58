#pragma once
// Program-wide state of workspace persistence: what the last save reported, whether saving
// may replace the files at all, and what was read but could not be made into part of the
// running workspace: it is kept as read and written back, so no save holds less than the
// files it replaces.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

// The item records kept (persistence/KeptItems.h), destroyed where they are known whole.
struct KeptItemRecords;
struct DestroyKeptItems {
    void operator()(KeptItemRecords *kept) const;
};

struct PersistenceState {
    QString LastSaveError;     // why the last save failed; empty after a good one
    QDateTime LastSavedAt;     // when the workspace that the disk holds now was taken
    QString SavingRefusedBy;   // a file that exists but could not be read, or a promotion left
                               // unfinished: no save may replace the files until the next start
    int FileSteps = 0;         // file operations so far (the fault-injection hook counts them)
    QString SetAsideSnapshots; // where this start moved a snapshot set cut short; told once
    bool SetAsideMissedContainers = false;   // that set left out containers (else it was cut)
    int SetAsideHeld = 0, SetAsideSaved = 0; // the containers that set held, and the files'
    // Containers of the real files deleted since the last full save (or the start): recorded
    // with each snapshot, so that a set holding fewer containers than the files is known to be
    // whole.
    int ContainersDeleted = 0;
    // The slots of the containers that the real files hold: read from them at the start, or
    // written by the last full save. Only their deletion counts in `ContainersDeleted`.
    std::set<int16_t> ContainersInFiles;
    bool SavingFailureTold = false; // the user knows saving fails; told again when it works

    // Items of the workspace and of containers that no creator took (keptItems()).
    std::unique_ptr<KeptItemRecords, DestroyKeptItems> KeptItems;
    // Container files that made no container, written back as they were, bottom first.
    std::vector<QByteArray> KeptContainerFiles;
};

#pragma once
// What the saves of the workspace keep from one to the next, held by the workspace window:
// each file's bytes as they were last serialised, and the writer that puts the snapshots on
// disk while the workspace goes on.
#include "persistence/SerialisedFiles.h"
#include "persistence/SnapshotWriter.h"

#include <QDateTime>
#include <QObject>
#include <cstdint>
#include <map>

class SavedFiles : public QObject {
    Q_OBJECT
public:
    explicit SavedFiles(QObject *workspace);

    // A new save begins, taking the workspace as it is `now`; its serial.
    uint64_t begin(const QDateTime &now);
    // What came of save `serial`: the user hears of it (a failure, or saving working again)
    // unless a later save's outcome was heard of already. Gives `saved` back.
    bool tell(uint64_t serial, bool saved, bool temp);

    SerialisedFiles serialised;
    SnapshotWriter writer; // after `serialised`: its thread ends first
    // While the test seams answer for the user, an edit's snapshot is on disk when the edit
    // returns, so that a test finds it there; one that looks at the handing over turns it off.
    bool awaitSnapshots;
    // An edit asked for a snapshot while the workspace loaded: it is written when loading ends.
    bool snapshotAfterLoading = false;
    // The containers that the last save collected, bottom first.
    std::vector<int16_t> containersWritten;

private:
    uint64_t begun = 0;                  // the serial of the last save begun
    uint64_t told = 0;                   // the serial of the last save whose outcome was told
    std::map<uint64_t, QDateTime> taken; // when the saves not yet told took the workspace
};

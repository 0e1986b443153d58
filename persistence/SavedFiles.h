#pragma once
// What the saves of the workspace keep from one to the next, held by the workspace window:
// each file's bytes as they were last serialised, and the writer that puts the snapshots on
// disk while the workspace goes on.
#include "persistence/SerialisedFiles.h"
#include "persistence/SnapshotWriter.h"

#include <QObject>

class SavedFiles : public QObject {
    Q_OBJECT
public:
    explicit SavedFiles(QObject *workspace);

    SerialisedFiles serialised;
    SnapshotWriter writer; // after `serialised`: its thread ends first
    // While the test seams answer for the user, an edit's snapshot is on disk when the edit
    // returns, so that a test finds it there; one that looks at the handing over turns it off.
    bool awaitSnapshots;
    // An edit asked for a snapshot while the workspace loaded: it is written when loading ends.
    bool snapshotAfterLoading = false;
    // The containers that the last save collected, bottom first.
    std::vector<int16_t> containersWritten;
};

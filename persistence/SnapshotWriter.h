#pragma once
// Writes the snapshot sets that edits hand over on a thread of its own, one at a time and in
// the order they came: the edit only serialises the workspace and goes on. A set handed over
// while another is being written replaces any set still waiting (the newest workspace is the
// one that counts). The writer knows what the set on disk holds after each snapshot it wrote,
// so that the next one writes only the files that changed.
#include "persistence/DataFolderFiles.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class SnapshotWriter {
public:
    // What came of a set handed over: written or not (and why), with the serial it was
    // handed over with.
    struct Outcome {
        bool written = false;
        QString error;
        uint64_t serial = 0;
    };
    // `written` runs on the writer's thread once each set is on disk or has failed.
    explicit SnapshotWriter(std::function<void(const Outcome &)> written = {});
    // Writes what was handed over, then ends the thread.
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter &) = delete;
    SnapshotWriter &operator=(const SnapshotWriter &) = delete;

    // Hands a complete workspace over, to be written as the snapshot set through `disk`.
    void write(const DataFolderFiles &disk, const WorkspaceFiles &files, uint64_t serial = 0);
    // Waits until every set handed over is on disk; false when the last one failed (error()).
    bool finish();
    QString error() const;
    // What the snapshot set on disk holds, when this writer knows it; only while finished.
    const WorkspaceFiles *inPlace() const;
    // The snapshot set on disk was changed by someone else (a full save, a deletion): the next
    // snapshot writes every file. Only while finished.
    void forget();

private:
    struct Job {
        DataFolderFiles disk;
        WorkspaceFiles files;
        uint64_t serial = 0;
    };
    void run();
    void writeOne(Job &job);

    mutable std::mutex lock;
    std::condition_variable changed;
    std::optional<Job> next;
    bool writing = false;
    bool stopping = false;
    bool lastWritten = true;
    QString lastError;
    std::optional<WorkspaceFiles> onDisk;
    const std::function<void(const Outcome &)> reportWritten;
    std::thread thread; // last: it starts once everything it uses is there
};

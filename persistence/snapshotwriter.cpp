/*
 * Writes snapshots on a thread of its own. write() puts a job into a single slot, replacing one
 * not yet begun, run() takes it out and writes it with the lock released, and finish() waits until
 * the slot is empty and no write is under way.
 */
#include "persistence/SnapshotWriter.h"

SnapshotWriter::SnapshotWriter(std::function<void(const Outcome &)> written)
    : reportWritten(std::move(written)), thread([this] { run(); }) {}

// A job still waiting is written before the thread ends, so this can take as long as a write.
SnapshotWriter::~SnapshotWriter() {
    {
        std::lock_guard<std::mutex> held(lock);
        stopping = true;
    }
    changed.notify_all();
    thread.join();
}

void SnapshotWriter::write(const DataFolderFiles &disk, const WorkspaceFiles &files,
                           uint64_t serial) {
    {
        std::lock_guard<std::mutex> held(lock);
        next = Job{disk, files, serial};
    }
    changed.notify_all();
}

bool SnapshotWriter::finish() {
    std::unique_lock<std::mutex> held(lock);
    changed.wait(held, [this] { return !next && !writing; });
    return lastWritten;
}

QString SnapshotWriter::error() const {
    std::lock_guard<std::mutex> held(lock);
    return lastError;
}

// The pointer outlives the lock: use it only after finish(), and before the next write() or
// forget().
const WorkspaceFiles *SnapshotWriter::inPlace() const {
    std::lock_guard<std::mutex> held(lock);
    return onDisk ? &*onDisk : nullptr;
}

void SnapshotWriter::forget() {
    std::lock_guard<std::mutex> held(lock);
    onDisk.reset();
}

void SnapshotWriter::run() {
    std::unique_lock<std::mutex> held(lock);
    for (;;) {
        changed.wait(held, [this] { return next || stopping; });
        if (!next)
            return; // stopping, and nothing left to write
        Job job = std::move(*next);
        next.reset();
        // Set under the same lock that empties the slot, or finish() could return between the two.
        writing = true;
        held.unlock();
        writeOne(job);
        held.lock();
        writing = false;
        changed.notify_all();
    }
}

// Only this thread changes `onDisk` while it writes; the others read it once it is finished.
void SnapshotWriter::writeOne(Job &job) {
    const bool written = job.disk.writeSnapshot(job.files, onDisk ? &*onDisk : nullptr);
    Outcome outcome{written, written ? QString() : job.disk.error(), job.serial};
    {
        std::lock_guard<std::mutex> held(lock);
        lastWritten = written;
        lastError = outcome.error;
        // After a failure the set on disk is whatever the failed step left: written whole
        // again.
        if (written)
            onDisk = std::move(job.files);
        else
            onDisk.reset();
    }
    // Runs on the writer thread while `writing` is still set: calling finish() from here would
    // wait forever.
    if (reportWritten)
        reportWritten(outcome);
}

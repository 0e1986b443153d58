// Feed downloads in turn: a few at a time, the others waiting, so that a refresh of many
// feeds neither opens every connection at once nor waits for one feed before the next.
#include "core/ProgramState.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace {

void updateDownloading(FeedState &s) {
    s.RSSDownloading = s.RunningDownloads > 0 || !s.WaitingDownloads.empty();
}

void pump() {
    FeedState &s = state();
    while (s.RunningDownloads < s.MaxRunningDownloads && !s.WaitingDownloads.empty()) {
        FeedDownload next = std::move(s.WaitingDownloads.front());
        s.WaitingDownloads.pop_front();
        clsReader *reader = MainModule::Reader(next.reader);
        if (!reader) {
            if (next.done)
                next.done();
            continue;
        }
        ++s.RunningDownloads;
        if (next.started)
            next.started();
        reader->Refresh([done = std::move(next.done)] {
            FeedState &now = state();
            --now.RunningDownloads;
            updateDownloading(now);
            if (done)
                done();
            pump();
        });
    }
    updateDownloading(s);
}

} // namespace

namespace FeedDownloads {

bool Pending(int16_t r) {
    const FeedState &s = state();
    if (const clsReader *reader = MainModule::Reader(r); reader && reader->Downloading())
        return true;
    return std::any_of(s.WaitingDownloads.begin(), s.WaitingDownloads.end(),
                       [r](const FeedDownload &d) { return d.reader == r; });
}

void Start(int16_t r, std::function<void()> started, std::function<void()> done) {
    state().WaitingDownloads.push_back({r, std::move(started), std::move(done)});
    pump();
}

void Stop(int16_t r) {
    FeedState &s = state();
    auto &waiting = s.WaitingDownloads;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (it->reader != r) {
            ++it;
            continue;
        }
        if (it->done)
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(it->done));
        it = waiting.erase(it);
    }
    updateDownloading(s);
    // The one under way ends through its reader, which hands its turn to the next.
    if (clsReader *reader = MainModule::Reader(r))
        reader->Abandon();
}

} // namespace FeedDownloads

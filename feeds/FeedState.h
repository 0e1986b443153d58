#pragma once
// Program-wide state of the news feeds: the docked feed containers' readers, the downloads
// waiting and under way, the refresh commands under way, and the limits of the requests.
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class clsReader;

// A feed download asked for: reader r's GetFeed, with what runs when it starts and ends.
struct FeedDownload {
    int16_t reader = 0;
    std::function<void()> started;
    std::function<void()> done;
};

struct FeedState {
    FeedState();
    ~FeedState();
    FeedState(const FeedState &) = delete;
    FeedState &operator=(const FeedState &) = delete;

    int16_t HighlightedHeadline = -1;
    // The web view of the article viewer and the search cannot be made (tests make it so).
    bool NoBrowserComponent = false;

    // One reader per feed container made in this run, by its RSSListIndex; never reused.
    std::vector<std::unique_ptr<clsReader>> Readers;
    int16_t ReaderCount = 0;
    bool RSSDownloading = false; // while any feed download waits or runs

    // Feed downloads run a few at a time; the others wait their turn.
    std::deque<FeedDownload> WaitingDownloads;
    int RunningDownloads = 0;
    int MaxRunningDownloads = 4;

    // The feed marks drawn over the shrink icons, by file, decoded once: the mark is drawn at
    // every fill of every feed container.
    QHash<QString, QPixmap> FeedMarks;

    // The refresh commands under way.
    int RefreshesUnderWay = 0;

    // Limits of the requests (tests shorten them).
    int FeedTimeoutMs = 200000;
    qint64 FeedMaxBytes = 8 * 1024 * 1024;
    int SiteIconTimeoutMs = 10000;
    qint64 SiteIconMaxBytes = 256 * 1024;
    std::function<bool()> NetworkReachable; // empty: the system's own answer
};

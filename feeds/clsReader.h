#pragma once
// One news feed: its address, the headlines of its downloads and its channel title. It
// downloads its feed and reads RSS 2.0, RSS 1.0 and Atom documents; it never shows anything:
// an empty NewsFeed after GetFeed is how its callers learn that the download or the reading
// failed. GetFeed only appends; Refresh replaces the headlines once the download is over.
#include "feeds/FeedDocument.h"
#include "feeds/clsHeadLine.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class HttpTransfer;
class QObject;
struct HttpReply;

class clsReader {
public:
    clsReader();
    ~clsReader();
    clsReader(const clsReader &) = delete;
    clsReader &operator=(const clsReader &) = delete;

    QString FeedURL;    // "" when created
    QString LastUpdate; // the local date and time of the last fill, written by its container

    // In document order; item i of the forms' 1-based collection is NewsFeed()[i - 1].
    const std::vector<clsHeadLine> &NewsFeed() const { return items; }
    int32_t Count() const { return static_cast<int32_t>(items.size()); }
    QString ChannelTitle() const { return channelTitle; }

    // False only when the system reports no network at all.
    static bool IsOnline();
    // Downloads FeedURL and appends its items. It returns at once; `done` runs from the event
    // loop when the download and the reading are over, also when nothing was requested. When
    // the reader goes first, nothing runs.
    void GetFeed(std::function<void()> done);
    // Downloads FeedURL again. The headlines held stay until the download is over, so that
    // the lines on screen still open meanwhile; then they give way to what it brought (none
    // when it failed), and `done` runs as for GetFeed.
    void Refresh(std::function<void()> done);
    bool Downloading() const;
    // Ends every download under way at once, as a download that failed: its request is dropped
    // and its `done` runs from the event loop.
    void Abandon();
    // Why the last download brought no headlines: nothing was asked or no answer came (offline,
    // refused, cut off), no whole answer within the feed's time limit, an answer other than
    // 200, an answer that is no feed, or a feed without headlines.
    enum class Failure { None, NoAnswer, TimedOut, Status, NotAFeed, NoHeadlines };
    Failure LastFailure() const { return failure; }
    // The HTTP status of the last answer; 0 when none came.
    int LastStatus() const { return status; }
    bool TimedOut() const { return failure == Failure::TimedOut; }
    // The collection becomes a new empty one.
    void Clear();
    // Appends what a document read, and takes its channel title when it has one.
    void ParseFeed(const FeedDocument &document);

private:
    void AddHeadLine(const QString &strHeadLine, const QString &strNewDescription,
                     const QString &strNewLink);
    // What an answer of the server brought: its headlines, or why there are none.
    void take(const HttpReply &reply);
    void later(std::function<void()> done);
    // Download `id` is over: its `done` runs, once, however it ended.
    void finish(int id);

    std::vector<clsHeadLine> items;
    std::optional<std::vector<clsHeadLine>> incoming; // what a refresh has read so far
    QString channelTitle;
    std::map<int, std::function<void()>> underWay; // each download's `done`, by its number
    int lastDownload = 0;                          // the number the last download took
    Failure failure = Failure::None;               // of the last download
    int status = 0;                                // of the last answer
    std::unique_ptr<QObject> context;              // owns the downloads and the queued answers
};

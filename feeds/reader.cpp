// The feed reader's download: one request with the feed's limits; a reply that is not
// well-formed XML gets one more plain request of the address, which must come within a second.
#include "feeds/clsReader.h"

#include "core/ProgramState.h"
#include "platform/http.h"

#include <QObject>
#include <QTimer>

clsReader::clsReader() : context(std::make_unique<QObject>()) {}

clsReader::~clsReader() = default;

bool clsReader::IsOnline() {
    const FeedState &s = state();
    return s.NetworkReachable ? s.NetworkReachable() : Http::isOnline();
}

void clsReader::GetFeed(std::function<void()> whenDone) {
    const int id = ++lastDownload;
    underWay.emplace(id, std::move(whenDone));
    timedOut = false;
    auto done = [this, id] {
        finish(id);
    };
    const QUrl address(FeedURL);
    // This machine's own addresses answer without any network.
    if ((!Http::isLoopback(address) && !IsOnline()) || FeedURL.isEmpty()) {
        later(std::move(done));
        return;
    }
    const FeedState &s = state();
    HttpRequest r;
    r.url = FeedURL;
    r.headers.append(qMakePair(QByteArray("Content-type"), QByteArray("text/html")));
    r.timeoutMs = s.FeedTimeoutMs;
    r.maxBytes = s.FeedMaxBytes;
    HttpTransfer::start(
        r,
        [this, done](const HttpReply &reply) {
            if (reply.status != 200 || !reply.error.isEmpty()) {
                timedOut = reply.timedOut;
                done();
                return;
            }
            const FeedDocument document = ReadFeedDocument(reply.body);
            if (!document.WellFormed) {
                fallback(done);
                return;
            }
            ParseFeed(document);
            done();
        },
        context.get());
}

void clsReader::fallback(std::function<void()> done) {
    const FeedState &s = state();
    HttpRequest r;
    r.url = FeedURL;
    r.timeoutMs = s.FeedFallbackWaitMs;
    r.maxBytes = s.FeedMaxBytes;
    HttpTransfer::start(
        r,
        [this, done = std::move(done)](const HttpReply &reply) {
            if (reply.status == 200 && reply.error.isEmpty()) {
                const FeedDocument document = ReadFeedDocument(reply.body);
                if (document.WellFormed)
                    ParseFeed(document);
            }
            done();
        },
        context.get());
}

void clsReader::later(std::function<void()> done) {
    QTimer::singleShot(0, context.get(), std::move(done));
}

void clsReader::Refresh(std::function<void()> whenDone) {
    if (!incoming)
        incoming.emplace();
    GetFeed([this, whenDone = std::move(whenDone)] {
        // Two refreshes at once: the later to end brings what both read.
        if (incoming && !Downloading()) {
            items = std::move(*incoming);
            incoming.reset();
        }
        if (whenDone)
            whenDone();
    });
}

bool clsReader::Downloading() const {
    return !underWay.empty();
}

void clsReader::finish(int id) {
    const auto it = underWay.find(id);
    if (it == underWay.end())
        return; // abandoned, and told so already
    const std::function<void()> whenDone = std::move(it->second);
    underWay.erase(it);
    if (whenDone)
        whenDone();
}

void clsReader::Abandon() {
    if (underWay.empty())
        return;
    // The requests and the answers queued for them go with their owner; not at once, for an
    // answer may be running from it. One that still comes meanwhile finds its download over.
    context.release()->deleteLater();
    context = std::make_unique<QObject>();
    for (const auto &download : underWay)
        later([this, id = download.first] { finish(id); });
}

void clsReader::Clear() {
    items = {};
}

void clsReader::ParseFeed(const FeedDocument &document) {
    if (document.ChannelTitle)
        channelTitle = *document.ChannelTitle;
    std::vector<clsHeadLine> &into = incoming ? *incoming : items;
    into.reserve(into.size() + document.Items.size());
    for (const clsHeadLine &h : document.Items)
        AddHeadLine(h.HeadLine, h.Description, h.ArticleLink);
}

void clsReader::AddHeadLine(const QString &strHeadLine, const QString &strNewDescription,
                            const QString &strNewLink) {
    (incoming ? *incoming : items)
        .push_back(clsHeadLine{strHeadLine, strNewDescription, strNewLink});
}

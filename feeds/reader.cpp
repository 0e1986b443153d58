// The feed reader's download: one request with the feed's limits, its answer read as a feed
// document, and what it brought or why it brought nothing.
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
    failure = Failure::NoAnswer;
    status = 0;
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
            take(reply);
            done();
        },
        context.get());
}

// The reply's bytes are read as the document they are, in the encoding the document declares:
// a document loaded from the address once more would be the same bytes read the same way, so
// a reply that is not well-formed is no feed, and the server is not asked again.
void clsReader::take(const HttpReply &reply) {
    status = reply.status;
    if (reply.timedOut) {
        failure = Failure::TimedOut;
        return;
    }
    if (reply.status != 200) {
        failure = reply.status == 0 ? Failure::NoAnswer : Failure::Status;
        return;
    }
    if (!reply.error.isEmpty()) { // cut off on the way
        failure = Failure::NoAnswer;
        return;
    }
    const FeedDocument document = ReadFeedDocument(reply.body);
    if (!document.WellFormed) {
        failure = Failure::NotAFeed;
        return;
    }
    ParseFeed(document);
    if (!document.Items.empty())
        failure = Failure::None;
    else if (document.Root == u"rss" || document.Root == u"RDF" || document.Root == u"feed")
        failure = Failure::NoHeadlines;
    else
        failure = Failure::NotAFeed;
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

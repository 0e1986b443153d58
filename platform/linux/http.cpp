/*
 * Carries an HTTP request through to a single answer. begin sends it, onRedirect rewrites the
 * request and calls begin again for the next hop, and onFinished or fail hands the outcome to
 * answer, which queues the callback together with the transfer's deletion. The answered flag keeps
 * a later signal or timeout from answering twice. Http::get and Http::post block on a local event
 * loop until the transfer answers.
 */
#include "platform/http.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// The system's proxy for each request's own address; the loopback goes direct.
class AddressProxy : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override {
        QUrl url = query.url();
        // A query made for a plain socket carries a peer name but no URL host, and isLoopback
        // looks only at the host.
        if (url.host().isEmpty())
            url.setHost(query.peerHostName());
        if (Http::isLoopback(url))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

} // namespace

// The returned pointer turns null once the transfer is gone. Deleting the transfer before its
// answer is delivered cancels it, and the callback is then not called.
QPointer<HttpTransfer> HttpTransfer::start(const HttpRequest &request, Done done, QObject *parent) {
    auto *transfer = new HttpTransfer(request, std::move(done), parent);
    transfer->begin();
    return transfer;
}

HttpTransfer::HttpTransfer(const HttpRequest &r, Done d, QObject *parent)
    : QObject(parent), request(r), done(std::move(d)) {}

HttpTransfer::~HttpTransfer() {
    if (reply) {
        // abort emits finished at once, which would run onFinished in the middle of the
        // destruction.
        reply->disconnect(this);
        reply->abort();
    }
}

// Sends the request to its address. Redirects are followed here, each one checked, rather
// than by the network layer: a hop of any kind counts, and none leaves http and https or goes
// from https to http.
void HttpTransfer::begin() {
    const QUrl url(request.url);
    if (!url.isValid() || !Http::isWebAddress(url)) {
        fail(QStringLiteral("not an http or https address"));
        return;
    }
    // Made for the first hop and used again for the redirected ones.
    if (!manager) {
        manager = new QNetworkAccessManager(this);
        Http::applySystemProxy(*manager);
    }
    QNetworkRequest r(url);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : request.headers)
        r.setRawHeader(name, value);
    if (request.method == "GET")
        reply = manager->get(r);
    else if (request.method == "POST")
        reply = manager->post(r, request.body);
    else
        reply = manager->sendCustomRequest(r, request.method, request.body);
    connect(reply, &QNetworkReply::readyRead, this, &HttpTransfer::onData);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        // Refuses early, on the declared length. onData still counts the bytes, for replies that
        // declare none.
        if (length.isValid() && length.toLongLong() > request.maxBytes)
            fail(QStringLiteral("the reply is too large"));
    });
    connect(reply, &QNetworkReply::finished, this, &HttpTransfer::onFinished);
    if (!deadline) { // one limit for the whole transfer, its redirects included
        deadline = new QTimer(this);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this,
                [this] { fail(QStringLiteral("timed out"), true); });
        // With a timeoutMs of 10000 and a first hop that takes 4 seconds, the next hop has 6 left.
        deadline->start(request.timeoutMs);
    }
}

void HttpTransfer::onRedirect(const QUrl &to) {
    const bool downgrade =
        reply->url().scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https");
    // The count rises before the comparison: counting from 0 with maxRedirects at 5, the fifth hop
    // is followed and the sixth refused.
    if (++redirects > request.maxRedirects || !to.isValid() || !Http::isWebAddress(to) ||
        downgrade) {
        fail(QStringLiteral("redirect refused"));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A 303 turns any method into GET, a 301 or 302 only POST. After a 307 or 308 the same method
    // and body are sent again.
    if (status == 303 || (request.method == "POST" && (status == 301 || status == 302))) {
        request.method = "GET"; // as browsers do: the next address is fetched, not sent to
        request.body.clear();
    }
    // This runs inside the old reply's finished signal, so the reply may only be deleted later.
    reply->disconnect(this);
    reply->deleteLater();
    reply = nullptr;
    // What the redirect itself carried must not end up in the final body or count towards its
    // limit.
    body.clear();
    request.url = to.toString();
    begin();
}

void HttpTransfer::onData() {
    body += reply->readAll();
    if (body.size() > request.maxBytes)
        fail(QStringLiteral("the reply is too large"));
}

void HttpTransfer::onFinished() {
    if (answered)
        return;
    HttpReply out;
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (out.status >= 300 && out.status < 400 && location.isValid()) {
        onRedirect(reply->url().resolved(location.toUrl()));
        return;
    }
    body += reply->readAll();
    if (body.size() > request.maxBytes) {
        fail(QStringLiteral("the reply is too large"));
        return;
    }
    out.body = body;
    // A status such as 404 counts as an error here too, so the caller then gets status, body and
    // error text together.
    if (reply->error() != QNetworkReply::NoError)
        out.error = reply->errorString();
    answer(out);
}

void HttpTransfer::fail(const QString &why, bool timedOut) {
    if (answered)
        return;
    if (reply) {
        // Without the disconnect, abort would run onFinished on the spot, and its answer would
        // replace the reason given here.
        reply->disconnect(this);
        reply->abort();
    }
    HttpReply out;
    out.error = why;
    out.timedOut = timedOut;
    answer(out);
}

// The answer always comes from the event loop, never from inside the reply's own signal, so
// that the caller may do anything in it, deleting the transfer included.
void HttpTransfer::answer(const HttpReply &out) {
    answered = true;
    if (deadline)
        deadline->stop();
    QMetaObject::invokeMethod(
        this,
        [this, out] {
            // Moved to a local, and the deletion scheduled first, so that nothing here touches the
            // transfer after the callback, which may have deleted it.
            Done d = std::move(done);
            deleteLater();
            if (d)
                d(out);
        },
        Qt::QueuedConnection);
}

namespace {

HttpReply wait(const HttpRequest &request) {
    HttpReply out;
    QEventLoop loop;
    // The callback may write to these locals because the loop below keeps them alive until it has
    // run. Even an address refused at once is answered from the event loop, so quit cannot come
    // before exec and be lost.
    HttpTransfer::start(request, [&](const HttpReply &r) {
        out = r;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return out;
}

} // namespace

namespace Http {

void applySystemProxy(QNetworkAccessManager &manager) {
    // The manager takes ownership of the factory.
    manager.setProxyFactory(new AddressProxy);
}

bool isLoopback(const QUrl &url) {
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isWebAddress(const QUrl &url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// Doubt counts as online: only a definite Disconnected gives false, not a missing backend or an
// unknown state.
bool isOnline() {
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!loaded || !info)
        return true;
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

HttpReply get(const QString &url, int timeoutMs) {
    HttpRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    return wait(r);
}

HttpReply post(const QString &url, const QByteArray &body, const QString &contentType,
               int timeoutMs) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType.toUtf8()));
    r.timeoutMs = timeoutMs;
    return wait(r);
}

} // namespace Http

#include "platform/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

// The reply belongs to the manager, which goes with the call.
HttpReply wait(QNetworkReply *reply, int timeoutMs) {
    HttpReply out;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        out.error = QStringLiteral("timed out");
    } else {
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError)
            out.error = reply->errorString();
    }
    return out;
}

QNetworkRequest requestFor(const QString &url) {
    QNetworkRequest r{QUrl(url)};
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
    return r;
}

} // namespace

namespace Http {

void applySystemProxy(QNetworkAccessManager &manager) {
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(
        QNetworkProxyQuery(QUrl(QStringLiteral("http://localhost/"))));
    if (!proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy)
        manager.setProxy(proxies.first());
}

HttpReply get(const QString &url, int timeoutMs) {
    QNetworkAccessManager manager;
    applySystemProxy(manager);
    return wait(manager.get(requestFor(url)), timeoutMs);
}

HttpReply post(const QString &url, const QByteArray &body, const QString &contentType,
               int timeoutMs) {
    QNetworkAccessManager manager;
    applySystemProxy(manager);
    QNetworkRequest r = requestFor(url);
    r.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return wait(manager.post(r, body), timeoutMs);
}

} // namespace Http

#pragma once
// HTTP for the callers that wait for their answer: each call runs a local event loop until
// the reply is complete or the time is up.
#include <QByteArray>
#include <QString>

class QNetworkAccessManager;

struct HttpReply {
    int status = 0; // the HTTP status, 0 when no answer came
    QByteArray body;
    QString error; // empty on success
    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

namespace Http {

constexpr int DefaultTimeoutMs = 60000;

HttpReply get(const QString &url, int timeoutMs = DefaultTimeoutMs);
HttpReply post(const QString &url, const QByteArray &body, const QString &contentType,
               int timeoutMs = DefaultTimeoutMs);

// The proxy server that the system's settings name, when they name one, for every request of
// the manager.
void applySystemProxy(QNetworkAccessManager &manager);

} // namespace Http

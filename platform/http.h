#pragma once
// HTTP for every caller, through one kind of request: the system's proxy asked for the
// request's own address (the loopback is never proxied), a limit on the time of the whole
// request and on the size of its body, at most a few redirects and none from https to http,
// and only http and https addresses. A request runs on the event loop and answers once; the
// callers that wait for their answer run a local event loop until it comes.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

struct HttpReply {
    int status = 0; // the HTTP status, 0 when no answer came
    QByteArray body;
    QString error;         // empty on success
    bool timedOut = false; // the request's time ran out before the answer was whole
    bool ok() const { return error.isEmpty() && status >= 200 && status < 300; }
};

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;                    // sent with a POST
    int timeoutMs = 60000;              // from the start to the last byte of the body
    qint64 maxBytes = 64 * 1024 * 1024; // a longer body fails the request
    int maxRedirects = 5;
};

// One request under way. It answers once, through `done`, from the event loop (also when it
// was refused before anything was sent), and then deletes itself. Deleting it before it
// answered abandons the request: nothing answers.
class HttpTransfer : public QObject {
public:
    using Done = std::function<void(const HttpReply &)>;
    static QPointer<HttpTransfer> start(const HttpRequest &request, Done done,
                                        QObject *parent = nullptr);
    ~HttpTransfer() override;

private:
    HttpTransfer(const HttpRequest &request, Done done, QObject *parent);
    void begin();
    void onRedirect(const QUrl &to);
    void onData();
    void onFinished();
    void fail(const QString &why, bool timedOut = false);
    void answer(const HttpReply &reply);

    HttpRequest request;
    Done done;
    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *reply = nullptr;
    QTimer *deadline = nullptr;
    QByteArray body;
    int redirects = 0;
    bool answered = false;
};

namespace Http {

constexpr int DefaultTimeoutMs = 60000;

// Wait for the answer in a local event loop that takes no input.
HttpReply get(const QString &url, int timeoutMs = DefaultTimeoutMs);
HttpReply post(const QString &url, const QByteArray &body, const QString &contentType,
               int timeoutMs = DefaultTimeoutMs);

// Gives the manager the system's proxy for each request's own address, none for the loopback.
void applySystemProxy(QNetworkAccessManager &manager);

// An address of this machine itself (localhost, 127.0.0.0/8, ::1).
bool isLoopback(const QUrl &url);
// Only http and https are ever requested.
bool isWebAddress(const QUrl &url);
// False only when the system reports that it has no network at all; true when it cannot tell.
bool isOnline();

} // namespace Http

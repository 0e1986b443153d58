#pragma once
// A small HTTP server on 127.0.0.1 for network tests: each path answers with a chosen status,
// body and content type; every request is recorded. A route can also redirect (a Location
// header), trickle its body out a few bytes at a time, send a body that never ends, or never
// answer at all.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QTcpServer>
#include <QThread>
#include <atomic>
#include <memory>

struct HttpRoute {
    HttpRoute(int code = 200, QByteArray content = {}, QByteArray type = "text/plain")
        : status(code), body(std::move(content)), contentType(std::move(type)) {}
    int status;
    QByteArray body;
    QByteArray contentType;
    QByteArray location;       // sent as the Location header (a redirect's target)
    int trickleBytes = 0;      // > 0: the body goes out in pieces of this many bytes,
    int trickleIntervalMs = 0; // one piece every so many milliseconds
    bool endless = false;      // the body is sent again and again, without a length
    bool silent = false;       // the request is read and never answered
};
// Declared with the type, so that a test's data table can hold routes wherever it is written.
Q_DECLARE_METATYPE(HttpRoute)

struct HttpRequestSeen {
    QByteArray method;
    QByteArray path; // with its query
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // as sent, names in their own case
    QByteArray header(const QByteArray &name) const;
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer();
    ~HttpServer() override;
    QString url(const QString &path) const; // http://127.0.0.1:port/path
    void route(const QByteArray &path, const HttpRoute &answer);
    // What was asked so far (safe from any thread).
    QList<HttpRequestSeen> seen() const;
    // Replies whose body is still being sent (safe from any thread).
    int sending() const { return bodiesUnderWay.load(); }
    QList<HttpRequestSeen> requests; // the same as seen(), for tests on the server's thread

private:
    void serve(QTcpSocket *socket);
    void sendBody(QTcpSocket *socket, const HttpRoute &answer);
    QTcpServer server;
    QHash<QByteArray, HttpRoute> routes;
    mutable QMutex lock;
    std::atomic<int> bodiesUnderWay{0};
};

// The same server in a thread of its own, for tests that wait without running their event
// loop (the end-to-end tests, which sleep between looks at another process).
class HttpServerThread {
public:
    HttpServerThread();
    ~HttpServerThread();
    HttpServer &server() { return *instance; }

private:
    QThread thread;
    QObject *home; // lives in the thread: what runs there is invoked on it
    HttpServer *instance = nullptr;
};

#pragma once
// A small HTTP server on 127.0.0.1 for network tests: each path answers with a chosen status,
// body and content type; every request is recorded.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

struct HttpRoute {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain";
};

struct HttpRequestSeen {
    QByteArray method;
    QByteArray path; // with its query
    QByteArray body;
};

class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer();
    QString url(const QString &path) const; // http://127.0.0.1:port/path
    void route(const QByteArray &path, const HttpRoute &answer) { routes.insert(path, answer); }
    QList<HttpRequestSeen> requests;

private:
    void serve(QTcpSocket *socket);
    QTcpServer server;
    QHash<QByteArray, HttpRoute> routes;
};

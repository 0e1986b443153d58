/*
 * Answers one request per connection from a table of routes. Each arrival of data runs serve,
 * which gathers bytes in the socket's own properties until the request is whole, records it, looks
 * up its route and writes the head; sendBody then sends the body and closes. The lock guards
 * routes and requests, as tests may call in from another thread. HttpServerThread creates and
 * deletes the server inside its thread, whose event loop drives all of this.
 */
#include "HttpServer.h"

#include <QMutexLocker>
#include <QTcpSocket>
#include <QTimer>

QByteArray HttpRequestSeen::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.toLower() == name.toLower())
            return value;
    return {};
}

HttpServer::HttpServer() {
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

HttpServer::~HttpServer() {
    server.close();
    for (QTcpSocket *socket : server.findChildren<QTcpSocket *>()) {
        // Signals are cut first, so that abort() and the deletion call no handler of a server
        // being destroyed.
        socket->disconnect();
        socket->abort();
        delete socket;
    }
}

QString HttpServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
}

// A later answer for the same path replaces the earlier one. Lookup drops the query, so the path
// is given without one.
void HttpServer::route(const QByteArray &path, const HttpRoute &answer) {
    const QMutexLocker hold(&lock);
    routes.insert(path, answer);
}

QList<HttpRequestSeen> HttpServer::seen() const {
    const QMutexLocker hold(&lock);
    return requests;
}

void HttpServer::serve(QTcpSocket *socket) {
    if (socket->property("answered").toBool())
        return;
    QByteArray data = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", data);
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    qsizetype length = 0;
    HttpRequestSeen seenNow;
    for (const QByteArray &l : lines.mid(1)) {
        const qsizetype colon = l.indexOf(':');
        if (colon < 0)
            continue;
        seenNow.headers.append({l.left(colon).trimmed(), l.mid(colon + 1).trimmed()});
        if (l.toLower().startsWith("content-length:"))
            length = l.mid(15).trimmed().toLongLong();
    }
    // The body may arrive after the head: with headerEnd 80 and a length of 10, nothing is
    // answered before 94 bytes are there. Without a Content-Length the length stays 0.
    if (data.size() < headerEnd + 4 + length)
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    seenNow.method = first.value(0);
    seenNow.path = first.value(1);
    seenNow.body = data.mid(headerEnd + 4, length);
    HttpRoute answer(404, "not found");
    {
        // Held only to record the request and copy its route; the sending works on the copy,
        // without the lock.
        const QMutexLocker hold(&lock);
        requests.append(seenNow);
        answer = routes.value(seenNow.path.split('?').value(0), answer);
    }
    if (answer.silent)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                      " X\r\nContent-Type: " + answer.contentType + "\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    if (!answer.endless)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    socket->write(head + "Connection: close\r\n\r\n");
    sendBody(socket, answer);
}

// A body in one piece, or in pieces on a timer for as long as the client listens.
void HttpServer::sendBody(QTcpSocket *socket, const HttpRoute &answer) {
    if (answer.trickleBytes <= 0 && !answer.endless) {
        socket->write(answer.body);
        socket->disconnectFromHost();
        return;
    }
    ++bodiesUnderWay;
    // Counted down when the socket is destroyed, after the connection has closed, not when the
    // last piece is written.
    connect(socket, &QObject::destroyed, this, [this] { --bodiesUnderWay; });
    const qsizetype piece = answer.trickleBytes > 0 ? answer.trickleBytes : 64 * 1024;
    auto *pump = new QTimer(socket);
    pump->setInterval(answer.trickleBytes > 0 ? answer.trickleIntervalMs : 0);
    auto offset = std::make_shared<qsizetype>(0);
    connect(pump, &QTimer::timeout, socket, [socket, pump, answer, piece, offset] {
        if (socket->bytesToWrite() > 256 * 1024)
            return; // the client is slower than the pump
        // An empty body must end here even when endless, or the loop below would never fill a
        // piece.
        if (answer.body.isEmpty() || (!answer.endless && *offset >= answer.body.size())) {
            pump->stop();
            socket->disconnectFromHost();
            return;
        }
        QByteArray out;
        while (out.size() < piece) {
            if (*offset >= answer.body.size()) {
                if (!answer.endless)
                    break;
                *offset = 0;
            }
            // An endless body of 10 bytes in pieces of 4 gives 4, 4, then the last 2 and the first
            // 2 again.
            const qsizetype take = std::min(piece - out.size(), answer.body.size() - *offset);
            out += answer.body.mid(*offset, take);
            *offset += take;
        }
        socket->write(out);
    });
    pump->start();
}

HttpServerThread::HttpServerThread() : home(new QObject) {
    thread.start();
    home->moveToThread(&thread);
    // Blocks until the server exists, so instance is set once the constructor returns. Made in the
    // thread, its sockets and timers belong there.
    QMetaObject::invokeMethod(
        home, [this] { instance = new HttpServer; }, Qt::BlockingQueuedConnection);
}

HttpServerThread::~HttpServerThread() {
    // Must come before quit(): the blocking call needs the thread's event loop still running.
    QMetaObject::invokeMethod(
        home, [this] { delete instance; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    delete home;
}

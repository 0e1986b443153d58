#include "HttpServer.h"

#include <QTcpSocket>

HttpServer::HttpServer() {
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpServer::url(const QString &path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
}

void HttpServer::serve(QTcpSocket *socket) {
    QByteArray data = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", data);
    const qsizetype headerEnd = data.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = data.left(headerEnd).split('\n');
    qsizetype length = 0;
    for (const QByteArray &l : lines)
        if (l.toLower().startsWith("content-length:"))
            length = l.mid(15).trimmed().toLongLong();
    if (data.size() < headerEnd + 4 + length)
        return;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    HttpRequestSeen seen{first.value(0), first.value(1), data.mid(headerEnd + 4, length)};
    requests.append(seen);
    const QByteArray path = seen.path.split('?').value(0);
    const HttpRoute answer = routes.value(path, HttpRoute{404, "not found", "text/plain"});
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) +
                       " X\r\nContent-Type: " + answer.contentType +
                       "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                       "\r\nConnection: close\r\n\r\n" + answer.body;
    socket->write(reply);
    socket->disconnectFromHost();
}

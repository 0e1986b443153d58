/*
 * Runs a Python script as a child process and exchanges data with it three ways: its standard
 * output gives the address once, HTTP posts set its behaviour, and a log file with one JSON object
 * per line tells what it received. The constructor blocks until the address line comes or a wait
 * fails, and the other methods build on the address and log name set there.
 */
#include "support/LibraryServer.h"

#include "platform/http.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QUrl>

LibraryServer::LibraryServer(const QStringList &options) {
    // The process id and the object's address keep the logs of servers alive at the same time
    // apart.
    logFile = QDir::temp().filePath(QStringLiteral("library-log-%1-%2.jsonl")
                                        .arg(QCoreApplication::applicationPid())
                                        .arg(reinterpret_cast<quintptr>(this)));
    QFile::remove(logFile);
    const QString source = QStringLiteral(TAVENDREL_SOURCE_DIR);
    process.setProgram(QStringLiteral(TAVENDREL_PYTHON));
    process.setArguments(QStringList{source + QStringLiteral("/tests/library_server.py"),
                                     QStringLiteral("--port"), QStringLiteral("0"),
                                     QStringLiteral("--data"),
                                     source + QStringLiteral("/tests/data/library/library.json"),
                                     QStringLiteral("--log"), logFile} +
                         options);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(30000))
        return;
    // A read may bring only part of a line, so this waits on until a whole one is there; each wait
    // has its own 30 seconds.
    while (!process.canReadLine() && process.waitForReadyRead(30000)) {
    }
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    // "listening " is 10 characters long, so the rest is the address; with any other line base
    // stays empty and running() is false.
    if (line.startsWith(QLatin1String("listening ")))
        base = line.mid(10);
}

LibraryServer::~LibraryServer() {
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
    QFile::remove(logFile);
}

void LibraryServer::control(const QList<QPair<QString, QString>> &values) {
    QByteArrayList fields;
    for (const auto &[key, value] : values)
        fields.append(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
    Http::post(base + QStringLiteral("_control"), fields.join('&'),
               QStringLiteral("application/x-www-form-urlencoded"), 30000);
}

QList<QJsonObject> LibraryServer::requests() const {
    QList<QJsonObject> out;
    QFile file(logFile);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    // The empty piece after the last newline parses to an empty object and is skipped.
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (!o.isEmpty() &&
            !o.value(QStringLiteral("path")).toString().startsWith(QLatin1String("/_control")))
            out.append(o);
    }
    return out;
}

QByteArray LibraryServer::lastBody(const QString &path) const {
    const QList<QJsonObject> all = requests();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->value(QStringLiteral("path")).toString() == path)
            return it->value(QStringLiteral("body")).toString().toLatin1();
    return {};
}

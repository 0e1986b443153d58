#pragma once
// The stand-in library server (tests/library_server.py) as a child process for one test: it
// serves the library of tests/data/library/ on 127.0.0.1, logs every request, and takes
// faults and update replies through its control page.
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

class LibraryServer {
public:
    explicit LibraryServer(const QStringList &options = {});
    ~LibraryServer();
    LibraryServer(const LibraryServer &) = delete;
    LibraryServer &operator=(const LibraryServer &) = delete;

    QString address() const { return base; } // "http://127.0.0.1:PORT/"
    bool running() const { return !base.isEmpty(); }
    // Sets "fault", "times", "update-reply", "latest" or "beta" on the control page.
    void control(const QList<QPair<QString, QString>> &values);
    // The requests the program made (the control page's own left out), oldest first.
    QList<QJsonObject> requests() const;
    // The body of the last request to the page ("/listcontainers.php" ...).
    QByteArray lastBody(const QString &path) const;

private:
    QProcess process;
    QString base;
    QString logFile;
};

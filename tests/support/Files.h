#pragma once
// Small files for tests: plain files, executable scripts and the lines a script wrote.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testfiles {

// Writes the file, making its folder first when missing.
QString writeFile(const QString &path, const QByteArray &content);
// The whole file; "missing" when it cannot be read.
QByteArray readFile(const QString &path);
// A shell script with the given body, executable by its owner.
QString writeScript(const QString &path, const QString &body);
// A script that writes its working folder, then each argument, one a line, into `out`.
QString argumentRecorder(const QString &path, const QString &out);
// The non-empty lines of a text file; none when it cannot be read.
QStringList linesOf(const QString &path);
// Copies every file below `from` into `to`, folders and hidden files included.
bool copyTree(const QString &from, const QString &to);
// The contents of every file below `folder` whose name ends in `ending`, by its path relative
// to `folder`.
QMap<QString, QByteArray> filesEndingIn(const QString &folder, const QString &ending);

// A file that takes every byte its file system has left, until it is removed.
class Filler {
public:
    explicit Filler(const QString &path);
    ~Filler() { remove(); }
    Filler(const Filler &) = delete;
    Filler &operator=(const Filler &) = delete;
    bool full() const { return filled; }
    void remove();

private:
    QFile file;
    bool filled = false;
};

// Whether a child process of this program named `name` has not been reaped yet.
bool childRunning(const QString &name);

} // namespace testfiles

/*
 * Sets up and reads back the files a test works with, and looks through /proc for its child
 * processes. The script helpers build on writeFile, and filesEndingIn reads through readFile.
 * Failures come back as values, not exceptions; writeFile returns its path either way.
 */
#include "Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testfiles {

QString writeFile(const QString &path, const QByteArray &content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

QString writeScript(const QString &path, const QString &body) {
    writeFile(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString argumentRecorder(const QString &path, const QString &out) {
    // printf reuses its format for each argument: run in /tmp with a and b, the script writes the
    // lines /tmp, a and b. The path in out stands between single quotes, so it must hold none
    // itself.
    return writeScript(path, "printf '%s\\n' \"$PWD\" \"$@\" > '" + out + "'");
}

QStringList linesOf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

bool copyTree(const QString &from, const QString &to) {
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &e :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        // QFile::copy does not overwrite: a file already at the target ends the copy with false,
        // and what was copied before stays.
        if (e.isDir() ? !copyTree(e.filePath(), target) : !QFile::copy(e.filePath(), target))
            return false;
    }
    return true;
}

QMap<QString, QByteArray> filesEndingIn(const QString &folder, const QString &ending) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(ending))
            out[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return out;
}

Filler::Filler(const QString &path) : file(path) {
    // Unbuffered, so that each write reaches the file system at once and its result tells whether
    // there was room.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    // Smaller chunks fill the gap a larger one no longer fits in, down to single bytes.
    for (const qint64 chunk : {qint64(64 * 1024), qint64(4096), qint64(1)}) {
        const QByteArray bytes(chunk, 'x');
        while (file.write(bytes) == chunk) {
        }
        file.unsetError();
    }
    filled = true;
}

void Filler::remove() {
    file.close();
    file.remove();
}

bool childRunning(const QString &name) {
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks, so it is read up to its ")".
        const QString line = QString::fromUtf8(stat.readAll());
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        // For "42 (sh) S 7 ..." open is 3 and close 6: the text from 8 on splits into "S", "7" and
        // so on, so value(1) is the parent's id.
        const QStringList rest = line.mid(close + 2).split(' ');
        if (line.mid(open + 1, close - open - 1) == name && rest.value(1) == self)
            return true;
    }
    return false;
}

} // namespace testfiles

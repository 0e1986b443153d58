#include "Files.h"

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
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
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

} // namespace testfiles

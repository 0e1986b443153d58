#include "platform/linux/LinuxShell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

bool isAddress(const QString &file) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(//)?[^/]"));
    return scheme.match(file).hasMatch() && !file.startsWith(QLatin1Char('/'));
}

int openWithDesktop(const QString &target) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return ShellCode::NoAssociation;
    return QProcess::startDetached(opener, {target}) ? ShellCode::Success
                                                     : ShellCode::NoAssociation;
}

int missingCode(const QString &file) {
    return QFileInfo(file).absoluteDir().exists() ? ShellCode::FileNotFound
                                                  : ShellCode::PathNotFound;
}

} // namespace

int LinuxShell::execute(const ShellRequest &request) {
    const QString &file = request.file;
    if (file.isEmpty())
        return ShellCode::FileNotFound;
    if (isAddress(file))
        return openWithDesktop(file);
    const QFileInfo info(file);
    if (!info.exists())
        return missingCode(file);
    if (info.isDir())
        return openWithDesktop(file);
    if (info.isExecutable()) {
        if (!request.directory.isEmpty() && !QFileInfo(request.directory).isDir())
            return ShellCode::PathNotFound;
        QProcess p;
        p.setProgram(info.absoluteFilePath());
        p.setArguments(QProcess::splitCommand(request.parameters));
        p.setWorkingDirectory(request.directory);
        return p.startDetached() ? ShellCode::Success : ShellCode::AccessDenied;
    }
    return openWithDesktop(info.absoluteFilePath());
}

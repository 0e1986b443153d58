/*
 * Puts a failed start into words and decides where they are told. The two-argument
 * LaunchErrors::of maps a shell result to a general text; the three-argument one first looks at
 * the target for a more precise cause and falls back on the general text. Each LaunchError also
 * says whether the message belongs in the shortcut's properties dialog or in a plain box, and
 * whether the application has already spoken for itself. Results arrive either directly after a
 * start or later through reportOpenFailure, which the shell requests carry as a callback.
 */
#include "shortcuts/LaunchErrors.h"

#include "core/msgboxmodule.h"
#include "platform/shell.h"
#include "shortcuts/LauncherFiles.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

bool isWebAddress(const QString &target) {
    const QString t = target.trimmed();
    return t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// What the desktop lacks for a document: an application for its kind, named as the desktop
// names the kind.
QString noApplicationFor(const QFileInfo &document) {
    const QString kind = QMimeDatabase().mimeTypeForFile(document).comment();
    return kind.isEmpty() ? QStringLiteral("No application is set up to open this kind of file.")
                          : QStringLiteral("No application is set up to open this kind of file (") +
                                kind + QStringLiteral(").");
}

// What an application failed to open: a file of its kind, a folder, an address.
QString openedThing(const QString &target) {
    // Only an absolute path is looked up on disk; anything else, such as mailto:someone, is called
    // an address.
    if (isWebAddress(target) || !QFileInfo(target).isAbsolute())
        return QStringLiteral("this address");
    const QFileInfo info(target);
    if (info.isDir())
        return QStringLiteral("this folder");
    const QString kind = QMimeDatabase().mimeTypeForFile(info).comment();
    return kind.isEmpty() ? QStringLiteral("this file")
                          : QStringLiteral("this file (") + kind + QLatin1Char(')');
}

// The application set up for the target's kind failed: named, with its missing program where
// that is why. One that is installed and whose program is there ran, and ended with an error.
LaunchErrors::LaunchError applicationFailure(const QString &target) {
    const QString application = shell().applicationFor(target);
    const std::optional<DesktopEntry> launcher = LauncherFiles::installedApplication(application);
    // The name falls back from the launcher's own name to the file name of the desktop entry, and
    // stays empty when the shell names no application.
    QString name =
        launcher && !launcher->name.isEmpty() ? launcher->name : QFileInfo(application).fileName();
    // Eight characters are the length of ".desktop", so viewer.desktop is shown as viewer.
    if (DesktopEntryFile::isDesktopEntryName(name))
        name.chop(8);
    const QString opened = openedThing(target);
    if (name.isEmpty())
        return {QStringLiteral("The application set up to open ") + opened +
                    QStringLiteral(" could not open it."),
                false};
    const QString missing = launcher ? LauncherFiles::missingProgram(*launcher) : QString();
    if (!missing.isEmpty())
        return {name + QStringLiteral(" could not open ") + opened +
                    QStringLiteral(": its program \"") + missing +
                    QStringLiteral("\" cannot be found."),
                false};
    // The last value is true only when the application's entry was found. reportOpenFailure then
    // stays silent, since the program ran and is taken to have reported the error itself.
    return {name + QStringLiteral(" could not open ") + opened +
                QStringLiteral(": it ended with an error."),
            false, launcher.has_value()};
}

} // namespace

namespace LaunchErrors {

LaunchError of(int result, bool Admin) {
    switch (result) {
    case 2:
        return {QStringLiteral("File not found")};
    case 3:
        return {QStringLiteral("Path not found")};
    case 5:
        return {QStringLiteral("Path/file access error")};
    case 8:
        // The false keeps this out of the shortcut's properties dialog: editing the shortcut would
        // not cure a lack of memory. The other entries marked false work the same way.
        return {QStringLiteral("Out of memory"), false};
    case 11:
        return {QStringLiteral("The executable file is invalid or corrupt")};
    case 26:
        return {QStringLiteral("A sharing violation occurred."), false};
    case 27:
        return {QStringLiteral("This file type does not have a valid file association.")};
    case 28:
        return {QStringLiteral("The file could not be opened due to time out. Please try again "
                               "in a moment."),
                false};
    case 29:
        return {QStringLiteral("The file could not be opened because the DDE transaction "
                               "failed. Please try again in a moment."),
                false};
    case 30:
        return {QStringLiteral("The file could not be opened because the target application is "
                               "busy. Please try again in a moment."),
                false};
    case 31:
        return {Admin ? QStringLiteral("Failed to run as administrator.")
                      : QStringLiteral("No application is associated with this file type.")};
    case 32:
        return {QStringLiteral("The specified dynamic-link library was not found.")};
    // Also catches 0, the shell's failure without a reason.
    default:
        return {QStringLiteral("An error occurred while trying to open or print the selected "
                               "file.")};
    }
}

// The order of the tests matters: an application that failed comes first, even for an admin start,
// then the terminal, web addresses, folders and files. The first match decides the text.
LaunchError of(int result, bool Admin, const QString &target) {
    // The shell answers "no association" when the desktop names no handler for the kind, and
    // when it has no terminal for a program that runs in one.
    if (result == ShellCode::ApplicationFailed)
        return applicationFailure(target);
    if (result == ShellCode::NoAssociation && !Admin) {
        if (Terminal::isAlternative(target))
            return {QStringLiteral("No terminal is set up to run terminal programs."), false};
        if (isWebAddress(target))
            return {QStringLiteral("No web browser is set up to open web addresses."), false};
        const QFileInfo info(target);
        // LinkClick passes an empty target when it ran a command line. Such a target, or a path
        // that no longer exists, passes both tests and gets the general text.
        if (!target.isEmpty() && info.isDir())
            return {QStringLiteral("No file manager is set up to open folders."), false};
        if (!target.isEmpty() && info.isFile())
            return {noApplicationFor(info), false};
    }
    return of(result, Admin);
}

void reportOpenFailure(int result, const QString &target) {
    // Results above 32 are starts, so a callback that brings one shows nothing.
    if (result > 32)
        return;
    const LaunchError error = of(result, false, target);
    if (!error.toldByTheApplication)
        msgboxmodule::MsgBoxOnTopNoCollapse(error.text, 16, QStringLiteral("Error"));
}

} // namespace LaunchErrors

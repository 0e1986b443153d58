#pragma once
// Shortcuts whose target is a launcher file: a desktop launcher (.desktop) or an Internet
// shortcut (.url). A start of such a shortcut starts what the file names, as the desktop does
// on a double-click of the file: a launcher's program with its arguments, in its working
// folder, in the desktop's terminal where it asks for one, or a link launcher's address; an
// Internet shortcut's address. The program gets each argument as one of its own; nothing is
// put together into a command line for a shell to read. What a start starts is worked out
// first (`launchOf`), so that a desktop shortcut written for such a shortcut starts the same.
#include "shortcuts/DesktopEntryFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace LauncherFiles {

// Whether `file` is a launcher file that is there (".desktop" or ".url", in any case).
bool isLauncherFile(const QString &file);

struct StartRequest {
    QString file;       // the launcher file
    QString parameters; // the shortcut's, split as the shell splits a program's arguments
    QString directory;  // the working folder where the launcher names none; "" for none
    int show = 1;
    bool admin = false;
    bool reportLater = true; // an address that nothing opens after all is told in a box
};

// What a start of a launcher starts: an address to open, or its program's commands (the
// program as a whole path, then its arguments; one command, or one for each file where the
// launcher takes a single one) in a working folder, in a terminal where it asks for one.
// `failure` says what keeps it from starting anything ("" when nothing does).
struct Launch {
    QString address;
    QList<QStringList> commands;
    QString directory;
    bool terminal = false;
    QString icon; // the launcher's own
    QString failure;
};

// What a start of the launcher file would start, without starting it. A launcher that cannot
// be read, names nothing to start, or names a program or working folder that is not there has
// its failure.
Launch launchOf(const StartRequest &request);
// What a launcher's program started with files starts: where its field codes take them (once
// per file where it takes a single one), else after its arguments. `directory` is the working
// folder where the launcher names none.
Launch launchOf(const DesktopEntry &launcher, const QStringList &files, const QString &directory);

// What a start did: the shell's result, and the text of its failure ("" for a start).
struct Outcome {
    int result = 0;
    QString failure;
};

// Starts the launcher file; a failure of `launchOf` is said and starts nothing.
Outcome start(const StartRequest &request);
// Starts a launcher's program with files, as `launchOf` works it out.
Outcome startApplication(const DesktopEntry &launcher, const QStringList &files,
                         const QString &directory, int show = 1, bool admin = false);

// The launcher of an application installed on the desktop, by the name of its desktop file
// ("editor.desktop"); nothing when it is not installed or cannot be read.
std::optional<DesktopEntry> installedApplication(const QString &desktopFile);
// The program of a launcher's command line when it cannot be found as its start looks for
// it (a bare name on the search path, a path from the working folder); "" when it is there.
QString missingProgram(const DesktopEntry &launcher, const QString &directory = QString());

} // namespace LauncherFiles

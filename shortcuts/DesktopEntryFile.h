#pragma once
// Desktop Entry (.desktop) files, the launchers that Linux desktops open: the "[Desktop Entry]"
// group with an application's command line (Exec, its own quoting and field codes) or a link's
// address (URL). Read from bytes and composed as bytes, so that reading a dropped launcher and
// writing a desktop shortcut share one form.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct DesktopEntry {
    QString type; // "Application" or "Link"
    QString name;
    QString exec; // the command line as the file writes it, field codes and all
    QString url;
    QString path; // the working folder
    QString icon;
    bool terminal = false; // the program runs in a terminal
    QString location;      // the launcher file itself, where the entry is started from it
};

namespace DesktopEntryFile {

// Whether a file name is that of a desktop entry (".desktop", in any case).
bool isDesktopEntryName(const QString &file);
// The main group of the file; nothing when it has none or is not a launcher.
std::optional<DesktopEntry> read(const QByteArray &bytes);
std::optional<DesktopEntry> readFile(const QString &file);
// The Exec line as program and arguments, with the field codes expanded: %f and %u take the
// first file, %F and %U every file, %i the option "--icon" and the icon where there is one,
// %c the name, %k the location where it is known; the others are removed. Files that no field
// code takes are passed at the end. Empty when the line is not well quoted.
QStringList commandOf(const DesktopEntry &entry, const QStringList &files = {});
// The commands that start the launcher's program with the files: one, except where the line
// takes a single file (%f, %u) and is given several, which starts the program once for each.
QList<QStringList> commandsOf(const DesktopEntry &entry, const QStringList &files);
// The program of an Exec line as a whole path: a bare name is looked for on the search path,
// as a desktop starts it; a name found nowhere, and a path, are returned as they are.
QString programPath(const QString &program);
// What a shortcut made of an application launcher starts, in the shortcut's own fields: the
// program as a whole path, its arguments each in double quotes as the shell splits them again
// (a double quote inside written three times), and the working folder. A program that runs in
// a terminal starts in the desktop's terminal: the terminal is the program, and the launcher's
// program and its arguments follow the terminal's run option. All empty when the Exec line is
// not well quoted.
struct LauncherStart {
    QString program;
    QString parameters;
    QString folder;
};
LauncherStart startOf(const DesktopEntry &entry);
// Arguments in the stored form of a shortcut's parameters, as above.
QString storedParameters(const QStringList &arguments);
// The file for an entry (Type, Name and Exec or URL at least).
QByteArray compose(const DesktopEntry &entry);
// One argument of an Exec line, quoted where the line's rules ask for it.
QString execArgument(const QString &argument);

} // namespace DesktopEntryFile

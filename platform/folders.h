#pragma once
// Special folders, by the Windows folder numbers the program asks for: 0 desktop,
// 26 application data, 38 program files, 39 pictures. Each comes back with a trailing
// separator, or "" when there is none.
#include <QString>

namespace Folders {

constexpr int Desktop = 0;
constexpr int AppData = 26;
constexpr int ProgramFiles = 38;
constexpr int Pictures = 39;

QString specialFolder(int csidl);
// Where the system's own programs live (the command interpreter among them).
QString systemFolder();
// The root folder of the mounted file system that holds `path` (whether or not the path
// exists): "/" for the system's own, "/media/stick" for a stick mounted there.
QString mountRootOf(const QString &path);
// A path on another machine: a share named with two leading backslashes, or a path on a
// mounted network file system.
bool isNetworkPath(const QString &path);
// The folder separator of paths written by the program.
constexpr QChar Separator = QLatin1Char('/');

// What a look for a plain file found: a plain file, something else or nothing, or the
// folder could not be searched at all.
enum class FileTest { PlainFile, NotAFile, Missing, Failed };
FileTest testPlainFile(const QString &path);

} // namespace Folders

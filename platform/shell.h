#pragma once
// Starting and opening things the way the Windows shell did: a request names a verb
// ("", "open" or "runas"; or "opendocument", which opens a file with the program that shows
// its kind and never runs it, whatever its mode bits say), a file, its parameters, a working
// folder and a show mode, and
// the answer is the shell's result code (above 32 success; 2 file not found, 3 path not
// found, 5 access denied, 11 invalid executable, 31 no application is associated; 0 is a
// failure too and never stands for success).
#include <QString>
#include <functional>

struct ShellRequest {
    QString verb;
    QString file;
    QString parameters;
    QString directory;
    int show = 1; // 1 normal, 2 minimised, 3 maximised
    // A document, folder or address is opened by the desktop's opener, which may find nothing
    // to open it with only after the answer (a success) was given. Its failure soon after the
    // start is told here, from the event loop, with the result it stands for.
    std::function<void(int result)> failedLater = nullptr;

    // The request as the shell receives it; who hears of a later failure is no part of it.
    bool operator==(const ShellRequest &other) const {
        return verb == other.verb && file == other.file && parameters == other.parameters &&
               directory == other.directory && show == other.show;
    }
};

// Programs that run in a terminal start as the desktop starts them: in its terminal, the
// Debian alternative named here, given the run option, then the program and its arguments, one
// argument each. Where the alternative is missing the shell takes another terminal that it
// finds; where it finds none, its answer is NoAssociation.
namespace Terminal {
inline QString alternative() {
    return QStringLiteral("x-terminal-emulator");
}
inline QString runOption() {
    return QStringLiteral("-e");
}
// Whether a program, by its bare name or as a path, is the terminal alternative.
inline bool isAlternative(const QString &program) {
    return !program.isEmpty() && program.section(QLatin1Char('/'), -1) == alternative();
}
} // namespace Terminal

namespace ShellCode {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int BadFormat = 11;
constexpr int NoAssociation = 31;
// No result of the Windows shell: the application set up for the kind failed (its program is
// missing, or it ended with an error soon after its start).
constexpr int ApplicationFailed = 4;
constexpr int Success = 42;
} // namespace ShellCode

class Shell {
public:
    virtual ~Shell() = default;
    virtual int execute(const ShellRequest &request) = 0;
    // The desktop's application that opens a document, folder or address like this one: the
    // name of its desktop file ("editor.desktop"), or for addresses the browser that the
    // environment names; "" when none is set up or the shell cannot tell.
    virtual QString applicationFor(const QString &target) {
        (void)target;
        return QString();
    }
};

Shell &shell();

// What a start of `file` finds to start, looked up as the shell looks it up before it starts
// anything: the file or folder itself, an address, a program's bare name on the search path,
// and for the terminal alternative the terminal that runs its programs; "" where it finds
// nothing.
QString startableFile(const QString &file);
// A program as a start runs it, as a whole path: a bare name from the search path, a relative
// path from the working folder; "" when no program is there. A terminal's program is looked
// at so before the terminal starts, for some terminals hand a lone word that they cannot run
// to a shell.
QString runnableProgram(const QString &program, const QString &directory);

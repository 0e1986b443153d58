#pragma once
// Starting and opening things the way the Windows shell did: a request names a verb
// ("", "open" or "runas"; or "opendocument", which opens a file with the program that shows
// its kind and never runs it, whatever its mode bits say), a file, its parameters, a working
// folder and a show mode, and
// the answer is the shell's result code (above 32 success; 2 file not found, 3 path not
// found, 5 access denied, 11 invalid executable, 31 no application is associated; 0 is a
// failure too and never stands for success).
#include <QString>

struct ShellRequest {
    QString verb;
    QString file;
    QString parameters;
    QString directory;
    int show = 1; // 1 normal, 2 minimised, 3 maximised
    bool operator==(const ShellRequest &) const = default;
};

namespace ShellCode {
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int BadFormat = 11;
constexpr int NoAssociation = 31;
constexpr int Success = 42;
} // namespace ShellCode

class Shell {
public:
    virtual ~Shell() = default;
    virtual int execute(const ShellRequest &request) = 0;
};

Shell &shell();

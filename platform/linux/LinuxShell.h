#pragma once
#include "platform/shell.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

// The programs the shell hands its work to; an empty one is not available.
struct LinuxShellTools {
    QString opener;       // opens a document, folder or address with its default handler
    QString handlerQuery; // names the default handler of a MIME type ("" output: none)
    QString elevator;     // runs a program as administrator
    QString interpreter;  // the command interpreter that "cmd.exe" stands for
    static LinuxShellTools found();
};

// Executables start detached with their parameters (split as a command line) and working
// folder; documents, folders and addresses open with the desktop's default handler;
// "cmd.exe /c ..." runs the command interpreter; "runas" runs the program elevated. A program
// started to be shown minimised or maximised has its first window shown so. The terminal
// alternative runs its program in the desktop's terminal, or in another terminal found on the
// search path.
class LinuxShell : public Shell {
public:
    LinuxShell();
    explicit LinuxShell(LinuxShellTools tools);
    int execute(const ShellRequest &request) override;
    QString applicationFor(const QString &target) override;

private:
    int openDocument(const ShellRequest &request);
    int runCommand(const ShellRequest &request, bool elevated);
    int startProgram(const QString &program, const QStringList &args, const QString &directory,
                     int show, bool elevated);
    int runInTerminal(const ShellRequest &request, bool elevated);
    int openWithDesktop(const ShellRequest &request, const QString &target, const QString &mimeType,
                        bool isAddress, bool elevated);
    // The application set up for a kind (see applicationFor): "" when there is none, nothing
    // when the desktop cannot be asked and the opener decides.
    std::optional<QString> handlerOf(const QString &mimeType, bool isAddress);

    LinuxShellTools tools;
    // The openers still watched for a failure; they go with the shell.
    std::unique_ptr<QObject> openers = std::make_unique<QObject>();
};

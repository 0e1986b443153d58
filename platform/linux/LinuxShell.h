#pragma once
#include "platform/shell.h"

// Executables start detached with their parameters and working folder; documents, folders
// and addresses open with the desktop's default handler (xdg-open).
class LinuxShell : public Shell {
public:
    int execute(const ShellRequest &request) override;
};

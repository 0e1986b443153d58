#pragma once
// Copying and deleting files and folders the way the shell's file operation did; a delete
// that may be undone goes to the trash.
#include <QString>
#include <cstdint>

namespace FileCopy {

constexpr int32_t FO_COPY = 2;
constexpr int32_t FO_DELETE = 3;
constexpr uint16_t FOF_NOCONFIRMATION = 0x10;
constexpr uint16_t FOF_ALLOWUNDO = 0x40;
constexpr uint16_t FOF_SIMPLEPROGRESS = 0x100;

struct SHFILEOPSTRUCT {
    int32_t wFunc = 0;
    QString pFrom; // one or more paths separated by NUL characters
    QString pTo;
    uint16_t fFlags = 0;
    bool fAnyOperationsAborted = false;
    QString lpszProgressTitle;
    int32_t LastError = 0; // the system's error code when the operation failed
};

// 0 on success.
int32_t ShellFileOperation(SHFILEOPSTRUCT &op);

} // namespace FileCopy

#pragma once
// Copying and deleting files and folders the way the shell's file operation did; a delete
// that may be undone goes to the trash.
#include <QString>
#include <cstdint>

namespace FileCopy {

constexpr int32_t FO_COPY = 2;
constexpr int32_t FO_DELETE = 3;
constexpr uint16_t FOF_SILENT = 0x4;
constexpr uint16_t FOF_RENAMEONCOLLISION = 0x8;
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

// 0 on success. A copy goes to the folder `pTo` under the source's own name, or to `pTo`
// itself when that is no folder; links are copied as links, a folder never into itself, and
// what fails or is cancelled leaves no partial copy behind. With FOF_RENAMEONCOLLISION a name
// that is taken becomes "name (2).ext", "name (3).ext", ...; without it the copy fails. With
// FOF_SIMPLEPROGRESS (and not FOF_SILENT) a long copy shows its progress with a Cancel button:
// a cancelled copy sets fAnyOperationsAborted and fails (ECANCELED), so that no caller takes
// it for a finished one.
int32_t ShellFileOperation(SHFILEOPSTRUCT &op);
// "name (2).ext" and on: the first name not taken in `folder`.
QString UnusedName(const QString &folder, const QString &name);

} // namespace FileCopy

#pragma once
// Every message box of the program: owned by the workspace window, always on top, styled by
// the Windows message-box style numbers and answered with the Windows button codes.
#include <QString>

namespace msgboxmodule {

namespace Answer {
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace Answer

// Style: buttons in the low nibble (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel,
// 4 Yes/No, 5 Retry/Cancel), icon in the next (16 critical, 32 question, 48 exclamation,
// 64 information), 256/512 make the second/third button the default, 4096 system-modal.
int MsgBoxOnTop(const QString &text, int style, const QString &caption);
// The same, with the workspace's automatic collapse held while the box is open.
int MsgBoxOnTopNoCollapse(const QString &text, int style, const QString &caption);

} // namespace msgboxmodule

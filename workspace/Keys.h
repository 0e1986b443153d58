#pragma once
// Keys as the workspace's key handler takes them: Windows virtual key codes and shift bits,
// and the one preview on the application that hands the workspace windows' keys to it.
#include <Qt>
#include <cstdint>

class QKeyEvent;
class QString;
class QWidget;
class frmMain;

namespace VirtualKey {
constexpr int16_t Tab = 9;
constexpr int16_t Return = 13;
constexpr int16_t Escape = 27;
constexpr int16_t Space = 32;
constexpr int16_t Left = 37;
constexpr int16_t Up = 38;
constexpr int16_t Right = 39;
constexpr int16_t Down = 40;
constexpr int16_t Delete = 46;
constexpr int16_t Apps = 93; // the context-menu key
constexpr int16_t Numpad0 = 96;
constexpr int16_t F1 = 112;
constexpr int16_t F12 = 123;
constexpr int16_t Equal = 187; // the "=" key
constexpr int16_t Slash = 191; // the "/?" key
constexpr int16_t fKey(int n) {
    return static_cast<int16_t>(F1 + n - 1);
}
} // namespace VirtualKey

namespace ShiftBits {
constexpr int16_t Shift = 1;
constexpr int16_t Ctrl = 2;
constexpr int16_t Alt = 4;
} // namespace ShiftBits

namespace MainModule {

// The virtual key code of a key: the code of the key itself in the layout it was typed in,
// never of the character that a modifier makes of it (Ctrl+Shift+1 is 49); the digits of the
// numeric keypad have codes of their own, and the key that types "?" is the "/?" key (191) on
// every layout. 0 for a key without a code.
int16_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);
int16_t VirtualKeyOf(const QKeyEvent *e);
// Shift bits 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftOf(Qt::KeyboardModifiers modifiers);

// Typing to search: the launcher's list emptied and the box opened with the text typed on the
// workspace.
void TypeIntoLauncher(frmMain &main, const QString &typed);

// From now on the keys of the workspace window, whichever of its controls has the focus, go
// to its key handler first; the keys of other windows (dialogs, message boxes, menus) never
// do. `TextHasFocus` follows the focus from then on.
void InstallKeyPreview(frmMain *main);
// Before the workspace window goes: its keys and focus changes reach it no more.
void RemoveKeyPreview(frmMain *main);

} // namespace MainModule

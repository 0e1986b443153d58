#pragma once
// The workspace's own window procedure and the wheel delivery to the windows that want it:
// Qt's events of those windows are turned into the forms' handlers. Also the global hotkey.
#include <QString>
#include <cstdint>

class QWidget;
class QWindow;
class frmMain;

namespace MdlHook {

// Wheel turns over the window reach its form's public MouseWheel and MouseHWheel.
void HookWheel(QWidget *window);
void UnhookWheel(QWidget *window);
// The program's loaded form whose window it is.
QWidget *FormFromHwnd(const QWindow *window);

// Once only: the workspace takes its wheel, activation, close and hotkey handling.
void HookMainWindow(frmMain *form);
void UnhookMainWindow();

// Registers the hotkey (id 1) from the key table; true when the system accepted it.
bool RegisterGlobalHotkey(const QString &key, int32_t modifiers);
void UnregisterGlobalHotkey();
int32_t HotkeyVirtualKey(const QString &key);
void OnGlobalHotkey();
void RevealDetachedContainers();

} // namespace MdlHook

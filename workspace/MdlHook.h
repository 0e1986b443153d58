#pragma once
// The workspace's own window procedure and the wheel delivery to the windows that want it.
namespace MdlHook {
void HookMainWindow();
void UnhookMainWindow();
} // namespace MdlHook

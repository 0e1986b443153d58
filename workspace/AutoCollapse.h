#pragma once
// Holding the workspace's automatic collapse while a dialog or message box is open.
namespace MainModule {
// Switches the heartbeat timer, unless "&Suspend Auto-Collapse" is checked.
void EnableAutoCollapse(bool enabled);
} // namespace MainModule

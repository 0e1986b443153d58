#pragma once
// Commands of the shortcut menu on the selection: starting it, copying it.
class frmMain;

namespace ShortcutCommands {

// Every selected shortcut, the earliest selected first; with `startAdmin` each one elevated.
void StartSelected(frmMain &main, bool startAdmin);
// The current shortcut without its stored parameters (a single blank in their place).
void StartWithoutParameters(frmMain &main);
// The selected file shortcuts, the current one with them, as files for other programs.
void Copy(frmMain &main);
// The current shortcut's stored path as text.
void CopyPath(frmMain &main);

} // namespace ShortcutCommands

#pragma once
// The box the program waits on (a modal dialog, message box or input box) and its way back to
// the front. A window manager may take it out of sight with the workspace, minimised or hidden
// with every window when it shows the desktop: the tray icon and the hotkey then bring both
// back, so that the person can always answer it.
class QWidget;
class frmMain;

namespace BoxInFront {

// The box open now that the program waits on, or nullptr.
QWidget *waitedOn();
// Whether the workspace stands shown and the box in front of it: neither minimised, nor hidden
// with the desktop, the box the active window.
bool inFront(const frmMain &main, const QWidget *box);
// The workspace shows again (not minimised, the desktop no longer shown, slid out when it was
// collapsed) and the box stands in front of it with the keys, as do the windows it was opened
// from.
void bringBack(frmMain &main, QWidget *box);

} // namespace BoxInFront

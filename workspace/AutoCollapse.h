#pragma once
// Holding the workspace's automatic collapse while a dialog or message box is open. Holds are
// counted: each one taken is given back by its taker, so a dialog's hold lasts until the dialog
// closes, whatever else ends or gives back its own meanwhile (a box shown from the dialog, a
// refresh or a save that restores the caption).
namespace MainModule {
// Takes (false) or gives back (true) one hold on the heartbeat timer; the timer runs again once
// every hold taken has been given back. While "&Suspend Auto-Collapse" is checked the timer is
// left off.
void EnableAutoCollapse(bool enabled);
// Starts the heartbeat again unless a hold is taken or the collapse is suspended: what ends a
// passing state of the workspace (the caption reset, the end of a suspension) asks this, and
// gives back nobody's hold.
void ResumeAutoCollapse();
// Whether a dialog, box or toolbar holds the collapse now.
bool AutoCollapseHeld();
} // namespace MainModule

#pragma once
// The icon box beside a shortcut's label as a control of its own: its press and release (button
// 1 left, 2 right, 4 middle; shift bits 1 Shift, 2 Ctrl, 4 Alt; X and Y in twips inside the
// box), and a label dropped on it switching places with its shortcut. Its drag-over and drop
// are the workspace window's picShortcut_DragOver and picShortcut_DragDrop.
#include <cstdint>

class frmMain;
class ShortcutIcon;
class ShortcutLabel;

namespace IconMouse {

// Hands the box's presses and releases to the two handlers below; its double-click stays its own.
void hook(frmMain &form, ShortcutIcon *icon);

void picShortcut_MouseDown(frmMain &form, int16_t Index, int16_t Button, int16_t Shift, float X,
                           float Y);
void picShortcut_MouseUp(frmMain &form, int16_t Index, int16_t Button, int16_t Shift, float X,
                         float Y);
// Source (the dragged label) and Target exchange parents; Source takes Target's place and
// Target the place where Source was pressed.
void SwapShortcutPlaces(frmMain &form, ShortcutLabel *Source, ShortcutLabel *Target);

} // namespace IconMouse

#pragma once
// A folder container's shortcuts dragged out to other programs as files. The drag itself is the
// workspace window's lblShortcut_OLEDrag; these are its start (what the label offers) and its
// end (the container brought in line with its folder).
#include <Qt>
#include <cstdint>

class QMimeData;
class frmMain;

namespace DragOut {

// The resolved files of the dragged file or folder shortcut, then those of the other selected
// file and folder shortcuts of its container, each once; copy, move and link allowed. A web or
// command shortcut offers nothing.
void lblShortcut_OLEStartDrag(frmMain &form, int16_t Index, QMimeData &Data,
                              Qt::DropActions &AllowedEffects);
// The drag has ended, whatever the drop answered.
void lblShortcut_OLECompleteDrag(frmMain &form, int16_t Index, Qt::DropAction Effect);
// Container `Index` loses the file and folder shortcuts whose targets have gone; the others
// get their icon boxes back. A snapshot is written when any went.
void SyncFolderAfterDrag(frmMain &form, int16_t Index);

} // namespace DragOut

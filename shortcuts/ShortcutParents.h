#pragma once
// Where a shortcut's controls stand and which object they show: a label's parent is the bare
// workspace `picBack` or a container body `ContainerFrame(n)`; its Tag names its slot.
#include <QWidget>
#include <cstdint>

class Surface;
class clsContainer;
class clsShortcut;
class frmMain;
struct ShortcutEntry;

namespace ShortcutParents {

// The container index n of a body `ContainerFrame(n)`; -1 for the workspace or anything else.
int16_t frameIndex(const QWidget *parent);
bool isFrame(const QWidget *parent);
// Both on the workspace, or both in the body of the same container.
bool sameParent(const QWidget *a, const QWidget *b);
// The picture box a control stands on (its colours are the parent's colours).
Surface *surfaceOf(const QWidget *control);
// The slot named by a control's Tag; -1 when it names none.
int16_t slotOf(const QWidget *control);
// The live slot entry of a slot number, or nullptr (deleted, out of range).
ShortcutEntry *liveEntry(int slot);
clsShortcut *shortcutOf(const QWidget *label);
// The fore colour of the picture box a label stands on; 0 when it stands on none.
int32_t parentForeColor(const QWidget *label);
void setPoints(QWidget *label, double points);
// The container object of the body `Index`, or nullptr.
clsContainer *containerOfBody(const frmMain &form, int16_t Index);
// The control goes into `parent` as it stands: place, look, and shown or hidden.
void moveInto(QWidget *control, QWidget *parent);

} // namespace ShortcutParents

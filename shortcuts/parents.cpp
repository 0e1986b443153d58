// Where a shortcut's controls stand, and moving them to another parent: a label adopted by the
// body or the workspace it was dropped on.
#include "shortcuts/ShortcutParents.h"

#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/Tag.h"
#include "shortcuts/ShortcutLabel.h"
#include "workspace/frmMain.h"

#include <cmath>

namespace {

// The control goes into the parent as it stands: place, look and shown or hidden.
void adopt(QWidget *control, QWidget *parent) {
    if (!control || !parent || control->parentWidget() == parent)
        return;
    // setParent hides a widget, so its state is noted first and put back afterwards. isHidden
    // tells whether the control itself was hidden; isVisible would also be false when merely an
    // ancestor is hidden.
    const bool shown = !control->isHidden();
    control->setParent(parent);
    control->setVisible(shown);
}

} // namespace

namespace ShortcutParents {

// A container body is a surface: its array place is read from it directly, not looked up by
// the property's name (every shortcut asks for its parent's, many times while loading).
bool isFrame(const QWidget *parent) {
    // The name alone is not enough: the widget must also be marked as a member of the control
    // array, or its index would mean nothing.
    if (!parent || parent->objectName() != QLatin1String("ContainerFrame"))
        return false;
    if (const auto *surface = qobject_cast<const Surface *>(parent))
        return surface->arrayMember();
    return parent->property("ArrayMember").toBool();
}

// Returns -1 for null and for any parent that is not a container body; callers take this as
// standing on the workspace.
int16_t frameIndex(const QWidget *parent) {
    if (!isFrame(parent))
        return -1;
    if (const auto *surface = qobject_cast<const Surface *>(parent))
        return static_cast<int16_t>(surface->arrayIndex());
    return static_cast<int16_t>(parent->property("ArrayIndex").toInt());
}

bool sameParent(const QWidget *a, const QWidget *b) {
    return a && b && a->parentWidget() == b->parentWidget();
}

Surface *surfaceOf(const QWidget *control) {
    return control ? qobject_cast<Surface *>(control->parentWidget()) : nullptr;
}

// The tag holds the slot number as text. A tag that is not a number gives -1, which liveEntry
// rejects, so shortcutOf ends in null instead of falling on slot 0.
int16_t slotOf(const QWidget *control) {
    bool ok = false;
    const auto *label = qobject_cast<const ShortcutLabel *>(control);
    const int slot = (label ? label->tagText() : tagOf(control)).toInt(&ok);
    return ok ? static_cast<int16_t>(slot) : int16_t(-1);
}

// Null for a slot out of range, for an entry whose Index is -1 and for one without an object. The
// pointer leads into the slot table itself, so fetch it anew rather than storing it.
ShortcutEntry *liveEntry(int slot) {
    auto &slots = state().ShortcutSlots;
    if (slot < 0 || slot >= static_cast<int>(slots.size()))
        return nullptr;
    ShortcutEntry &e = slots[static_cast<size_t>(slot)];
    return e.Index == -1 || !e.Obj ? nullptr : &e;
}

// The slot entry keeps ownership of the object; callers only borrow the pointer and must test it
// for null.
clsShortcut *shortcutOf(const QWidget *label) {
    ShortcutEntry *e = liveEntry(slotOf(label));
    return e ? e->Obj.get() : nullptr;
}

void moveInto(QWidget *control, QWidget *parent) {
    adopt(control, parent);
}

int32_t parentForeColor(const QWidget *label) {
    const Surface *surface = surfaceOf(label);
    return surface ? surface->ForeColor() : 0;
}

void setPoints(QWidget *label, double points) {
    QFont f = label->font();
    f.setPointSizeF(points);
    label->setFont(f);
}

// Index is the container's place in the control array, while its object is found through the slot
// number in the box's tag: with a tag of 7, index 3 leads to ContainerObj(7). toInt gives 0 on
// failure, so without the ok test an unreadable tag would pick slot 0.
clsContainer *containerOfBody(const frmMain &form, int16_t Index) {
    const QWidget *box = form.Container(Index);
    bool ok = false;
    const int slot = tagOf(box).toInt(&ok);
    return box && ok ? ContainerObj(slot) : nullptr;
}

} // namespace ShortcutParents

// Label and icon move together, because the icon is placed beside its label in the same parent's
// coordinates. An unknown container index leaves both where they are.
void frmMain::SetShortcutParent(int16_t Index, int16_t Parent) {
    QWidget *parent = Parent == -1 ? static_cast<QWidget *>(picBack) : ContainerFrame(Parent);
    if (!parent)
        return;
    adopt(lblShortcut(Index), parent);
    adopt(picShortcut(Index), parent);
}

// Finishes a drop after the caller has moved the label into Parent and placed it: fits the font
// inside a container body, brings the icon along, takes over the colour, and then arranges the
// selection or saves.
void frmMain::DropShortcutOnContainer(QWidget *Parent, QWidget *Source) {
    auto *label = qobject_cast<ShortcutLabel *>(Source);
    clsShortcut *obj = ShortcutParents::shortcutOf(label);
    Surface *target = qobject_cast<Surface *>(Parent);
    if (!label || !obj || !target)
        return;
    const int16_t i = label->index();
    ShortcutIcon *icon = picShortcut(i);
    // Read from the icon, since the label already stands in its new parent. It must be taken
    // before the icon is adopted below.
    const int16_t OldContainer = ShortcutParents::frameIndex(icon ? icon->parentWidget() : nullptr);
    if (ShortcutParents::isFrame(target)) {
        const int16_t n = ShortcutParents::frameIndex(target);
        SetShrinkIconFromShortcut(i);
        if (icon)
            icon->hide();
        ShortcutParents::setPoints(label, GetSiblingFontSize(n, i));
        SetNewLinkHeight(i);
        // Read back from the dropped label so that the other selected labels get exactly its size;
        // each height is set anew after the font change.
        const double points = label->font().pointSizeF();
        // A copy, so the loop is not disturbed if the selection list changes meanwhile.
        const QList<int16_t> selected = state().SelectedShortcuts;
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            if (ShortcutLabel *other = lblShortcut(*it)) {
                ShortcutParents::setPoints(other, points);
                SetNewLinkHeight(*it);
            }
        }
        SetSelection(label, true);
        AddTagToSelectedShortcuts(n);
    }
    CheckBoundaries(label, false, -1, -1, -1, -1);
    AlignToGrid(label);
    if (icon) {
        // The icon joins the label's parent before MoveLinkIcon places it, and the label has its
        // final, grid-aligned position by then.
        adopt(icon, label->parentWidget());
        icon->show();
    }
    MoveLinkIcon(i, false);
    // Only a shortcut without a colour of its own follows the text colour of the new surface.
    if (obj->Color == -1)
        label->setForeColor(target->ForeColor());
    if (GetSelection(label)) {
        ArrangeSelectionBelow(label, true);
        SetSelection(label, true);
    } else {
        SaveWorkspace(true, false);
    }
    RedrawBackground(target);
    // Comes last, when the icon has left the old container; the value is -1 when the shortcut came
    // from the workspace.
    SetEmptyShrinkIcon(OldContainer);
}

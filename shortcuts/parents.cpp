#include "shortcuts/ShortcutParents.h"

#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/Tag.h"

#include <cmath>

namespace ShortcutParents {

bool isFrame(const QWidget *parent) {
    return parent && parent->objectName() == QLatin1String("ContainerFrame") &&
           parent->property("ArrayMember").toBool();
}

int16_t frameIndex(const QWidget *parent) {
    return isFrame(parent) ? static_cast<int16_t>(parent->property("ArrayIndex").toInt()) : -1;
}

bool sameParent(const QWidget *a, const QWidget *b) {
    return a && b && a->parentWidget() == b->parentWidget();
}

Surface *surfaceOf(const QWidget *control) {
    return control ? qobject_cast<Surface *>(control->parentWidget()) : nullptr;
}

int16_t slotOf(const QWidget *control) {
    bool ok = false;
    const int slot = tagOf(control).toInt(&ok);
    return ok ? static_cast<int16_t>(slot) : int16_t(-1);
}

ShortcutEntry *liveEntry(int slot) {
    auto &slots = state().ShortcutSlots;
    if (slot < 0 || slot >= static_cast<int>(slots.size()))
        return nullptr;
    ShortcutEntry &e = slots[static_cast<size_t>(slot)];
    return e.Index == -1 || !e.Obj ? nullptr : &e;
}

clsShortcut *shortcutOf(const QWidget *label) {
    ShortcutEntry *e = liveEntry(slotOf(label));
    return e ? e->Obj.get() : nullptr;
}

int32_t wholeTwips(double twips) {
    return static_cast<int32_t>(std::nearbyint(twips));
}

} // namespace ShortcutParents

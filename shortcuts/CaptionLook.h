#pragma once
// The look a new shortcut caption starts with: its template's font in the workspace face and
// size, not bold, not underlined, and its template's colours with the text in the colour of the
// surface it stands on. Each font or palette change re-lays a label out, so a label that holds the
// look already is left as it is.
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "shortcuts/ShortcutLabel.h"

namespace CaptionLook {

inline QFont font(QFont model) {
    const SettingsValues &s = state();
    model.setFamily(s.WorkspaceFontName);
    model.setPointSizeF(s.WorkspaceFontSize);
    model.setBold(false);
    // The hover underline belongs to the label under the pointer, not to a new caption.
    model.setUnderline(false);
    return model;
}

inline int32_t colourOn(const QWidget *surface) {
    const auto *picture = qobject_cast<const Surface *>(surface);
    return picture ? picture->ForeColor() : 0;
}

inline void giveFont(ShortcutLabel *label, const QFont &wanted) {
    if (!label->testAttribute(Qt::WA_SetFont) || label->font() != wanted)
        label->setFont(wanted);
}

inline void giveColour(ShortcutLabel *label, int32_t wanted) {
    if (!label->testAttribute(Qt::WA_SetPalette) || label->ForeColor() != wanted)
        label->setForeColor(wanted);
}

} // namespace CaptionLook

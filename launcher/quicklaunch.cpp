// Building and showing the speed-launch list.
#include "core/ControlProps.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Shape.h"
#include "core/Surface.h"
#include "core/Twips.h"
#include "launcher/frmQuickLaunch.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QLabel>

namespace {

// Gives the list the look of the workspace: colours from picBack, the font family from the first
// shortcut's label and contrast shades for the border and title. It runs before the rows are
// printed, and the gradient comes last, after the face's own colours are set.
void colourList(frmMain &m, frmQuickLaunch &list) {
    const int32_t back = m.picBack->BackColor();
    const int32_t fore = m.picBack->ForeColor();
    QPalette colours = list.palette();
    colours.setColor(QPalette::Window, toQColor(back));
    colours.setColor(QPalette::WindowText, toQColor(fore));
    list.setPalette(colours);
    QFont face = list.font();
    // Without a label at 0 the list keeps its own font family and only turns bold.
    if (const ShortcutLabel *first = m.lblShortcut(0))
        face.setFamily(first->font().family());
    face.setBold(true);
    list.setFont(face);
    const int32_t shade = MainModule::ContrastShade(back);
    list.ShapeBorder->setBorderColor(shade);
    setLabelBackColor(list.lblSpeedLaunch, shade);
    setLabelForeColor(list.lblSpeedLaunch, MainModule::ContrastShade(labelForeColor(m.lblCaption)));
    list.lblSpeedLaunch->setFont(face);
    list.shpSel->setFillColor(fore);
    list.shpSel->setBorderColor(shade);
    list.picBody->setBackColor(back);
    list.picBody->setForeColor(fore);
    Gradient::PaintGradient(list.picBody);
}

} // namespace

void frmMain::ShowQuickLaunch() {
    frmQuickLaunch list(*this);
    const auto &shortcuts = state().ShortcutSlots;
    std::array<int16_t, 10> slotOfDigit;
    // -1 marks a digit without a shortcut, as 0 is a valid slot.
    slotOfDigit.fill(-1);
    for (size_t slot = 0; slot < shortcuts.size(); ++slot) {
        const ShortcutEntry &entry = shortcuts[slot];
        if (entry.Index != -1 && entry.Obj && entry.Obj->SpeedLaunch >= 1 &&
            entry.Obj->SpeedLaunch <= 9)
            slotOfDigit[entry.Obj->SpeedLaunch] = int16_t(slot);
    }
    list.move(x() + width() / 2 - list.width() / 2, y() + height() / 2 - list.height() / 2);
    colourList(*this, list);
    for (int d = 1; d <= 9; ++d) {
        // The icons count from 0 but the row arrays from 1: digit 3 uses picIcon[2] and
        // QuickLaunchRows[3].
        Surface *icon = list.picIcon[size_t(d - 1)];
        const int32_t left = int32_t(std::lround(Twips::left(icon)));
        const int32_t top = int32_t(std::lround(Twips::top(icon)));
        QString text = QStringLiteral("- empty -");
        if (const int16_t slot = slotOfDigit[size_t(d)]; slot != -1) {
            // The row keeps the position in ShortcutSlots, not the entry's Index. For an empty
            // digit RowFilled stays false, though its row is still printed with "- empty -".
            list.QuickLaunchRows[size_t(d)] = {slot, top};
            list.RowFilled[size_t(d)] = true;
            icon->show();
            const ShortcutEntry &entry = shortcuts[size_t(slot)];
            // A picture file as the shortcut's own icon shows its picture.
            DrawFileIcon(ShortcutIconSource(entry, true), icon, false, !entry.Obj->Icon.isEmpty());
            text = shortcuts[size_t(slot)].Obj->FullCaption;
        }
        list.PrintQuickLaunchRow(float(d), left, top, text);
    }
    PreLaunch();
    MainModule::SetTopMost(&list, true, 3);
    // The list is a local object, so the modal call has to keep it alive until it closes.
    showModal(&list);
}

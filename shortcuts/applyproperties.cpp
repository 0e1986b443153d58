// The properties dialog's apply step: its values go into the current shortcut and the selected
// shortcuts, with their labels and icons updated at once. Nothing is saved here; the opener
// writes the snapshot after the dialog closed.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/msgboxmodule.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"
#include "workspace/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void frmEditLink::ApplyProperties() {
    // A ticked Command box without a command is a Cancel, and a Cancel writes nothing: a
    // shortcut that existed before keeps its target, its parameters and everything else.
    if (!severalForm && ChkCommand->isChecked() && txtParam->toPlainText().isEmpty()) {
        reject();
        return;
    }
    if (!severalForm)
        applyOneShortcutFields();
    applyToSelected(styleApplies());
    if (!severalForm)
        applySpeedLaunch();
}

void frmEditLink::applyOneShortcutFields() {
    ProgramState &s = state();
    const int16_t current = s.CurrentShortcut;
    clsShortcut *obj = ShortcutParents::shortcutOf(main.lblShortcut(current));
    if (!obj)
        return;
    if (!MainModule::TrimBlanks(txtLabel->text()).isEmpty()) {
        obj->FullCaption = txtLabel->text();
        main.SetNewLinkHeight(current);
    }
    const QString target = txtPath->toPlainText();
    if (!MainModule::TrimBlanks(target).isEmpty())
        obj->Path = target;
    obj->StartIn = txtStartIn->text();
    if (cboRun->currentIndex() >= 0)
        obj->RunIn = static_cast<int16_t>(cboRun->currentIndex() + 1);
    obj->Command = ChkCommand->isChecked();
    if (obj->Command)
        obj->ShortcutType = 2;
    obj->Icon = MainModule::TrimBlanks(txtIcon->text());
    obj->Tip = MainModule::TrimBlanks(txtTip->text());
    if (QWidget *icon = main.picShortcut(current))
        icon->setToolTip(obj->Tip);
    obj->Parameters = txtParam->toPlainText();
    obj->TagStart = chkTagStart->isChecked();
}

bool frmEditLink::styleApplies() const {
    if (state().SelectedShortcuts.size() < 2 || StyleReset)
        return true;
    return msgboxmodule::MsgBoxOnTopNoCollapse(
               QStringLiteral("Apply the same color, size and font weight to all selected "
                              "shortcuts?\r\n\r\n* Other properties will be updated for all "
                              "selected shortcuts"),
               36, QStringLiteral("Tavendrel")) == msgboxmodule::Answer::Yes;
}

void frmEditLink::applyToSelected(bool style) {
    ProgramState &s = state();
    bool sized = false;
    const double size = QLocale().toDouble(MainModule::TrimBlanks(txtSize->text()), &sized);
    // A copy: re-measuring a label leaves the selection as it is, but the list is walked whole.
    const QList<int16_t> selected = s.SelectedShortcuts;
    for (const int16_t index : selected) {
        ShortcutLabel *label = main.lblShortcut(index);
        clsShortcut *obj = ShortcutParents::shortcutOf(label);
        if (!obj)
            continue;
        obj->Tags = MainModule::TrimBlanks(txtTags->text());
        if (style) {
            const int32_t present =
                obj->Color == -1 ? ShortcutParents::parentForeColor(label) : obj->Color;
            if (present != swatchColor) {
                label->setForeColor(swatchColor);
                obj->Color = swatchColor;
            }
            QFont f = label->font();
            f.setBold(ChkBold->isChecked());
            obj->FontBold = ChkBold->isChecked();
            // A size the label's font cannot take leaves the size as it was.
            if (sized && size > 0 && size <= 1638)
                f.setPointSizeF(size);
            label->setFont(f);
            main.SetNewLinkHeight(index);
        }
        obj->Confirm = chkConfirm->isChecked();
        obj->Admin = chkAdminPriv->isChecked();
        main.MoveLinkIcon(index, false);
    }
}

void frmEditLink::applySpeedLaunch() {
    ProgramState &s = state();
    const int chosen = cboSpeedLaunch->currentIndex();
    // No entry chosen (a stored number above 9 shows none): the stored number stays.
    if (chosen < 0)
        return;
    clsShortcut *own = ShortcutParents::shortcutOf(main.lblShortcut(s.CurrentShortcut));
    if (!own)
        return;
    if (chosen > 0) {
        for (ShortcutEntry &entry : s.ShortcutSlots) {
            if (entry.Index == -1 || !entry.Obj || entry.Index == s.CurrentShortcut ||
                entry.Obj->SpeedLaunch != chosen)
                continue;
            if (msgboxmodule::MsgBoxOnTopNoCollapse(
                    QStringLiteral("The selected Speed Launch number is already in use by \"") +
                        entry.Obj->FullCaption + QStringLiteral("\", replace?"),
                    52, QStringLiteral("Tavendrel")) != msgboxmodule::Answer::Yes)
                return;
            entry.Obj->SpeedLaunch = 0;
            break;
        }
    }
    own->SpeedLaunch = static_cast<uint8_t>(chosen);
}

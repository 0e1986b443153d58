// The container menu's shortcut entries: "&New" shortcuts in the current container, the paste
// entry, "&Start All" and the items of its "&Shortcuts" list.
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

// The shortcuts of the current container in slot order: their label index and object.
template <typename Visit> void forEachInCurrentContainer(frmMain &main, Visit visit) {
    ProgramState &s = state();
    for (size_t slot = 0; slot < s.ShortcutSlots.size(); ++slot) {
        const ShortcutEntry &entry = s.ShortcutSlots[slot];
        if (entry.Index < 0 || !entry.Obj)
            continue;
        ShortcutLabel *label = main.lblShortcut(entry.Index);
        if (!label || ShortcutParents::frameIndex(label->parentWidget()) != s.CurrentContainer)
            continue;
        if (!visit(entry.Index, *entry.Obj))
            return;
    }
}

} // namespace

void frmMain::mnuConPasteFiles_Click() {
    PrepareContainerInsertPoint();
    ExpandOrUnfold(state().CurrentContainer, false);
    PasteFiles(ContainerFrame(state().CurrentContainer));
}

void frmMain::mnuStartAll_Click() {
    ProgramState &s = state();
    const QLabel *title = ContainerLabel(s.CurrentContainer);
    if (s.ConfirmStartAllShortcuts &&
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Start all shortcuts in ") + (title ? title->text() : QString()) +
                QStringLiteral("?\r\n\r\n* Disable this confirmation from the Settings dialog."
                               "\r\n* Rather than starting all shortcuts, you can also expand "
                               "the container when you click the container icon."),
            36, QStringLiteral("Tavendrel")) != msgboxmodule::Answer::Yes)
        return;
    PreLaunch();
    forEachInCurrentContainer(*this, [this](int16_t index, const clsShortcut &obj) {
        state().CurrentShortcut = index;
        ClickShortcut = index; // an earlier drag's mark would otherwise stop the start
        // A copy: a launch error may open the properties dialog, which edits the object.
        const clsShortcut o = obj;
        LinkClick(this, o.Confirm, o.Confirm ? o.FullCaption : QString(), o.Parameters, o.Path,
                  o.StartIn, o.RunIn, o.Command, o.Admin, false);
        return true;
    });
}

void frmMain::mnuConItem_Click(int16_t Index) {
    const QAction *item = mnuConItem(Index);
    if (!item)
        return;
    // The item holds the caption it was made from; "[No Items]" holds none.
    const QString caption = item->data().toString();
    if (caption.isEmpty())
        return;
    forEachInCurrentContainer(*this, [this, &caption](int16_t index, const clsShortcut &obj) {
        if (obj.FullCaption.toLower() != caption)
            return true;
        ClickShortcut = index;
        StartShortcut(index, false, QString(), false);
        return false;
    });
}

// Tag start and the keyboard launcher box as the shortcuts meet them, the tag button of a
// container, whose colour tells whether the container shows a tag of its own, and the tag that
// such a container gives the shortcuts that arrive in it.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "launcher/TagText.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

// Started with all its launch fields, as the shortcut in its own slot.
void launchPlainly(frmMain &m, int16_t index) {
    const ShortcutEntry &entry = state().ShortcutSlots[size_t(index)];
    const clsShortcut shortcut = *entry.Obj; // a launch may edit the shortcut
    state().CurrentShortcut = entry.Index;
    m.ClickShortcut = entry.Index; // an earlier drag's mark would otherwise stop the start
    m.LinkClick(&m, shortcut.Confirm, shortcut.Confirm ? shortcut.FullCaption : QString(),
                shortcut.Parameters, shortcut.Path, shortcut.StartIn, shortcut.RunIn,
                shortcut.Command, shortcut.Admin, false);
}

} // namespace

void frmMain::StartAllWithTag(const QString &Tags) {
    if (Tags.trimmed().isEmpty()) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Tag Start: The selected shortcut does not have any tags"), 64,
            QStringLiteral("Tavendrel"));
        return;
    }
    ProgramState &s = state();
    for (size_t slot = 0; slot < s.ShortcutSlots.size(); ++slot) {
        const ShortcutEntry &entry = s.ShortcutSlots[slot];
        if (entry.Index == -1 || !entry.Obj || !TagText::SharesTag(entry.Obj->Tags, Tags))
            continue;
        UnselectShortcuts(true, -1, -1);
        launchPlainly(*this, int16_t(slot));
    }
}

void frmMain::LinkAdaptableLaunch(int16_t index) {
    if (index < 0 || size_t(index) >= state().ShortcutSlots.size())
        return;
    const ShortcutEntry &entry = state().ShortcutSlots[size_t(index)];
    if (entry.Index == -1 || !entry.Obj)
        return;
    if (entry.Obj->TagStart)
        StartAllWithTag(entry.Obj->Tags);
    else
        launchPlainly(*this, index);
}

bool frmMain::TagViewShown() const {
    return FrameLinkGroup && !FrameLinkGroup->isHidden();
}

void frmMain::SetTagMarkColor(bool ShowingOwnTag, int16_t Index) {
    Shape *mark = shapeTags(Index);
    if (!mark)
        return;
    if (ShowingOwnTag) {
        mark->setFillColor(labelForeColor(ContainerLabel(Index)));
    } else {
        const int32_t shrinkFill = shapeShrink(Index)->FillColor();
        const int32_t body = ContainerFrame(Index)->BackColor();
        int32_t fill = MainModule::ContrastShade(shrinkFill);
        if (fill == body)
            fill = PickDistinctColor(body, shrinkFill);
        mark->setFillColor(fill);
        if (const clsContainer *obj = ContainerObj(Index); obj && obj->RSS)
            mark->setBorderColor(MainModule::ContrastShade(fill));
    }
}

void frmMain::AddTagToSelectedShortcuts(int16_t Index) {
    const clsContainer *container = ContainerObj(Index);
    if (!container || container->ShowingTag.isEmpty())
        return;
    const QString &t = container->ShowingTag;
    const QList<int16_t> selected = state().SelectedShortcuts;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        clsShortcut *obj = ShortcutParents::shortcutOf(lblShortcut(*it));
        if (!obj)
            continue;
        obj->Tags = MainModule::TrimBlanks(obj->Tags);
        if (!TagText::Carries(obj->Tags, TagText::Key(t)))
            obj->Tags = obj->Tags.isEmpty() ? t : obj->Tags + QLatin1Char(',') + t;
    }
}

void frmMain::AddTagToShortcut(int16_t Index, int16_t shortcutIndex) {
    const clsContainer *container = ContainerObj(Index);
    clsShortcut *obj = ShortcutParents::shortcutOf(lblShortcut(shortcutIndex));
    if (container && obj && !container->ShowingTag.isEmpty())
        obj->Tags = container->ShowingTag;
}

// Tag start and the keyboard launcher box as the shortcuts meet them, and the tag button of
// a container, whose colour tells whether the container shows a tag of its own.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "workspace/frmMain.h"

namespace {

// The first of the shortcut's comma-separated tags that occurs inside the given text.
bool carriesTagIn(const QString &shortcutTags, const QString &givenLower) {
    QString own = shortcutTags.trimmed().toLower();
    if (own.isEmpty())
        return false;
    if (!own.endsWith(QLatin1Char(',')))
        own += QLatin1Char(',');
    const QStringList pieces = own.split(QLatin1Char(','));
    for (const QString &piece : pieces) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty() && givenLower.contains(tag))
            return true;
    }
    return false;
}

} // namespace

void frmMain::StartAllWithTag(const QString &Tags) {
    if (Tags.trimmed().isEmpty()) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Tag Start: The selected shortcut does not have any tags"), 64,
            QStringLiteral("Tavendrel"));
        return;
    }
    const QString given = Tags.toLower();
    ProgramState &s = state();
    for (size_t slot = 0; slot < s.ShortcutSlots.size(); ++slot) {
        const ShortcutEntry &entry = s.ShortcutSlots[slot];
        if (entry.Index == -1 || !entry.Obj || !carriesTagIn(entry.Obj->Tags, given))
            continue;
        const clsShortcut shortcut = *entry.Obj; // a launch may edit the shortcut
        UnselectShortcuts(true, -1, -1);
        s.CurrentShortcut = entry.Index;
        LinkClick(this, shortcut.Confirm, shortcut.Confirm ? shortcut.FullCaption : QString(),
                  shortcut.Parameters, shortcut.Path, shortcut.StartIn, shortcut.RunIn,
                  shortcut.Command, shortcut.Admin, false);
    }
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

void frmMain::FlipTags() {
    // The tag view is not built yet.
}

void frmMain::mnuUnhideTags_Click() {
    UhideTags();
}

void frmMain::mnuEditTags_Click() {
    // The tag editor is not built yet.
}

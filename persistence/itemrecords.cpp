// Item records and the running workspace: shortcuts and pictures made from the records that
// were read, and the records of one parent collected for writing. A record that no creator
// takes is kept as it was read and written back with its parent.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "workspace/frmMain.h"

namespace TL = TaggedLines;

namespace {

// The key of a parent in the kept items: -1 the workspace, else the container's slot.
int16_t parentKey(const QWidget *parent) {
    if (!parent || parent->objectName() != QLatin1String("ContainerFrame"))
        return -1;
    return static_cast<int16_t>(parent->property("ArrayIndex").toInt());
}

LinkRecord recordOf(const clsShortcut &s, const QLabel &label) {
    LinkRecord r;
    r.Size = TL::printedSingle(label.font().pointSizeF());
    r.LinkX = TL::printedSingle(Twips::left(&label));
    r.LinkY = static_cast<float>(Twips::top(&label));
    r.LinkLabel = s.FullCaption;
    r.LinkType = TL::printed(s.ShortcutType);
    r.LinkPath = s.Path;
    r.LinkParam = s.Parameters;
    r.Color = s.Color == -1 ? QStringLiteral("-1") : TL::printed(s.Color);
    r.Bold = TL::flag(s.FontBold);
    r.Confirm = TL::flag(s.Confirm);
    r.Command = TL::flag(s.Command);
    r.Icon = s.Icon;
    r.Tags = s.Tags;
    r.RunIn = TL::printed(s.RunIn);
    r.TagStart = TL::flag(s.TagStart);
    r.StartIn = s.StartIn;
    r.Admin = TL::flag(s.Admin);
    r.SpeedLaunch = s.SpeedLaunch ? TL::digits(s.SpeedLaunch) : TL::printed(0);
    r.Tip = s.Tip;
    return r;
}

bool belongsTo(const QWidget *parent, const QString &parentName, int16_t index) {
    return parent && parent->objectName() == parentName &&
           (index == -1 || parent->property("ArrayIndex").toInt() == index);
}

} // namespace

void frmMain::ReadLinkRecord(const LinkRecord &record, QWidget *parent) {
    state().KeptItems[parentKey(parent)].emplace_back(record);
}

void frmMain::ReadPictureRecord(const PictureRecord &record, int16_t parent) {
    if (state().PictureCount == 0)
        ShowSplashStatus(QStringLiteral("Loading Pictures..."));
    // No picture is made on the workspace yet: the record is kept as it was read.
    state().KeptItems[parent].emplace_back(record);
}

std::vector<ItemRecord> frmMain::WriteItemRecords(const QString &parentName, int16_t index) {
    const ProgramState &s = state();
    std::vector<ItemRecord> out;
    const auto kept = s.KeptItems.find(index);
    if (kept != s.KeptItems.end())
        for (const ItemRecord &item : kept->second)
            if (std::holds_alternative<PictureRecord>(item))
                out.push_back(item);
    for (const ShortcutEntry &slot : s.ShortcutSlots) {
        const QLabel *label = slot.Index >= 0 ? lblShortcut(slot.Index) : nullptr;
        if (!label || !slot.Obj || slot.Obj->Path.isEmpty() ||
            !belongsTo(label->parentWidget(), parentName, index))
            continue;
        out.emplace_back(recordOf(*slot.Obj, *label));
    }
    if (kept != s.KeptItems.end())
        for (const ItemRecord &item : kept->second)
            if (std::holds_alternative<LinkRecord>(item))
                out.push_back(item);
    return out;
}

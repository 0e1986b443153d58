// Item records and the running workspace: shortcuts and pictures made from the records that
// were read, and the records of one parent collected for writing. A record that no creator
// takes is kept as it was read and written back with its parent, below the live pictures.
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "persistence/KeptItems.h"
#include "persistence/ParentItems.h"
#include "persistence/SerialisedFiles.h"
#include "shortcuts/DesktopEntryFile.h"
#include "workspace/frmMain.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace TL = TaggedLines;

namespace {

// The stored path of a file shortcut as it is loaded. Workspaces saved before dropped
// launchers' programs were looked up hold such a program by its bare name ("xmessage"); it is
// looked up on the search path as a fresh drop does, so that the shortcut is not taken for a
// missing file. Only a bare name that names no file here and that the search path finds as a
// program changes: a path, an address, a drive-relative path and a command stay as written.
QString loadedFilePath(const LinkRecord &r) {
    const QString path = r.LinkPath.trimmed();
    const bool bareName = !path.isEmpty() && !path.contains(QLatin1Char('/')) &&
                          !path.contains(QLatin1Char('\\')) && !path.contains(QLatin1Char(':')) &&
                          !path.startsWith(QLatin1Char('@'));
    if (!bareName || TL::toBool(r.Command).value_or(false) || QFileInfo::exists(path))
        return r.LinkPath;
    return DesktopEntryFile::programPath(path);
}

// The key of a parent in the kept items: -1 the workspace, else the container's slot.
int16_t parentKey(const QWidget *parent) {
    if (!parent || parent->objectName() != QLatin1String("ContainerFrame"))
        return -1;
    return static_cast<int16_t>(parent->property("ArrayIndex").toInt());
}

} // namespace

std::map<int16_t, std::vector<ItemRecord>> &keptItems() {
    auto &kept = state().KeptItems;
    if (!kept)
        kept.reset(new KeptItemRecords());
    return kept->byParent;
}

void DestroyKeptItems::operator()(KeptItemRecords *kept) const {
    delete kept;
}

void frmMain::ReadLinkRecord(const LinkRecord &r, QWidget *parent) {
    ProgramState &s = state();
    const std::optional<double> type = TL::toNumber(r.LinkType);
    const std::optional<int32_t> x = TL::toInt32(r.LinkX);
    s.NewestShortcut = -1; // set again only when a shortcut is made of the record
    QString path = r.LinkPath;
    if (x && type && *type == 1) {
        AddURL(path, QString(), parent, static_cast<float>(*x), r.LinkY, QString());
    } else if (x && type && *type == 2) {
        // Loading never changes what a stored shortcut starts: a link file or a launcher that
        // is its target is not read again for the program it names.
        const bool extract = std::exchange(s.ExtractURLs, false);
        const auto restore = qScopeGuard([&s, extract] { s.ExtractURLs = extract; });
        path = loadedFilePath(r);
        AddFile(path, parent, static_cast<float>(*x), r.LinkY);
    }
    if (s.NewestShortcut == -1) {
        // No shortcut can be made of it: kept as it was read, and written back.
        keptItems()[parentKey(parent)].emplace_back(r);
        return;
    }
    applyLinkValues(s.NewestShortcut, r);
}

// The record's values, each one that converts; one that does not keeps the creator's value.
void frmMain::applyLinkValues(int16_t n, const LinkRecord &r) {
    clsShortcut &obj = *state().ShortcutSlots[static_cast<size_t>(n)].Obj;
    ShortcutLabel *label = lblShortcut(n);
    obj.FullCaption = r.LinkLabel;
    // Size and weight in one font change: each change re-lays the label out.
    QFont font = label->font();
    if (const std::optional<int16_t> size = TL::toInt16(r.Size); size && *size > 0)
        font.setPointSize(*size);
    if (const std::optional<bool> bold = TL::toBool(r.Bold))
        font.setBold(*bold);
    if (font != label->font())
        label->setFont(font);
    obj.FontBold = FontBold(label);
    obj.Parameters = r.LinkParam;
    obj.Command = TL::toBool(r.Command).value_or(obj.Command);
    obj.Icon = TL::trimmed(r.Icon);
    obj.Tip = TL::trimmed(r.Tip);
    // A tip set again is an event for the box all the same: most shortcuts have none.
    if (ShortcutIcon *icon = picShortcut(n); icon && icon->toolTip() != obj.Tip)
        icon->setToolTip(obj.Tip);
    obj.Tags = TL::trimmed(r.Tags);
    obj.Confirm = TL::toBool(r.Confirm).value_or(obj.Confirm);
    obj.TagStart = TL::toBool(r.TagStart).value_or(obj.TagStart);
    obj.StartIn = TL::trimmed(r.StartIn);
    obj.RunIn = TL::toInt16(r.RunIn).value_or(obj.RunIn);
    obj.Admin = TL::toBool(r.Admin).value_or(obj.Admin);
    obj.SpeedLaunch = TL::toByte(r.SpeedLaunch).value_or(obj.SpeedLaunch);
    SetNewLinkHeight(n);
    const auto *parent = qobject_cast<const Surface *>(label->parentWidget());
    if (TL::trimmed(r.Color) == QLatin1String("-1")) {
        obj.Color = -1;
        // The label was made in its surface's colour; a palette set again re-lays it out.
        if (parent && label->ForeColor() != parent->ForeColor())
            label->setForeColor(parent->ForeColor());
    } else if (const std::optional<int32_t> colour = TL::toInt32(r.Color)) {
        obj.Color = *colour;
        label->setForeColor(*colour);
    }
}

void frmMain::ReadPictureRecord(const PictureRecord &record, int16_t parent) {
    ProgramState &s = state();
    if (s.PictureCount == 0)
        ShowSplashStatus(QStringLiteral("Loading Pictures..."));
    const std::optional<float> x = TL::toSingle(record.PicX);
    if (!x || !AddPicture(record.PicPath, record.Comment, parent)) {
        // A picture whose file is not there now (its stick is not plugged in) comes back with
        // its file: the record is written back as it was read.
        keptItems()[parent].emplace_back(record);
        return;
    }
    const auto k = static_cast<int16_t>(s.PictureCount - 1);
    const std::optional<double> y = TL::toNumber(record.PicY);
    const std::optional<double> w = TL::toNumber(record.PicW);
    const std::optional<double> h = TL::toNumber(record.PicH);
    if (!y || !w || !h)
        return;
    Twips::setGeometry(PicContainer(k), *x, *y, *w, *h);
    Twips::setGeometry(PicImage(k), 0, 0, *w, *h);
    if (const std::optional<int32_t> counter = TL::toInt32(record.SlideShow))
        s.PictureSlots[static_cast<size_t>(k)].Obj->counter = *counter;
}

std::vector<ItemRecord> frmMain::WriteItemRecords(const QString &parentName, int16_t index) {
    if (parentName == QLatin1String("picBack") && index == -1)
        return SerialisedFiles::records(ParentItems(-1).of(-1));
    if (parentName == QLatin1String("ContainerFrame") && index >= 0)
        return SerialisedFiles::records(ParentItems(index).of(index));
    return {};
}

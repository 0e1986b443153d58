// A folder as a group of shortcuts in a container: the folder itself in bold, then up to a
// given number of its entries, stacked in columns below it.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "platform/folders.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

// The entries the folder lists: sub-folders and files, hidden ones included, in name order
// without regard to case; devices, pipes and sockets, dangling links and names that would
// break a line of the container file are left out. nullopt: the folder cannot be read.
std::optional<QStringList> folderEntries(const QString &folder) {
    const QFileInfo info(folder);
    if (!info.isDir())
        return QStringList(); // nothing is listed for what is not a folder
    if (!info.isReadable() || !info.isExecutable())
        return std::nullopt;
    QDir dir(folder);
    const QFileInfoList found =
        dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QFileInfo &entry : found) {
        const QString name = entry.fileName();
        if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            continue;
        names.append(name);
    }
    return names;
}

// Any failure is reported alike; the callers then add no message of their own.
bool failed() {
    msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Error Adding Folder"), 48,
                                        QStringLiteral("Tavendrel"));
    return true;
}

} // namespace

bool frmMain::AddFolderItems(int16_t limit, int16_t Index, QString &Path) {
    ProgramState &s = state();
    QString withoutSeparator = Path;
    if (withoutSeparator.size() > 1 && withoutSeparator.endsWith(Folders::Separator))
        withoutSeparator.chop(1);
    const QString Name = MainModule::FileNameOfPath(withoutSeparator);
    UnselectShortcuts(true, -1, -1);
    const bool large = s.WorkspaceFontSize > 10;
    const float X = large ? 800 : 600;
    const float Y = large ? 500 : 400;
    Surface *body = ContainerFrame(Index);
    if (!body)
        return failed();
    AddFile(Path, body, X, Y);
    const auto F = static_cast<int16_t>(s.ShortcutCount - 1);
    ShortcutLabel *folder = lblShortcut(F);
    AlignToGrid(folder);
    MoveLinkIcon(F, false);
    if (!Path.endsWith(Folders::Separator))
        Path += Folders::Separator;
    folder->setText(Name);
    if (clsShortcut *obj = ShortcutParents::shortcutOf(folder)) {
        obj->FullCaption = Name;
        obj->FontBold = true;
    }
    QFont bold = folder->font();
    bold.setBold(true);
    folder->setFont(bold);
    SetNewLinkHeight(F);
    SetSelection(folder, true);

    const std::optional<QStringList> entries = folderEntries(Path);
    if (!entries)
        return failed(); // the folder's shortcut stays, selected and not stacked
    int16_t Count = 0;
    for (const QString &entry : *entries) {
        if (Count >= limit)
            break;
        QString path = Path + entry; // the folder's own case, as the entries are listed
        AddFile(path, body, X, Y);
        SetSelection(lblShortcut(static_cast<int16_t>(s.ShortcutCount - 1)), true);
        ++Count;
    }
    ArrangeSelectionBelow(folder, false);
    return Count < limit;
}

// A folder as a group of shortcuts inside a container: the folder itself in bold, then up to a
// given number of its entries, stacked below it. The entries are read by name as a file manager
// lists them, ignoring case and a leading dot, so that hidden entries fall among the others; a
// link is listed as the link it is, and a name that holds a line break (which no data file
// line can keep) is left out.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "platform/folders.h"
#include "workspace/frmMain.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {

bool listable(const QFileInfo &entry) {
    const QString name = entry.fileName();
    if (name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')))
        return false;
    // Devices, pipes and sockets are the system's own entries.
    return entry.isSymLink() || entry.isFile() || entry.isDir();
}

// Orders names ignoring case and a leading dot; a name that only the dot tells apart comes
// after the one without.
bool byName(const QString &a, const QString &b) {
    const auto bare = [](const QString &name) {
        return name.startsWith(QLatin1Char('.')) ? QStringView(name).mid(1) : QStringView(name);
    };
    if (const int order = bare(a).compare(bare(b), Qt::CaseInsensitive); order != 0)
        return order < 0;
    if (a.startsWith(QLatin1Char('.')) != b.startsWith(QLatin1Char('.')))
        return !a.startsWith(QLatin1Char('.'));
    return a < b;
}

// The folder's first `limit` entries by name.
QStringList firstEntries(const QString &folder, int limit) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (listable(it.fileInfo()))
            names.append(it.fileName());
    }
    const auto end = names.begin() + std::min<qsizetype>(limit, names.size());
    std::partial_sort(names.begin(), end, names.end(), byName);
    names.erase(end, names.end());
    return names;
}

} // namespace

bool frmMain::AddFolderItems(int16_t MaxCount, int16_t Index, QString FolderPath) {
    ProgramState &s = state();
    QWidget *body = ContainerFrame(Index);
    if (!body)
        return true;
    QString folder = MainModule::TrimBlanks(FolderPath);
    if (folder.size() > 1 && folder.endsWith(Folders::Separator))
        folder.chop(1);
    const QString name = MainModule::FileNameOfPath(folder);
    UnselectShortcuts(true, -1, -1);
    const float X = s.WorkspaceFontSize > 10 ? 800 : 600;
    const float Y = s.WorkspaceFontSize > 10 ? 500 : 400;
    if (!RoomForShortcut())
        return true; // said so already
    QString path = folder;
    AddFile(path, body, X, Y);
    const auto F = s.NewestShortcut;
    ShortcutLabel *folderLabel = lblShortcut(F);
    AlignToGrid(folderLabel);
    MoveLinkIcon(F, false);
    if (clsShortcut *obj = s.ShortcutSlots[size_t(F)].Obj.get()) {
        obj->FullCaption = name;
        obj->FontBold = true;
    }
    folderLabel->setText(name);
    QFont bold = folderLabel->font();
    bold.setBold(true);
    folderLabel->setFont(bold);
    SetNewLinkHeight(F);
    SetSelection(folderLabel, true);

    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Error Adding Folder"), 48,
                                            QStringLiteral("Tavendrel"));
        return true;
    }
    const QStringList entries = firstEntries(folder, MaxCount);
    const QString prefix =
        folder.endsWith(Folders::Separator) ? folder : folder + Folders::Separator;
    for (const QString &entry : entries) {
        if (!RoomForShortcut())
            break;
        QString entryPath = prefix + entry;
        AddFile(entryPath, body, X, Y);
        SetSelection(lblShortcut(s.NewestShortcut), true);
    }
    ArrangeSelectionBelow(folderLabel, false);
    return static_cast<int>(entries.size()) < MaxCount;
}

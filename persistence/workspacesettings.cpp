// The settings file and the running workspace: applying what was read, collecting what is
// written, and the recent menus that the file carries.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/TextColour.h"
#include "core/Twips.h"
#include "core/WorkspaceFont.h"
#include "core/msgboxmodule.h"
#include "persistence/Loading.h"
#include "persistence/ParentItems.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString NoRecentShortcuts = QStringLiteral("[No Recent Shortcuts]");

} // namespace

void frmMain::readSettingsFile(LoadHeld &held) {
    ProgramState &s = state();
    DataFolderFiles disk = Persistence::dataFolderFiles();
    const QString path = disk.settingsFile();
    if (!QFileInfo::exists(path))
        return;
    ShowSplashStatus(QStringLiteral("Loading Workspace..."));
    const std::optional<QByteArray> bytes = DataFolderFiles::readWhole(path);
    if (!bytes) {
        // What cannot be read must not be overwritten by what little was.
        s.SavingRefusedBy = QStringLiteral("Cannot read: ") + QDir::toNativeSeparators(path);
        return;
    }
    SettingsFileContent content = SettingsFile::read(*bytes, s);
    applySettings(content, held);
}

void frmMain::applySettings(SettingsFileContent &c, LoadHeld &held) {
    ProgramState &s = state();
    static_cast<SettingsValues &>(s) = c.Values;
    mnuAlign->setChecked(s.AlignChecked);
    held.window = c.Held;
    held.recent = c.Recent;
    held.recentCount = c.RecentCount;
    if (c.Background) {
        picBack->setBackColor(*c.Background);
        setBackColor(MainModule::ContrastShade(picBack->BackColor()));
        picMoveMe->setBackColor(picBack->BackColor());
        PicDock->setBackColor(picBack->BackColor());
    }
    if (c.Foreground) {
        picBack->setForeColor(*c.Foreground);
        setTextColor(lblCaption, *c.Foreground);
    }
    if (c.FontName)
        s.WorkspaceFontName = MainModule::WorkspaceFontFace(*c.FontName);
    if (c.Wallpaper && QFileInfo(MainModule::ResolveDriveRelative(*c.Wallpaper)).isFile())
        s.Wallpaper = *c.Wallpaper;
    for (const ItemRecord &item : c.Items) {
        if (const auto *link = std::get_if<LinkRecord>(&item))
            ReadLinkRecord(*link, picBack);
        else
            ReadPictureRecord(std::get<PictureRecord>(item), -1);
    }
    if (c.CaptureNotice)
        msgboxmodule::MsgBoxOnTop(
            QStringLiteral(
                "Sorry, but the nested containers feature has been removed from this version. It "
                "was too buggy and slowed down Tavendrel's development. From now on, you can use "
                "the new Containers Tags feature, which allows you (in a much more intuitive way) "
                "to keep multiple shortcuts in a single container. Unfortunately this means that "
                "you will probably need to re-organize the workspace."),
            4144, QStringLiteral("Nested Containers"));
}

QByteArray frmMain::settingsFileBytes(bool hidden, bool exiting) {
    SettingsFileOutput o;
    state().AlignChecked = mnuAlign->isChecked();
    o.Values = state();
    SettingsWindow &w = o.Window;
    w.Hidden = hidden;
    w.WindowState = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
    w.Maximized = Maximized;
    if (exiting) { // the geometry written is the normal one
        setWindowState(Qt::WindowNoState);
        if (Maximized)
            lblCaption_DblClick();
    }
    w.X = static_cast<float>(Twips::left(this));
    w.Y = static_cast<float>(Twips::top(this));
    w.W = static_cast<float>(Twips::width(this));
    w.H = static_cast<float>(Twips::height(this));
    w.Suspended = mnuSuspendSlideOut->isChecked();
    w.Locked = mnuLock->isChecked();
    w.Background = picBack->BackColor();
    w.Foreground = picBack->ForeColor();
    o.Recent = recentShortcutEntries();
    o.Items = Persistence::savedFiles().serialised.workspaceRecords(ParentItems(-1).of(-1));
    return SettingsFile::write(o);
}

// ---- The recent-shortcuts menu ----

std::vector<RecentShortcutEntry> frmMain::recentShortcutEntries() {
    std::vector<RecentShortcutEntry> out;
    if (mnuRecentShortcut(0)->text() == NoRecentShortcuts)
        return out;
    for (int i = 0; i < mnuRecentShortcut.size(); ++i) {
        const QAction *item = mnuRecentShortcut(i);
        if (!item || !item->isVisible())
            continue;
        RecentShortcutEntry e{i, item->text(), 0, 0, QString()};
        // An item bound to no live shortcut keeps its caption and matches nothing at load.
        bool bound = false;
        const int slot = tagOf(item).toInt(&bound);
        const auto &slots = state().ShortcutSlots;
        bound = bound && slot >= 0 && slot < static_cast<int>(slots.size()) &&
                slots[static_cast<size_t>(slot)].Index >= 0;
        if (const QLabel *label = bound ? lblShortcut(slots[size_t(slot)].Index) : nullptr;
            label && label->parentWidget()) {
            e.Top = static_cast<float>(Twips::top(label));
            e.Left = static_cast<float>(Twips::left(label));
            e.ParentName = label->parentWidget()->objectName();
        }
        out.push_back(e);
    }
    return out;
}

void frmMain::RestoreRecentShortcuts(const std::array<RecentShortcutRecord, 11> &records,
                                     int16_t count) {
    const ProgramState &s = state();
    // The menu holds each shortcut once: two records that match one shortcut (two equal
    // captions stacked at one place) bind the second to the next match, else to none, so that
    // deleting the shortcut leaves no entry behind that names its freed slot.
    const auto boundBefore = [this](int entry, int16_t shortcut) {
        for (int j = 0; j < entry; ++j)
            if (tagOf(mnuRecentShortcut(j)) == QString::number(shortcut))
                return true;
        return false;
    };
    for (int i = 0; i < count && i < static_cast<int>(records.size()); ++i) {
        const RecentShortcutRecord &r = records[static_cast<size_t>(i)];
        QAction *item = mnuRecentShortcut.load(i);
        if (!item)
            return;
        item->setVisible(true);
        item->setText(r.Caption);
        // A record that matches no shortcut (renamed or moved since) is bound to none; the tag
        // an entry had before names nothing of this workspace.
        setTag(item, -1);
        for (const ShortcutEntry &slot : s.ShortcutSlots) {
            const QLabel *label = slot.Index >= 0 ? lblShortcut(slot.Index) : nullptr;
            if (!label || !label->parentWidget() || label->text() != r.Caption ||
                Twips::top(label) != r.Top || Twips::left(label) != r.Left ||
                label->parentWidget()->objectName() != r.ParentName || boundBefore(i, slot.Index))
                continue;
            setTag(item, slot.Index);
            break;
        }
    }
}

void frmMain::AddRecentSearchItem(int16_t index, const QString &text) {
    auto &items = state().RecentSearches.Items;
    if (index < 0 || index >= RecentSearchMenu::Size || items[static_cast<size_t>(index)])
        return;
    items[static_cast<size_t>(index)] = TaggedLines::trimmed(text);
}

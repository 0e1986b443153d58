// The workspace menu: the pop-up menu of the bare workspace and of the caption strip. Before
// it opens it is reduced for the tag view, its paste item follows the clipboard, and its lists
// of tags and detached containers are filled again. The keys its items show are carried out
// by the workspace's key handler, not by the menu.
#include "core/CopyPasteFiles.h"
#include "core/MainModule.h"
#include "core/Tag.h"
#include "launcher/TagText.h"
#include "platform/clipboard.h"
#include "workspace/Keys.h"
#include "workspace/MenuTicks.h"
#include "workspace/frmMain.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

namespace {

using TagText::NoTags;

// The text of an item: its caption and, after a tab, the key the key handler carries out.
void setCaption(QAction *item, const QString &caption, const char *keys = nullptr) {
    // A menu draws the text after a tab in its key column, so "&Note" with "Ctrl+N" becomes
    // "&Note", a tab and "Ctrl+N". No shortcut is set on the action itself. The whole text is
    // replaced, so a call without keys also drops a key shown before.
    item->setText(keys ? caption + QLatin1Char('\t') + QLatin1String(keys) : caption);
}

// A new item, owned by the window (the parent of every menu): emptying a menu never
// destroys it.
QAction *addItem(QMenu *menu, const char *name, const QString &caption,
                 const char *keys = nullptr) {
    // Submenus are children of the window too, so this finds the window whichever menu is passed
    // in.
    auto *item = new QAction(menu->parentWidget());
    item->setObjectName(QLatin1String(name));
    setCaption(item, caption, keys);
    menu->addAction(item);
    return item;
}

// An item made by its own subsystem, put into this menu with the key it shows.
QAction *addExisting(QMenu *menu, QAction *item, const char *name, const char *keys = nullptr) {
    item->setObjectName(QLatin1String(name));
    // The caption is cut at its tab first, so an item that already shows a key does not end up
    // with two. Without keys the text stays as its maker set it.
    if (keys)
        setCaption(item, frmMain::MenuCaption(item), keys);
    menu->addAction(item);
    return item;
}

// The new menu's parent is the window, not the outer menu: addItem and nested addSubmenu calls
// take their owner from parentWidget() and rely on this.
QMenu *addSubmenu(QMenu *menu, const char *name, const QString &caption) {
    auto *sub = new QMenu(caption, menu->parentWidget());
    sub->setObjectName(QLatin1String(name));
    // The entry that opens a submenu is an action of its own; ShowMainMenu hides a submenu through
    // it.
    sub->menuAction()->setObjectName(QLatin1String(name));
    menu->addMenu(sub);
    return sub;
}

} // namespace

// Gives the part before the first tab: "&Save", a tab and "F8" yields "&Save", with the ampersand
// kept. Text without a tab comes back whole, and a null item gives an empty string.
QString frmMain::MenuCaption(const QAction *item) {
    return item ? item->text().section(QLatin1Char('\t'), 0, 0) : QString();
}

// Items are added in the order they appear on screen, so moving a line here moves the entry. The
// items handed to addExisting, and mnuDock, must exist before this runs, because they are used
// without a null check.
void frmMain::createMainMenu() {
    mnuMain = new QMenu(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));

    mnuNewMenu = addSubmenu(mnuMain, "mnuNewMenu", QStringLiteral("&New"));
    addExisting(mnuNewMenu, mnuNew, "mnuNew", "Ctrl+C");
    addExisting(mnuNewMenu, mnuNewFolderLink, "mnuNewFolderLink", "Ctrl+K");
    mnuAddRSS = addItem(mnuNewMenu, "mnuAddRSS", QStringLiteral("R&SS News Feed"), "Ctrl+E");
    mnuNewNote = addItem(mnuNewMenu, "mnuNewNote", QStringLiteral("&Note"), "Ctrl+N");
    mnuAddReminder = addItem(mnuNewMenu, "mnuAddReminder", QStringLiteral("&Reminder"), "Ctrl+R");
    mnuNewMenu->addSeparator();
    mnuAddFileLink =
        addItem(mnuNewMenu, "mnuAddFileLink", QStringLiteral("&File Shortcut"), "Ctrl+F");
    mnuAddFolderLink =
        addItem(mnuNewMenu, "mnuAddFolderLink", QStringLiteral("&Directory Shortcut"), "Ctrl+D");
    mnuAddLink = addItem(mnuNewMenu, "mnuAddLink", QStringLiteral("&Web URL"), "Ctrl+W");
    mnuNewCommand =
        addItem(mnuNewMenu, "mnuNewCommand", QStringLiteral("&System Command"), "Ctrl+O");
    mnuNewMenu->addSeparator();
    mnuAddPicture = addItem(mnuNewMenu, "mnuAddPicture", QStringLiteral("&Picture"), "Ctrl+P");

    // Left empty here; refreshRecentShortcutsMenu fills it at each opening.
    mnuRecentShortcuts =
        addSubmenu(mnuMain, "mnuRecentShortcuts", QStringLiteral("&Recent Shortcuts"));

    mnuTags = addSubmenu(mnuMain, "mnuTags", QStringLiteral("&Tags"));
    mnuTagsFlip = addItem(mnuTags, "mnuTagsFlip", QStringLiteral("&Flip"));
    mnuUnhideTags = addItem(mnuTags, "mnuUnhideTags", QStringLiteral("Show &All"), "Ctrl+F5");
    mnuEditTags = addItem(mnuTags, "mnuEditTags", QStringLiteral("&Edit..."), "Ctrl+F4");
    mnuTags->addSeparator();
    // Element 0 of the array doubles as the placeholder line; ShowMainMenu gives it this caption
    // again before each fill.
    mnuTagsItem.setElement0(addItem(mnuTags, "mnuTagsItem", NoTags));

    mnuOrganize = addSubmenu(mnuMain, "mnuOrganize", QStringLiteral("&Arrange"));
    // The same menu object also pops up by itself from the dock button, so a change to its entries
    // shows in both places.
    mnuOrganize->addMenu(mnuDock);
    mnuAttach = addSubmenu(mnuOrganize, "mnuAttach", QStringLiteral("A&ttach..."));
    mnuAttachAll = addItem(mnuAttach, "mnuAttachAll", QStringLiteral("&Attach All"), "Ctrl+F3");
    mnuAttach->addSeparator();
    mnuDetachedContainer.setElement0(
        addItem(mnuAttach, "mnuDetachedContainer", QStringLiteral("[No Detached Containers]")));
    mnuOrganize->addSeparator();
    addExisting(mnuOrganize, mnuShrinkAll, "mnuShrinkAll", "Ctrl+F1");
    addExisting(mnuOrganize, mnuFoldAll, "mnuFoldAll", "Ctrl+F2");
    mnuVerifyShortcuts =
        addItem(mnuOrganize, "mnuVerifyShortcuts", QStringLiteral("&Verify Shortcuts"));
    mnuRemindersDelete =
        addItem(mnuOrganize, "mnuRemindersDelete", QStringLiteral("Delete &Reminders"));
    mnuOrganize->addSeparator();
    mnuRefreshIcons =
        addItem(mnuOrganize, "mnuRefreshIcons", QStringLiteral("Refresh &Icons"), "Shift+F5");
    addExisting(mnuOrganize, mnuLock, "mnuLock", "Ctrl+L");
    addExisting(mnuOrganize, mnuAlign, "mnuAlign");

    // Hidden until the menu finds something on the clipboard to paste.
    mnuPaste = addItem(mnuMain, "mnuPaste", QStringLiteral("Paste Text"), "Ctrl+V");
    mnuPaste->setVisible(false);
    // Kept in a member, unlike the other separators, because the reduced menu hides it.
    mnuSep18 = mnuMain->addSeparator();
    mnuSpeedLaunch = addItem(mnuMain, "mnuSpeedLaunch", QStringLiteral("Speed Launc&h"));
    mnuMain->addSeparator();
    mnuContainerLibrary =
        addItem(mnuMain, "mnuContainerLibrary", QStringLiteral("Container &Library..."), "F6");
    mnuProgramSettings = addItem(mnuMain, "mnuProgramSettings", QStringLiteral("&Settings"), "F3");
    mnuProgramAppearance =
        addItem(mnuMain, "mnuProgramAppearance", QStringLiteral("&Appearance"), "F4");
    addExisting(mnuMain, mnuSave, "mnuSave", "F8");
    mnuMain->addSeparator();
    addExisting(mnuMain, mnuTips, "mnuTips", "F1");
    mnuCheckForUpdate = addItem(mnuMain, "mnuCheckForUpdate", QStringLiteral("Check for &Updates"));
    mnuBackup = addItem(mnuMain, "mnuBackup", QStringLiteral("&Backup"));
    addExisting(mnuMain, mnuAbout, "mnuAbout");
    mnuMain->addSeparator();
    addExisting(mnuMain, mnuExitMainWin, "mnuExitMainWin");

    // Has to come last, since it connects the items created above.
    connectMainMenu();
}

// Gives handlers to the single items created by addItem. Of those put in by addExisting only
// mnuLock is connected here, and the two array placeholders are not.
void frmMain::connectMainMenu() {
    const auto click = [this](QAction *item, void (frmMain::*handler)()) {
        // The handlers take no arguments, so the checked flag that triggered() carries is dropped.
        connect(item, &QAction::triggered, this, handler);
    };
    click(mnuAddRSS, &frmMain::mnuAddRSS_Click);
    click(mnuNewNote, &frmMain::mnuNewNote_Click);
    click(mnuAddReminder, &frmMain::mnuAddReminder_Click);
    click(mnuAddFileLink, &frmMain::mnuAddFileLink_Click);
    click(mnuAddFolderLink, &frmMain::mnuAddFolderLink_Click);
    click(mnuAddLink, &frmMain::mnuAddLink_Click);
    click(mnuNewCommand, &frmMain::mnuNewCommand_Click);
    click(mnuAddPicture, &frmMain::mnuAddPicture_Click);
    click(mnuTagsFlip, &frmMain::FlipTags);
    click(mnuUnhideTags, &frmMain::mnuUnhideTags_Click);
    click(mnuEditTags, &frmMain::mnuEditTags_Click);
    click(mnuAttachAll, &frmMain::mnuAttachAll_Click);
    click(mnuVerifyShortcuts, &frmMain::mnuVerifyShortcuts_Click);
    click(mnuRemindersDelete, &frmMain::mnuRemindersDelete_Click);
    click(mnuRefreshIcons, &frmMain::mnuRefreshIcons_Click);
    click(mnuPaste, &frmMain::mnuPaste_Click);
    click(mnuSpeedLaunch, &frmMain::mnuSpeedLaunch_Click);
    click(mnuContainerLibrary, &frmMain::mnuContainerLibrary_Click);
    click(mnuProgramSettings, &frmMain::mnuProgramSettings_Click);
    click(mnuProgramAppearance, &frmMain::mnuProgramAppearance_Click);
    click(mnuCheckForUpdate, &frmMain::mnuCheckForUpdate_Click);
    click(mnuBackup, &frmMain::mnuBackup_Click);
    // The click handler decides the check mark itself, as the key handler's Ctrl+L does.
    MenuTicks::connectClick(mnuLock, this, &frmMain::mnuLock_Click);
}

void frmMain::mnuSpeedLaunch_Click() {
    // Goes through the key handler as Shift+Slash, so the menu item and the key share one path.
    Form_KeyDown(VirtualKey::Slash, ShiftBits::Shift);
}

void frmMain::mnuCheckForUpdate_Click() {
    // A wrapper is needed because the click helper accepts only handlers without parameters.
    CheckForUpdate(false);
}

// Everything that depends on the moment is settled before popup(), which returns at once instead
// of waiting for a choice.
void frmMain::ShowMainMenu(bool reduced) {
    // Visibility is set in both directions because one menu serves both views: what a reduced
    // opening hid must come back at the next full one.
    for (QAction *item : {mnuNewMenu->menuAction(), mnuOrganize->menuAction(), mnuProgramSettings,
                          mnuProgramAppearance, mnuSave, mnuSep18, mnuContainerLibrary})
        item->setVisible(!reduced);
    if (reduced)
        mnuPaste->setVisible(false);
    else
        OfferPaste();
    // Puts the placeholder text back before the refill, whatever the item read at the last
    // opening.
    setCaption(mnuTagsItem(0), NoTags);
    FillTagsMenu(-1);
    FillDetachedContainersMenu(false);
    refreshRecentShortcutsMenu();
    // A null action clears the default left by an earlier full opening.
    mnuMain->setDefaultAction(reduced ? nullptr : mnuSpeedLaunch);
    mnuMain->popup(QCursor::pos());
}

// Text wins over files: with both on the clipboard the item reads "Paste Text...". With no text
// and two files it reads "Paste Shortcuts...", and with neither it is hidden.
void frmMain::OfferPaste() {
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return; // the item keeps its caption and visibility
    // Only the count is used here; the list is there because the call fills one.
    QStringList files;
    const int count = CopyPasteFiles::PasteFilesFromClipboard(files);
    if (!CopyPasteFiles::TextToPaste().isEmpty()) {
        setCaption(mnuPaste, QStringLiteral("Paste Text..."), "Ctrl+V");
        mnuPaste->setVisible(true);
    } else if (count > 0) {
        setCaption(mnuPaste, QStringLiteral("Paste Shortcuts..."), "Ctrl+V");
        mnuPaste->setVisible(true);
    } else {
        // The old caption may stay, since both branches that show the item set it anew.
        mnuPaste->setVisible(false);
    }
}

// The recent shortcuts as the menu shows them: the loaded entries, newest first.
void frmMain::refreshRecentShortcutsMenu() {
    // clear() deletes actions owned by this menu, so the entries need another owner to survive
    // being added again.
    mnuRecentShortcuts->clear();
    // An empty slot is skipped and does not end the list: with three slots and the middle one
    // null, entries 0 and 2 are shown.
    for (int i = 0; i < mnuRecentShortcut.size(); ++i)
        if (QAction *entry = mnuRecentShortcut(i))
            mnuRecentShortcuts->addAction(entry);
}

// The container menu and the reminder menu: a right press on a container's title, body or
// shrunk icon opens one of them, with the entries that fit the container shown. Each entry's
// visibility and check mark are set at every opening and keep their values in between.
#include "containers/ContainerLook.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/CopyPasteFiles.h"
#include "core/ProgramState.h"
#include "workspace/MenuTicks.h"
#include "workspace/frmMain.h"

#include <QCursor>

namespace {

using ContainerLook::shrunk;

using ContainerLook::folded;

// Just the count matters; the list of names is dropped when the function returns.
bool clipboardHoldsFiles() {
    QStringList files;
    return CopyPasteFiles::PasteFilesFromClipboard(files) > 0;
}

void showEntry(QAction *entry, bool visible) {
    entry->setVisible(visible);
}

// A submenu's entry in its parent menu is its menuAction(). Calling setVisible on the QMenu itself
// would open or close the popup instead.
void showEntry(QMenu *submenu, bool visible) {
    submenu->menuAction()->setVisible(visible);
}

} // namespace

// Creates both menus and most of their entries. mnuConKeepExpanded, mnuContainerHideToolbar,
// mnuConRemove and the mnuSHSize actions are merely added here, so they must exist before this
// runs. The order of the calls is the order on the screen, and the form is the parent of both
// menus.
void frmMain::createContainerMenus() {
    const auto item = [this](QMenu *menu, const char *caption, void (frmMain::*handler)()) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // The handlers of these items reverse the tick themselves.
    const auto tickItem = [this](QMenu *menu, const char *caption, void (frmMain::*handler)()) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setCheckable(true);
        // Qt reverses the tick of a checkable action before it emits triggered. A handler that
        // reverses it again would undo the change, so these entries go through connectClick and
        // not through a plain connect.
        MenuTicks::connectClick(a, this, handler);
        return a;
    };
    mnuContainer = new QMenu(QStringLiteral("container"), this);
    mnuContainer->setObjectName(QStringLiteral("mnuContainer"));
    mnuConPasteFiles = item(mnuContainer, "&Paste Shortcuts...", &frmMain::mnuConPasteFiles_Click);
    mnuOpenFolder = item(mnuContainer, "&Open Folder", &frmMain::mnuOpenFolder_Click);
    mnuRefreshFolder = item(mnuContainer, "&Refresh Folder", &frmMain::mnuRefreshFolder_Click);
    mnuConNew = mnuContainer->addMenu(QStringLiteral("&New"));
    mnuConFileShortcut = item(mnuConNew, "&File Shortcut", &frmMain::mnuConFileShortcut_Click);
    mnuConDirectoryShortcut =
        item(mnuConNew, "&Directory Shortcut", &frmMain::mnuConDirectoryShortcut_Click);
    mnuConWebURL = item(mnuConNew, "&Web URL", &frmMain::mnuConWebURL_Click);
    mnuConCommand = item(mnuConNew, "&System Command", &frmMain::mnuConCommand_Click);
    mnuConNew->addSeparator();
    mnuConPicture = item(mnuConNew, "&Picture", &frmMain::mnuConPicture_Click);
    mnuConShortcuts = mnuContainer->addMenu(QStringLiteral("&Shortcuts"));
    mnuStartAll = item(mnuConShortcuts, "&Start All", &frmMain::mnuStartAll_Click);
    mnuConShortcuts->addSeparator();
    // Element 0 is a fixed entry made here, while further elements come from the factory on the
    // next line as entries without text, to be captioned later.
    mnuConItem.setElement0(mnuConShortcuts->addAction(QStringLiteral("[No Items]")));
    mnuConItem.setFactory([this](int) { return mnuConShortcuts->addAction(QString()); });
    // One connection on the submenu serves the shortcut entries, including those the factory makes
    // later. QMenu::triggered also reports Start All, which has its own handler, so the
    // ArrayMember property tells the shortcut entries apart and ArrayIndex says which one was
    // chosen.
    connect(mnuConShortcuts, &QMenu::triggered, this, [this](QAction *chosen) {
        if (chosen->property("ArrayMember").toBool())
            mnuConItem_Click(static_cast<int16_t>(chosen->property("ArrayIndex").toInt()));
    });
    mnuConMenuSep = mnuContainer->addSeparator();
    mnuContainer->addAction(mnuConKeepExpanded);
    mnuDetachContainer = item(mnuContainer, "&Detach", &frmMain::mnuDetachContainer_Click);
    mnuTurnToReminder =
        item(mnuContainer, "&Convert to Reminder", &frmMain::mnuTurnToReminder_Click);
    mnuAddToLibrary = item(mnuContainer, "&Submit to Library...", &frmMain::mnuAddToLibrary_Click);
    mnuSepRSS2 = mnuContainer->addSeparator();
    mnuRSSRefreshSelected = item(mnuContainer, "Re&fresh", &frmMain::mnuRSSRefreshSelected_Click);
    mnuRSSOpenWebsite = item(mnuContainer, "&Go to URL", &frmMain::mnuRSSOpenWebsite_Click);
    mnuRSSCopyURL = item(mnuContainer, "&Copy URL", &frmMain::mnuRSSCopyURL_Click);
    mnuRSSBuiltInViewer =
        tickItem(mnuContainer, "&Built-in Viewer", &frmMain::mnuRSSBuiltInViewer_Click);
    mnuRSSArticleTooltip =
        tickItem(mnuContainer, "&Article Tooltip", &frmMain::mnuRSSArticleTooltip_Click);
    mnuRSSResetIcon = item(mnuContainer, "&Reset Icon", &frmMain::mnuRSSResetIcon_Click);
    mnuSepRSS = mnuContainer->addSeparator();
    mnuConView = mnuContainer->addMenu(QStringLiteral("&View"));
    mnuContainerColors = item(mnuConView, "&Colors", &frmMain::mnuContainerColors_Click);
    mnuFontSize = item(mnuConView, "&Font Size", &frmMain::mnuFontSize_Click);
    mnuConSelectIcon = item(mnuConView, "Choose &Icon...", &frmMain::mnuConSelectIcon_Click);
    mnuSepConView = mnuConView->addSeparator();
    mnuShrunkenSize = mnuConView->addMenu(QStringLiteral("S&hrink Size"));
    // The order counts: ShowContainerMenu ticks entry 0 for a shrink width of 700, entry 1 for 650
    // and entry 2 for 410.
    for (int i = 0; i < 3; ++i)
        mnuShrunkenSize->addAction(mnuSHSize(i));
    mnuConView->addAction(mnuContainerHideToolbar);
    mnuConArrange = mnuContainer->addMenu(QStringLiteral("&Arrange"));
    mnuConInvertSelection =
        item(mnuConArrange, "&Invert Selection", &frmMain::mnuConInvertSelection_Click);
    mnuConUnselectAll = item(mnuConArrange, "&Unselect All", &frmMain::mnuConUnselectAll_Click);
    mnuConArrange->addSeparator();
    mnuConSwitchPlaces = item(mnuConArrange, "S&witch", &frmMain::mnuConSwitchPlaces_Click);
    mnuSetContainerSize = item(mnuConArrange, "Match &Size", &frmMain::mnuSetContainerSize_Click);
    mnuSetContainerTop = item(mnuConArrange, "Align &Top", &frmMain::mnuSetContainerTop_Click);
    mnuSetContainerLeft = item(mnuConArrange, "Align &Left", &frmMain::mnuSetContainerLeft_Click);
    mnuConArrange->addSeparator();
    mnuConRefreshIcons = item(mnuConArrange, "Refresh &Icons", &frmMain::mnuConRefreshIcons_Click);
    mnuConSpacebarFlip =
        tickItem(mnuConArrange, "&Spacebar Flip", &frmMain::mnuConSpacebarFlip_Click);
    mnuContainer->addAction(mnuConRemove);
    mnuConRename = item(mnuContainer, "Re&name", &frmMain::mnuConRename_Click);

    // Reminders have a menu of their own. ContainerLabel_MouseDown picks between the two by
    // GetReminder().IsReminder, so an entry meant for both kinds of container has to be added to
    // both menus.
    mnuReminder = new QMenu(QStringLiteral("mnuReminder"), this);
    mnuReminder->setObjectName(QStringLiteral("mnuReminder"));
    mnuReminderKeepExpanded =
        item(mnuReminder, "Keep &Expanded", &frmMain::mnuReminderKeepExpanded_Click);
    mnuEditReminder = item(mnuReminder, "&Edit Reminder", &frmMain::mnuEditReminder_Click);
    mnuTurnToNote = item(mnuReminder, "&Convert to Note", &frmMain::mnuTurnToNote_Click);
    mnuReminderRename = item(mnuReminder, "&Rename", &frmMain::mnuReminderRename_Click);
    mnuReminderColors = item(mnuReminder, "&Color", &frmMain::mnuReminderColors_Click);
    mnuReminder->addSeparator();
    mnuDeleteReminder = item(mnuReminder, "&Delete", &frmMain::mnuDeleteReminder_Click);
}

// Works in two steps: common values first, then the feed branch or the ordinary branch corrects
// them. The actions are shared by all containers, so an entry whose visibility depends on the
// container must be set on both paths, or it shows what the previously opened container left
// behind.
void frmMain::ShowContainerMenu(int16_t Index) {
    const ProgramState &s = state();
    const clsContainer *obj = ContainerObj(Index);
    if (!obj)
        return;
    mnuConSpacebarFlip->setChecked(obj->SpacebarFlip);
    // True for a container that is open just for now, either unfolded by a double-click or
    // expanded by hovering. The same value picks the default entry at the end.
    const bool keepExpanded = !shrunk(*this, Index) &&
                              (Index == TempUnfoldedContainer || Index == s.HoverExpandedContainer);
    showEntry(mnuConKeepExpanded, keepExpanded);
    // Hidden up front, so that each branch has to show just those that suit it: a feed gets the
    // font size back, an ordinary container may get any of the five.
    for (QAction *entry :
         {mnuTurnToReminder, mnuFontSize, mnuRefreshFolder, mnuOpenFolder, mnuConPasteFiles})
        showEntry(entry, false);
    showEntry(mnuAddToLibrary, true);
    showEntry(mnuConMenuSep, true);
    showEntry(mnuContainerHideToolbar, !folded(*this, Index));
    showEntry(mnuSepConView, !folded(*this, Index));
    mnuContainerHideToolbar->setChecked(obj->HideToolbar);
    const QList<QAction *> feedEntries = {
        mnuRSSRefreshSelected, mnuRSSOpenWebsite, mnuRSSCopyURL, mnuRSSBuiltInViewer,
        mnuRSSArticleTooltip,  mnuRSSResetIcon,   mnuSepRSS};
    if (obj->RSS) {
        for (QAction *entry : feedEntries)
            showEntry(entry, true);
        // The view may be missing, in which case both ticks are cleared.
        const UserControl1 *view = LstRSS(obj->RSSListIndex);
        mnuRSSBuiltInViewer->setChecked(view && view->BuiltInViewer());
        mnuRSSArticleTooltip->setChecked(view && view->ArticleTooltip());
        showEntry(mnuFontSize, true);
        showEntry(mnuConShortcuts, false);
        // For a feed the entries above this separator are all hidden, so it would otherwise stand
        // at the very top of the menu.
        showEntry(mnuConMenuSep, false);
        showEntry(mnuConNew, false);
    } else {
        // The count goes into the caption and also decides whether the submenu appears: 3
        // shortcuts give "Start All [3]", none hides the submenu.
        const int16_t count = CountContainerShortcuts(Index);
        BuildContainerItemsMenu(Index);
        mnuStartAll->setText(QStringLiteral("&Start All [") + QString::number(count) +
                             QLatin1Char(']'));
        showEntry(mnuConShortcuts, count != 0);
        for (QAction *entry : feedEntries)
            showEntry(entry, false);
        // Converting to a reminder and choosing a font size apply to the note's text, so both
        // depend on the note being visible.
        const bool noteShown = Visible(ContainerNote(Index));
        showEntry(mnuTurnToReminder, noteShown);
        showEntry(mnuFontSize, noteShown);
        // A container with a CopyPath shows a folder: it gains Open and Refresh and loses New and
        // Submit to Library. Its paste entry speaks of files instead of shortcuts.
        const bool folder = !obj->CopyPath.isEmpty();
        showEntry(mnuOpenFolder, folder);
        showEntry(mnuRefreshFolder, folder);
        showEntry(mnuConNew, !folder);
        showEntry(mnuAddToLibrary, !folder);
        mnuConPasteFiles->setText(folder ? QStringLiteral("&Paste Files...")
                                         : QStringLiteral("&Paste Shortcuts..."));
        // The clipboard is asked at each opening of an ordinary container's menu, so the entry
        // follows what was copied last.
        showEntry(mnuConPasteFiles, clipboardHoldsFiles());
    }
    // The width has to match exactly. 650 ticks the middle entry, while a width such as 500 leaves
    // all three without a tick, because they were cleared first.
    const int32_t shrinkWidth = obj->GetShrinkSize().X;
    for (int i = 0; i < 3; ++i)
        mnuSHSize(i)->setChecked(false);
    if (shrinkWidth == 410)
        mnuSHSize(2)->setChecked(true);
    else if (shrinkWidth == 650)
        mnuSHSize(1)->setChecked(true);
    else if (shrinkWidth == 700)
        mnuSHSize(0)->setChecked(true);
    mnuContainer->setDefaultAction(keepExpanded ? mnuConKeepExpanded : mnuDetachContainer);
    // popup() returns at once and the chosen handler runs later without an index.
    // mnuContainerHideToolbar_Click, for one, relies on CurrentContainer, which the right press
    // set before calling this method.
    mnuContainer->popup(QCursor::pos());
}

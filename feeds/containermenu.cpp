// What the container menu and the container hints use of the feeds: the headlines of a feed
// container, its downloaded icon, and the menu's feed entries.
#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "shortcuts/DriveRelative.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList frmMain::FeedHeadlines(int16_t RSSListIndex) {
    Q_UNUSED(RSSListIndex);
    return {}; // not built yet: the feed readers hold no headlines
}

void frmMain::DeleteCachedFeedIcon(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    if (!obj || !obj->RSS || obj->ShrinkPath.isEmpty())
        return;
    // Only a file lying directly in the icon cache was downloaded by the program.
    const QFileInfo icon(MainModule::ResolveDriveRelative(obj->ShrinkPath));
    const QString cache =
        QDir::cleanPath(state().DataFolder + Folders::Separator + QStringLiteral("iconcache"));
    if (QDir::cleanPath(icon.absolutePath()) == cache && !icon.isDir())
        QFile::remove(icon.absoluteFilePath());
}

void frmMain::mnuRSSRefreshSelected_Click() {
    // Not built yet: the selected feed containers download their feeds again.
}

void frmMain::mnuRSSOpenWebsite_Click() {
    // Not built yet: the feed's address is opened after the pre-launch step.
}

void frmMain::mnuRSSCopyURL_Click() {
    // Not built yet: the feed's address goes to the clipboard.
}

void frmMain::mnuRSSBuiltInViewer_Click() {
    // Not built yet: the selected feed views open headlines in the built-in viewer, or not.
}

void frmMain::mnuRSSArticleTooltip_Click() {
    // Not built yet: the selected feed views show the article tooltip, or not.
}

void frmMain::mnuRSSResetIcon_Click() {
    // Not built yet: the selected feed containers get the standard feed icon.
}

// The workspace's feed commands: New Feed, the Viewer (F12), and the container menu's Copy
// URL, Built-in Viewer, Article Tooltip and Reset Icon.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "feeds/FeedContainers.h"
#include "feeds/clsReader.h"
#include "feeds/frmAddRSS.h"
#include "platform/folders.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

void noFeedsToDisplay() {
    msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("No RSS news feeds to display"), 48,
                                        QStringLiteral("Tavendrel"));
}

// The visible, selected feed containers, in slot order.
std::vector<int16_t> selectedFeedContainers(frmMain &main) {
    std::vector<int16_t> chosen;
    for (const int16_t n : LiveContainers())
        if (Visible(main.Container(n)) && FontBold(main.ContainerLabel(n)) && ContainerObj(n)->RSS)
            chosen.push_back(n);
    return chosen;
}

// The two ticks of the container menu: the pressed container's tick, reversed, for every
// selected feed container.
void toggleOnSelected(frmMain &main, QAction *item, void (UserControl1::*set)(bool)) {
    main.SelectContainer(state().CurrentContainer);
    item->setChecked(!item->isChecked());
    for (const int16_t n : selectedFeedContainers(main))
        if (UserControl1 *view = main.LstRSS(ContainerObj(n)->RSSListIndex))
            (view->*set)(item->isChecked());
    main.UnselectContainers();
    main.SaveContainers(true);
}

void showAddFeedsDialog(frmMain &main) {
    frmAddRSS dialog(&main);
    showModal(&dialog);
}

} // namespace

void frmMain::mnuAddRSS_Click() {
    MainModule::EnableAutoCollapse(false);
    showAddFeedsDialog(*this);
    SaveWorkspace(true, false);
    MainModule::EnableAutoCollapse(true);
}

void frmMain::mnuRSSViewer_Click() {
    const ProgramState &s = state();
    for (const int16_t n : LiveContainers()) {
        const clsContainer *obj = ContainerObj(n);
        const clsReader *reader = obj->RSS ? MainModule::Reader(obj->RSSListIndex) : nullptr;
        if (reader && reader->Count() > 1) {
            ShowFeedViewerFor(n);
            return;
        }
    }
    const UserControl1 *first = LstRSS(0);
    if (!first || !MainModule::Reader(0) || s.ReaderCount < 1) {
        noFeedsToDisplay();
        return;
    }
    // Feed 0 is downloaded again; the viewer opens when its reply brings two or more headlines.
    // The program goes on meanwhile: the feed's container, not the whole screen, shows that it
    // downloads.
    MainModule::RefreshRSSFeed(0, first->GroupIndex(), [this] {
        const clsReader *reader = MainModule::Reader(0);
        const UserControl1 *view = LstRSS(0);
        if (reader && view && reader->Count() > 1)
            ShowFeedViewerFor(view->GroupIndex());
    });
}

void frmMain::ShowFeedViewerFor(int16_t slot) {
    const clsContainer *obj = ContainerObj(slot);
    const clsReader *reader = obj ? MainModule::Reader(obj->RSSListIndex) : nullptr;
    if (!reader || reader->Count() < 1) {
        noFeedsToDisplay();
        return;
    }
    state().CurrentContainer = slot;
    ShowRSSViewer(reader->NewsFeed().front(), false);
}

void frmMain::mnuRSSBuiltInViewer_Click() {
    toggleOnSelected(*this, mnuRSSBuiltInViewer, &UserControl1::setBuiltInViewer);
}

void frmMain::mnuRSSArticleTooltip_Click() {
    toggleOnSelected(*this, mnuRSSArticleTooltip, &UserControl1::setArticleTooltip);
}

void frmMain::mnuRSSCopyURL_Click() {
    const clsContainer *obj = ContainerObj(state().CurrentContainer);
    const clsReader *reader = obj ? MainModule::Reader(obj->RSSListIndex) : nullptr;
    if (!reader)
        return;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(reader->FeedURL);
}

// The containers stay selected and nothing is saved: the new icon reaches the files at the
// workspace's next save.
void frmMain::mnuRSSResetIcon_Click() {
    SelectContainer(state().CurrentContainer);
    for (const int16_t n : selectedFeedContainers(*this)) {
        DeleteCachedFeedIcon(n);
        QString icon = state().AppPath + Folders::Separator + QStringLiteral("rss.ico");
        ContainerObj(n)->ShrinkPath = icon;
        AddShrinkIcon(icon, n);
    }
}

int32_t frmMain::HeadlineCount(int16_t Index) {
    const clsContainer *obj = ContainerObj(Index);
    const clsReader *reader = obj && obj->RSS ? MainModule::Reader(obj->RSSListIndex) : nullptr;
    return reader ? reader->Count() : 0;
}

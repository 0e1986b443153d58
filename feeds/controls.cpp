// The workspace's feed controls: the feed views and last-update labels of the feed containers
// (element 0 of each exists from the start and serves the first feed), the feed button's
// menu and the container menu's feed entries.
#include "core/EventHook.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "feeds/FeedContainers.h"
#include "workspace/frmMain.h"

#include <QKeySequence>
#include <QMouseEvent>

namespace {

// Builds the feed side of the workspace form: feed views, last-update labels, the feed menu with
// its search-term submenu, and the mouse link of the feed button. createFeedControls makes element
// 0 of both control arrays and gives each array a factory, which produces later elements from the
// same helpers and copies colours from element 0. Menu actions call the form's click handlers
// through their triggered signal, while mouse events on labels and button pass through event hooks
// that turn them into button, shift and twips arguments. The search-term submenu is refilled from
// the program state whenever it is about to open.
UserControl1 *newFeedView(frmMain &main) {
    auto *view = new UserControl1(main.picBack);
    view->setObjectName(QStringLiteral("LstRSS"));
    view->hide();
    return view;
}

// A new view takes the colours that element 0 has.
void copyColours(const UserControl1 *from, UserControl1 *to) {
    // With no element 0 to copy from, the new view simply keeps its own default colours.
    if (!from)
        return;
    to->setFeedBackColor(from->FeedBackColor());
    to->setFeedForeColor(from->FeedForeColor());
    to->setUCBackBackColor(from->UCBackBackColor());
    to->SetLabelColor(from->LabelColor());
}

// Views and labels both start hidden on picBack; placeFeedControls later moves them into a
// container's body and shows them.
QLabel *newLastUpdateLabel(frmMain &main) {
    auto *label = new QLabel(QStringLiteral("Last Update"), main.picBack);
    label->setObjectName(QStringLiteral("lblRSSLastUpdate"));
    label->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(6.75);
    label->setFont(f);
    label->adjustSize();
    // adjustSize has just fitted the height to the small font, so only the width is overridden
    // here. At 15 twips to the pixel, 2500 twips is about 167 pixels, whatever the text's own
    // length.
    Twips::resize(label, 2500, Twips::height(label));
    label->hide();
    return label;
}

// The label's mouse reaches the form's handlers with the label's index.
void hookLastUpdate(frmMain &main, QLabel *label) {
    label->setMouseTracking(true);
    EventHook::install(label, [&main, label](QEvent *e) {
        if (!MouseCodes::isMouseEvent(e))
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        // The index is read from the property at each event instead of being captured when the
        // hook is installed, so the handlers get the value the label carries at that moment. A
        // label without the property would report 0.
        const auto index = static_cast<int16_t>(label->property("ArrayIndex").toInt());
        const int16_t button = MouseCodes::buttonsOf(m), shift = MouseCodes::shift(m->modifiers());
        const float x = MouseCodes::twipsX(m), y = MouseCodes::twipsY(m);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            main.lblRSSLastUpdate_MouseDown(index, button, shift, x, y);
            break;
        case QEvent::MouseMove:
            main.lblRSSLastUpdate_MouseMove(index, button, shift, x, y);
            break;
        case QEvent::MouseButtonRelease:
            main.lblRSSLastUpdate_MouseUp(index, button, shift, x, y);
            break;
        default:
            // Press, move and release are handled above, so this branch serves the double click.
            // It tests the button itself because lblRSSLastUpdate_DblClick receives only the index
            // and could not tell a right double click from a left one.
            if (m->button() == Qt::LeftButton)
                main.lblRSSLastUpdate_DblClick(index);
            break;
        }
        return true;
    });
}

// The form is the action's parent, so the action lives as long as the form and not merely as long
// as a menu that shows it.
QAction *item(frmMain &main, const QString &caption, void (frmMain::*handler)()) {
    auto *action = new QAction(caption, &main);
    QObject::connect(action, &QAction::triggered, &main, handler);
    return action;
}

} // namespace

// picBack and PicRSSRefreshALL must exist before this runs: the first becomes the parent of the
// new controls, the second is used without a check.
void frmMain::createFeedControls() {
    MainModule::CreateFeedTipPanel(*this);
    LstRSS.setElement0(newFeedView(*this));
    // The colours are taken when a view is made, so a later feed gets the colours element 0 has by
    // then, not those it started with.
    LstRSS.setFactory([this](int) {
        UserControl1 *view = newFeedView(*this);
        copyColours(LstRSS(0), view);
        return view;
    });
    QLabel *label0 = newLastUpdateLabel(*this);
    lblRSSLastUpdate.setElement0(label0);
    hookLastUpdate(*this, label0);
    lblRSSLastUpdate.setFactory([this](int) {
        QLabel *label = newLastUpdateLabel(*this);
        if (const QLabel *first = lblRSSLastUpdate(0))
            label->setPalette(first->palette());
        hookLastUpdate(*this, label);
        return label;
    });

    mnuRSSNewsFeeds = new QMenu(QStringLiteral("R&SS News Feeds"), this);
    mnuRSSRefreshAll =
        item(*this, QStringLiteral("&Refresh All"), &frmMain::mnuRSSRefreshAll_Click);
    mnuRSSRefreshAll->setShortcut(QKeySequence(Qt::Key_F11));
    mnuRSSSearchTerms = new QMenu(QStringLiteral("Recen&t Search Terms"), this);
    mnuRSSSearch = item(*this, QStringLiteral("&Search..."), &frmMain::mnuRSSSearch_Click);
    mnuRSSSearch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuRSSViewer = item(*this, QStringLiteral("&Viewer"), &frmMain::mnuRSSViewer_Click);
    mnuRSSViewer->setShortcut(QKeySequence(Qt::Key_F12));
    mnuRSSSettingsAddNew = item(*this, QStringLiteral("&New RSS..."), &frmMain::mnuAddRSS_Click);
    // The keys are the workspace's key handler's to carry out; the menus only show them.
    for (QAction *a : {mnuRSSRefreshAll, mnuRSSSearch, mnuRSSViewer})
        a->setShortcutContext(Qt::WidgetShortcut);
    mnuRSSNewsFeeds->addAction(mnuRSSRefreshAll);
    mnuRSSNewsFeeds->addSeparator();
    mnuRSSNewsFeeds->addMenu(mnuRSSSearchTerms);
    mnuRSSNewsFeeds->addAction(mnuRSSSearch);
    mnuRSSNewsFeeds->addAction(mnuRSSViewer);
    mnuRSSNewsFeeds->addSeparator();
    mnuRSSNewsFeeds->addAction(mnuRSSSettingsAddNew);
    // This action and the Edit entry are created once but added to the submenu only as it opens,
    // since each refill begins by clearing it.
    mnuHighlightRSS =
        item(*this, QStringLiteral("&Highlight Search Terms"), &frmMain::mnuHighlightRSS_Click);
    mnuHighlightRSS->setCheckable(true);
    mnuClearRecentSearchTerms =
        item(*this, QStringLiteral("&Edit..."), &frmMain::mnuClearRecentSearchTerms_Click);
    // The recent search terms, as the settings keep them, oldest first.
    connect(mnuRSSSearchTerms, &QMenu::aboutToShow, this, [this] {
        // clear() deletes the term actions, which the menu owns, along with their connections. The
        // highlight and edit actions belong to the form, so they are only taken out and can be
        // added again below.
        mnuRSSSearchTerms->clear();
        // setChecked does not emit triggered, so bringing the tick in line with the state does not
        // run mnuHighlightRSS_Click.
        mnuHighlightRSS->setChecked(state().HighlightRSSChecked);
        mnuRSSSearchTerms->addAction(mnuHighlightRSS);
        mnuRSSSearchTerms->addAction(mnuClearRecentSearchTerms);
        mnuRSSSearchTerms->addSeparator();
        const auto &items = state().RecentSearches.Items;
        // The captured index is the position in the stored list, empty places included. With "a",
        // an empty place and "b", the menu shows two terms, and choosing "b" passes 2.
        for (int16_t i = 0; i < static_cast<int16_t>(items.size()); ++i)
            if (items[static_cast<size_t>(i)]) {
                QAction *term = mnuRSSSearchTerms->addAction(*items[static_cast<size_t>(i)]);
                connect(term, &QAction::triggered, this, [this, i] { mnuRSSSearchItem_Click(i); });
            }
    });
    connect(mnuRSSNewsFeeds, &QMenu::aboutToHide, this, [this] { PicRSSRefreshALL->update(); });

    // The feed entries of the container menu are made with that menu.

    PicRSSRefreshALL->setToolTip(QStringLiteral("RSS News Feeds"));
    // A double-click event is not forwarded, so a release can reach PicRSSRefreshALL_MouseUp
    // without a MouseDown before it. That handler therefore inverts the image back only if the
    // "pressed" property is set.
    EventHook::install(PicRSSRefreshALL, [this](QEvent *e) {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto *m = static_cast<QMouseEvent *>(e);
        const int16_t button = MouseCodes::buttonsOf(m), shift = MouseCodes::shift(m->modifiers());
        if (e->type() == QEvent::MouseButtonPress)
            PicRSSRefreshALL_MouseDown(button, shift, MouseCodes::twipsX(m), MouseCodes::twipsY(m));
        else
            PicRSSRefreshALL_MouseUp(button, shift, MouseCodes::twipsX(m), MouseCodes::twipsY(m));
        return true;
    });
}

// The article viewer, and the test for the web view that it and the search need.
#include "feeds/frmRSSView.h"

#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "feeds/FeedContainers.h"
#include "feeds/FeedPage.h"
#include "feeds/clsReader.h"
#include "platform/webview.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPointer>
#include <QShortcut>

namespace {

// In twips, and used for both width and height: resizeEvent pushes a smaller window back up to it.
constexpr double ViewerMinimumSize = 5000;

QFont arialBold() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    return f;
}

// Headline numbers count from 1, while the reader's list counts from 0. With 12 headlines, numbers
// 1 to 12 give an item; 0, 13 or a feed without a reader give null. The result points into the
// reader's own list, so use it at once and don't keep it.
const clsHeadLine *itemOf(int16_t feed, int16_t number) {
    const clsReader *reader = MainModule::Reader(feed);
    if (!reader || number < 1 || number > reader->Count())
        return nullptr;
    return &reader->NewsFeed()[static_cast<size_t>(number - 1)];
}

// A count of 0 can mean an empty feed or no reader at all; known tells the two apart.
int32_t countOf(int16_t feed, bool &known) {
    const clsReader *reader = MainModule::Reader(feed);
    known = reader != nullptr;
    return reader ? reader->Count() : 0;
}

// The file that keeps the pages from showing: the web view's helper program, or the module
// that holds the view. One that is there but does not work is told apart from one not found.
QString missingFileSentence() {
    // The tests run in the same order as in HasBrowserComponent, so the file named is the one
    // behind the first test that failed.
    const QString file = state().NoBrowserComponent || !WebView::Available()
                             ? WebView::HelperProgram()
                             : FeedPage::ModuleFile();
    return QStringLiteral("A required system file, '") + file +
           (QFileInfo::exists(file) ? QStringLiteral("', cannot be used")
                                    : QStringLiteral("', cannot be found"));
}

} // namespace

// ---- The web view ----

bool frmMain::HasBrowserComponent() {
    return !state().NoBrowserComponent && WebView::Available() && FeedPage::ViewAvailable();
}

void frmMain::WarnNoBrowserComponent() {
    msgboxmodule::MsgBoxOnTopNoCollapse(
        missingFileSentence() +
            QStringLiteral("\r\nTavendrel is unable to use the internal RSS Viewer and Search "
                           "but the 'Open directly on the site' option has been selected and you "
                           "can view the feed using your web browser."),
        48, QStringLiteral("Tavendrel"));
}

// ---- Opening ----

void frmMain::ShowRSSViewer(const clsHeadLine &headline, bool quiet) {
    ProgramState &s = state();
    if (!HasBrowserComponent()) {
        // With the built-in viewer switched off, a quiet call goes straight to the link, and any
        // other call explains the reason instead.
        s.RSSBuiltInViewer = false;
        if (quiet) {
            PreLaunch();
            FeedLinks::OpenHeadlineLink(headline.ArticleLink);
        } else {
            WarnNoBrowserComponent();
        }
        return;
    }
    auto *viewer = qobject_cast<frmRSSView *>(RSSView.data());
    // A viewer already on screen keeps its feed list and only moves to the new headline. One that
    // is new or hidden is filled again and shown at the end.
    const bool shown = viewer && viewer->isVisible();
    if (!shown) {
        if (!viewer) {
            viewer = new frmRSSView(this);
            RSSView = viewer;
        }
        viewer->cboFeeds.clear();
        // Each entry carries its feed's list index as data, because a row number in the box need
        // not equal that index.
        for (const int16_t n : LiveContainers())
            if (const clsContainer *obj = ContainerObj(n); obj->RSS)
                viewer->cboFeeds.addItem(ContainerLabel(n)->text(), obj->RSSListIndex);
        PreLaunch();
    }
    const clsContainer *current = ContainerObj(s.CurrentContainer);
    if (!current)
        return;
    const int16_t r = current->RSSListIndex;
    const UserControl1 *view = LstRSS(r);
    // The underlined label counts from 0 and CurIndex from 1: label 4 gives headline 5. A label of
    // -1, or no view, gives 0, which becomes the first headline.
    viewer->CurIndex = static_cast<int16_t>(view ? view->iUnderlinedLabel + 1 : 0);
    if (viewer->CurIndex == 0)
        viewer->CurIndex = 1;
    if (!shown) {
        const QString title = ContainerLabel(s.CurrentContainer)->text();
        for (int i = 0; i < viewer->cboFeeds.count(); ++i)
            if (viewer->cboFeeds.itemText(i) == title) {
                viewer->cboFeeds.setCurrentIndex(i);
                // Setting the index from code does not emit activated, so the handler is called by
                // hand. The window is still hidden here, so it leaves CurIndex alone unless the
                // feed is empty, when it starts a download.
                viewer->cboFeeds_Click();
                break;
            }
    }
    // The loop above matches by title and stops at the first hit. If two containers are both
    // titled "News", it may pick the wrong one, so the feed is set again from the current
    // container.
    viewer->FeedIndex = r;
    viewer->DisplayRSS();
    if (!shown)
        viewer->show();
}

// ---- The window ----

frmRSSView::frmRSSView(QWidget *owner) : QWidget(owner, Qt::Window) {
    Windowing::setKind(this, Windowing::WindowKind::FeedViewer);
    setObjectName(QStringLiteral("frmRSSView"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("RSS Viewer"));
    Twips::resize(this, 8055, 4155);
    // The view has to exist before Form_Load and before the window is first activated, as both use
    // it.
    Web = FeedPage::CreateView(this);
    Web->setObjectName(QStringLiteral("Web"));
    Twips::setGeometry(Web, 120, 120, 7815, 2535);
    Twips::setGeometry(&cmdRefresh, 120, 3000, 855, 300);
    cmdRefresh.setToolTip(QStringLiteral("Refresh News Feed"));
    Twips::setGeometry(&cboFeeds, 1080, 3000, 3495, 330);
    cboFeeds.setEditable(false);
    Twips::setGeometry(&cmdBack, 4680, 3000, 375, 300);
    Twips::setGeometry(&cmdNext, 5160, 3000, 375, 300);
    cmdBack.setFont(arialBold());
    cmdNext.setFont(arialBold());
    Twips::setGeometry(&cmdOpen, 5640, 3000, 855, 300);
    QFont bold = cmdOpen.font();
    bold.setBold(true);
    cmdOpen.setFont(bold);
    cmdOpen.setDefault(true);
    Twips::setGeometry(&chkOnTop, 6600, 3000, 735, 300);
    chkOnTop.setCheckable(true);
    chkOnTop.setToolTip(QStringLiteral("Keep visible and above other windows"));
    connect(&cmdRefresh, &QPushButton::clicked, this, &frmRSSView::cmdRefresh_Click);
    connect(&cboFeeds, &QComboBox::activated, this, &frmRSSView::cboFeeds_Click);
    connect(&cmdBack, &QPushButton::clicked, this, &frmRSSView::cmdBack_Click);
    connect(&cmdNext, &QPushButton::clicked, this, &frmRSSView::cmdNext_Click);
    connect(&cmdOpen, &QPushButton::clicked, this, &frmRSSView::cmdOpen_Click);
    connect(&chkOnTop, &QPushButton::clicked, this, &frmRSSView::chkOnTop_Click);
    // The form sees Esc and Enter first, wherever the focus is.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    // Qt treats the main Return key and the keypad's Enter as two keys, so each needs its own
    // shortcut.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, &frmRSSView::enterKey);
    }
    Form_Load();
}

void frmRSSView::Form_Load() {
    const ProgramState &s = state();
    if (s.RSSViewerOnTop == 1) {
        // setChecked does not emit clicked, so the handler must be called to apply the state to
        // the window.
        chkOnTop.setChecked(true);
        chkOnTop_Click();
    }
    Twips::resize(this, s.RSSViewerW, s.RSSViewerH);
    Twips::move(this, s.RSSViewerX, s.RSSViewerY);
    PageHtml.clear();
    FeedPage::SetPage(Web, QString());
}

// Enter presses the button that has the focus, else "&Open".
void frmRSSView::enterKey() {
    if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
        button->click();
    else
        cmdOpen.click();
}

bool frmRSSView::event(QEvent *event) {
    // Each activation moves the focus into the page, so the keyboard scrolls the article rather
    // than working a button.
    if (event->type() == QEvent::WindowActivate)
        Web->setFocus();
    return QWidget::event(event);
}

void frmRSSView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const double w = std::max(Twips::width(this), ViewerMinimumSize);
    const double h = std::max(Twips::height(this), ViewerMinimumSize);
    // The inner resize can bring another resizeEvent, which finds the size already large enough
    // and so does not repeat it.
    if (w != Twips::width(this) || h != Twips::height(this))
        Twips::resize(this, w, h);
    // At the minimum height of 5000 the page gets 3800, and the row of controls sits at 120 + 3800
    // + 100 = 4020.
    Twips::resize(Web, w - 480, h - 1200);
    const double row = Twips::top(Web) + Twips::height(Web) + 100;
    for (QWidget *c : std::initializer_list<QWidget *>{&cmdRefresh, &cboFeeds, &cmdBack, &cmdNext,
                                                       &cmdOpen, &chkOnTop})
        Twips::setTop(c, row);
}

void frmRSSView::closeEvent(QCloseEvent *event) {
    // The settings are taken while the window still has its geometry; it is deleted once the close
    // is accepted.
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmRSSView::Form_Unload() {
    ProgramState &s = state();
    s.RSSViewerOnTop = chkOnTop.isChecked() ? 1 : 0;
    // A minimized or maximized window keeps the size and position saved earlier, while the on-top
    // choice above is saved in every case.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    s.RSSViewerH = static_cast<int32_t>(std::nearbyint(Twips::height(this)));
    s.RSSViewerW = static_cast<int32_t>(std::nearbyint(Twips::width(this)));
    s.RSSViewerY = static_cast<int32_t>(std::nearbyint(Twips::top(this)));
    s.RSSViewerX = static_cast<int32_t>(std::nearbyint(Twips::left(this)));
}

// ---- Showing a headline ----

void frmRSSView::DisplayRSS() {
    setCursor(Qt::WaitCursor);
    WritePage();
    // CurIndex is 0 after stepping back from 1 in an empty feed; there is no label to mark then.
    if (CurIndex >= 1)
        if (UserControl1 *view = MainForm().LstRSS(FeedIndex)) {
            view->SetRead(static_cast<int16_t>(CurIndex - 1));
            view->AddToOpenedHeadlines(static_cast<int16_t>(CurIndex - 1));
        }
    Web->setFocus();
    unsetCursor();
}

void frmRSSView::WritePage() {
    PageHtml.clear();
    const clsHeadLine *item = itemOf(FeedIndex, CurIndex);
    // Without an item the page text stays empty, which clears the article shown before. Otherwise
    // a heading such as "3/12 Title" goes above the description.
    if (item) {
        const clsReader *reader = MainModule::Reader(FeedIndex);
        PageHtml = QStringLiteral("<b><font size='5' color='#C0C0C0'>") +
                   QString::number(CurIndex) + QLatin1Char('/') + QString::number(reader->Count()) +
                   QLatin1Char(' ') + item->HeadLine + QStringLiteral("</font></b><hr><br>\n");
        PageHtml += item->Description.trimmed().isEmpty()
                        ? QStringLiteral("<html><head><b>No Description</b></head></html>")
                        : item->Description;
        PageHtml += QLatin1Char('\n');
    }
    FeedPage::SetPage(Web, PageHtml);
}

void frmRSSView::cboFeeds_Click() {
    if (cboFeeds.currentIndex() < 0)
        return;
    FeedIndex = static_cast<int16_t>(cboFeeds.currentData().toInt());
    const clsReader *reader = MainModule::Reader(FeedIndex);
    if (!reader)
        return;
    if (reader->Count() == 0) {
        // An empty feed downloads first, and the refresh then displays it. A filled one shows its
        // first headline only if the window is visible, since ShowRSSViewer picks the headline
        // itself while opening.
        cmdRefresh_Click();
    } else if (isVisible()) {
        CurIndex = 1;
        DisplayRSS();
    }
}

void frmRSSView::cmdBack_Click() {
    bool known = false;
    const int32_t count = countOf(FeedIndex, known);
    // Wraps round at the start: with 12 headlines, 1 goes to 12 and 5 to 4. An unknown feed leaves
    // the number as it is.
    if (known)
        CurIndex = static_cast<int16_t>(CurIndex == 1 ? count : CurIndex - 1);
    DisplayRSS();
    // DisplayRSS has moved the focus to the page; taking it back lets Enter press the same button
    // again.
    cmdBack.setFocus();
}

void frmRSSView::cmdNext_Click() {
    bool known = false;
    const int32_t count = countOf(FeedIndex, known);
    // The last headline wraps to 1, and so does any number when the feed is unknown.
    CurIndex = static_cast<int16_t>(!known || CurIndex == count ? 1 : CurIndex + 1);
    DisplayRSS();
    cmdNext.setFocus();
}

// The feed downloads again; its first headline shows once the download is in.
void frmRSSView::cmdRefresh_Click() {
    setCursor(Qt::WaitCursor);
    // Stays 0 when no live container shows this feed.
    int16_t control = 0;
    for (const int16_t n : LiveContainers())
        if (const clsContainer *obj = ContainerObj(n); obj->RSS && obj->RSSListIndex == FeedIndex) {
            control = n;
            break;
        }
    CurIndex = 1;
    // The window deletes itself on close, which can happen before the download ends; the guarded
    // pointer is then null and the callback does nothing.
    QPointer<frmRSSView> self(this);
    MainModule::RefreshRSSFeed(FeedIndex, control, [self] {
        if (!self)
            return;
        self->DisplayRSS();
        self->unsetCursor();
    });
}

void frmRSSView::cmdOpen_Click() {
    const bool onTop = chkOnTop.isChecked();
    const clsHeadLine *item = itemOf(FeedIndex, CurIndex);
    if (!item) {
        if (!onTop)
            close();
        return;
    }
    // The link is copied out first, so nothing below depends on the item staying in the reader's
    // list.
    const QString link = item->ArticleLink;
    // Unless it is kept on top, the window disappears before the link opens, and the close
    // afterwards saves its settings and deletes it.
    if (!onTop)
        hide();
    FeedLinks::OpenHeadlineLink(link);
    if (!onTop)
        close();
}

void frmRSSView::chkOnTop_Click() {
    // The button has already toggled when clicked arrives, so isChecked gives the new state.
    MainModule::SetTopMost(this, chkOnTop.isChecked(), 3);
    Web->setFocus();
}

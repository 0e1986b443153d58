// The headline search, and the recent search terms of the feed menu.
#include "feeds/frmRSSSearch.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/FeedPage.h"
#include "feeds/clsReader.h"
#include "launcher/frmEditTags.h"
#include "platform/windowing.h"
#include "workspace/AutoCollapse.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// A label's text is plain, so it is escaped before it joins the page's HTML; a title that holds
// "<" then shows that character instead of opening a tag.
QString titleLine(const QString &title) {
    return QStringLiteral("<p><strong>") + title.toHtmlEscaped() + QStringLiteral("</strong></p>");
}

// Auto-collapse stays off for as long as the dialog exists: the inner block destroys the dialog
// before the last line turns it on again. The term may be a reference into the recent list, which
// closing the dialog can shift, so it is read only before showModal.
void openSearch(frmMain &main, const QString &term, bool fromRecent) {
    MainModule::EnableAutoCollapse(false);
    {
        frmRSSSearch search(&main);
        if (fromRecent) {
            // Setting the text already runs txtSearch_Change, but that searches only for more than
            // two characters. SearchTag makes showEvent search in any case, which a remembered
            // term of two characters needs.
            search.txtSearch.setText(term);
            search.txtSearch.end(false);
            search.SearchTag = QStringLiteral("search");
        }
        showModal(&search);
    }
    MainModule::EnableAutoCollapse(true);
}

} // namespace

// ---- The feed menu's commands ----

void frmMain::mnuRSSSearch_Click() {
    if (!HasBrowserComponent()) {
        WarnNoBrowserComponent();
        return;
    }
    openSearch(*this, QString(), false);
}

void frmMain::mnuRSSSearchItem_Click(int16_t Index) {
    // The tests run in this order so that an index out of range or an empty slot is refused before
    // the slot is read. The placeholder entry is no term and opens nothing.
    const auto &items = state().RecentSearches.Items;
    if (Index < 0 || Index >= static_cast<int16_t>(items.size()) || !items[Index] ||
        *items[Index] == RecentSearchMenu::NoRecentSearch)
        return;
    if (!HasBrowserComponent()) {
        WarnNoBrowserComponent();
        return;
    }
    openSearch(*this, *items[Index], true);
}

void frmMain::mnuClearRecentSearchTerms_Click() {
    MainModule::EnableAutoCollapse(false);
    {
        frmEditTags editor(this);
        editor.setWindowTitle(QStringLiteral("Recent Search Terms"));
        editor.lblYouCan->setText(QStringLiteral("Select the search term and click delete"));
        editor.LoadRecentSearchTerms();
        showModal(&editor);
    }
    MainModule::EnableAutoCollapse(true);
    SaveWorkspace(true, false);
}

void frmMain::mnuHighlightRSS_Click() {
    ProgramState &s = state();
    s.HighlightRSSChecked = !s.HighlightRSSChecked;
    mnuHighlightRSS->setChecked(s.HighlightRSSChecked);
    SaveWorkspace(true, false);
}

// The oldest term leaves once ten are kept; a term kept already changes nothing.
void frmMain::AddRecentSearchTerm(const QString &term) {
    auto &items = state().RecentSearches.Items;
    // Counts the filled slots up to the first empty one; the list is kept filled from the front,
    // without gaps.
    int count = 0;
    for (const std::optional<QString> &item : items) {
        if (!item)
            break;
        if (*item == term)
            return;
        ++count;
    }
    // With ten terms kept, slots 1 to 9 move down to 0 to 8, which drops the oldest, and the new
    // term goes into slot 9.
    if (count > 9) {
        for (int j = 0; j < count - 1; ++j)
            items[static_cast<size_t>(j)] = items[static_cast<size_t>(j) + 1];
        items[static_cast<size_t>(count) - 1] = term;
        return;
    }
    // The placeholder is overwritten, not kept beside a term: with it alone in slot 0, count stays
    // 1 and the term lands in slot 0. With three real terms count becomes 4 and the term lands in
    // slot 3. An empty list gives slot 0 too, and there the first test keeps items[0] from being
    // read.
    if (count == 0 || *items[0] != RecentSearchMenu::NoRecentSearch)
        ++count;
    items[static_cast<size_t>(count) - 1] = term;
}

// ---- The window ----

frmRSSSearch::frmRSSSearch(QWidget *owner) : QDialog(owner) {
    Windowing::setKind(this, Windowing::WindowKind::Dialog);
    setObjectName(QStringLiteral("frmRSSSearch"));
    setWindowTitle(QStringLiteral("Search RSS"));
    Twips::resize(this, 9060, 5205);
    Twips::setGeometry(&txtSearch, 120, 120, 6135, 285);
    Web = FeedPage::CreateView(this);
    Web->setObjectName(QStringLiteral("Web"));
    Twips::setGeometry(Web, 120, 480, 8775, 4335);
    Twips::setGeometry(&chkFull, 120, 4920, 1335, 285);
    chkFull.setToolTip(QStringLiteral("Search descriptions"));
    Twips::setGeometry(&chkHeadline, 1440, 4920, 1095, 285);
    chkHeadline.setToolTip(QStringLiteral("Search headlines"));
    chkHeadline.setChecked(true);
    // The captions keep their whole text in this system's font.
    chkFull.resize(chkFull.sizeHint());
    // If the wider captions would meet, the second box moves to 8 pixels past the first.
    // resizeEvent changes only the tops of the boxes, so this spacing lasts.
    chkHeadline.resize(chkHeadline.sizeHint());
    if (chkFull.geometry().right() + 8 > chkHeadline.x())
        chkHeadline.move(chkFull.geometry().right() + 8, chkHeadline.y());
    connect(&txtSearch, &QLineEdit::textChanged, this, &frmRSSSearch::txtSearch_Change);
    const auto boxClicked = [this] {
        txtSearch.setFocus();
        txtSearch_Change();
    };
    connect(&chkFull, &QCheckBox::toggled, this, boxClicked);
    connect(&chkHeadline, &QCheckBox::toggled, this, boxClicked);
    txtSearch.installEventFilter(this);
    // Runs last, as it needs the view and the boxes. Restoring a box's state can fire boxClicked,
    // which finds the search text still empty and so starts no search.
    Form_Load();
}

void frmRSSSearch::Form_Load() {
    const ProgramState &s = state();
    MainModule::SetTopMost(this, true, 3);
    chkFull.setChecked(s.RSSchkFullValue);
    chkHeadline.setChecked(s.RSSchkHeadlineValue);
    ResultsHtml.clear();
    FeedPage::SetPage(Web, QString());
}

void frmRSSSearch::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (QWidget *o = parentWidget())
        move(o->geometry().center() - rect().center());
    txtSearch.setFocus();
    if (SearchTag == QLatin1String("search")) {
        Search();
        // Cleared so that showing the window again does not repeat the search.
        SearchTag.clear();
    }
}

// Ctrl+A in the box is swallowed.
bool frmRSSSearch::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &txtSearch && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_A && k->modifiers() == Qt::ControlModifier)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmRSSSearch::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    const double w = Twips::width(this), h = Twips::height(this);
    // The view starts at 480, so it ends at 480 + h - 1400 = h - 920, just above the boxes at h -
    // 900. The search box takes the view's width, and as both start at 120 their right edges line
    // up.
    Twips::resize(Web, w - 480, h - 1400);
    Twips::setTop(&chkFull, h - 900);
    Twips::setTop(&chkHeadline, h - 900);
    Twips::setWidth(&txtSearch, Twips::width(Web));
}

// Accepting, rejecting and closing a shown dialog all come through here, so the settings and the
// term are stored whichever way it ends.
void frmRSSSearch::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmRSSSearch::Form_Unload() {
    if (unloaded)
        return;
    // Set before the text is trimmed below: that setText can fire txtSearch_Change, which must not
    // start a search while the window closes.
    unloaded = true;
    ProgramState &s = state();
    s.RSSchkFullValue = chkFull.isChecked();
    s.RSSchkHeadlineValue = chkHeadline.isChecked();
    txtSearch.setText(txtSearch.text().trimmed());
    if (txtSearch.text().size() >= 2)
        MainForm().AddRecentSearchTerm(txtSearch.text());
}

void frmRSSSearch::txtSearch_Change() {
    if (unloaded)
        return;
    // Typing searches from the third character on, not counting spaces at the ends: "ab" only
    // resets the title, "abc" searches.
    if (txtSearch.text().trimmed().size() > 2)
        Search();
    else
        setWindowTitle(QStringLiteral("Search RSS"));
}

// ---- Searching ----

void frmRSSSearch::write(const QString &html) {
    // Only gathers the page; nothing shows until Search hands the whole text to the view.
    ResultsHtml += html;
    ResultsHtml += QLatin1Char('\n');
}

void frmRSSSearch::WriteRefreshHint() {
    write(QStringLiteral("<p><font size='2' color='#088A08'>Refresh the news feed</font></p>"));
}

void frmRSSSearch::WriteNoResults() {
    write(QStringLiteral("<p><font size='2' color='#000000'>No Results</font></p>"));
}

// The needle must come in lower case. The first match in any case gives the spelling, and every
// occurrence of that same spelling is marked: for "rain" in "Rain, Rain and rain" both "Rain" are
// marked and "rain" is not. A text without a match comes back unchanged, as happens when only the
// other half of an item matched.
QString frmRSSSearch::MarkSearchTerm(const QString &needle, const QString &text) {
    const qsizetype at = text.toLower().indexOf(needle);
    if (at < 0 || needle.isEmpty())
        return text;
    const QString piece = text.mid(at, needle.size());
    QString marked = text;
    return marked.replace(piece, QStringLiteral("<span style='background-color: #FFFF00;'>") +
                                     piece + QStringLiteral("</span>"));
}

void frmRSSSearch::WriteHit(const clsHeadLine &item, const QString &needle) {
    write(QStringLiteral("<b><font size='3' color='#C0C0C0'>") +
          MarkSearchTerm(needle, item.HeadLine) + QStringLiteral("</font></b><hr>"));
    write(MarkSearchTerm(needle, item.Description));
}

// Returns 1 or 0 for the caller to add up, so an item that matches in both headline and
// description counts once. The boxes decide what is searched, but a hit is written with both
// texts.
int16_t frmRSSSearch::MatchHeadline(const clsHeadLine &item) {
    const QString needle = txtSearch.text().toLower();
    if ((chkHeadline.isChecked() && item.HeadLine.toLower().contains(needle)) ||
        (chkFull.isChecked() && item.Description.toLower().contains(needle))) {
        WriteHit(item, needle);
        return 1;
    }
    return 0;
}

void frmRSSSearch::searchFeed(const QString &title, const clsReader *reader, int32_t &hits,
                              bool &populated) {
    write(titleLine(title));
    if (!reader || reader->Count() <= 0) {
        WriteRefreshHint();
        return;
    }
    // Set as soon as a feed has headlines, whether or not one matches, and not reset here, so one
    // such feed is enough for the whole search.
    populated = true;
    int32_t found = 0;
    // An empty needle is contained in every text, so without this test a blank search would list
    // every headline.
    const bool searching = !txtSearch.text().trimmed().isEmpty();
    for (const clsHeadLine &item : reader->NewsFeed())
        if (searching)
            found += MatchHeadline(item);
    hits += found;
    if (found == 0)
        WriteNoResults();
}

void frmRSSSearch::Search() {
    ResultsHtml.clear();
    int32_t hits = 0;
    bool populated = false;
    frmMain &main = MainForm();
    for (const int16_t n : LiveContainers()) {
        const clsContainer *obj = ContainerObj(n);
        // Detached containers are left to the second loop, which reads the headlines from the
        // window's own reader; taking them here too would list them twice.
        if (!obj->RSS || !Visible(main.Container(n)) || obj->Detached)
            continue;
        searchFeed(main.ContainerLabel(n)->text(), MainModule::Reader(obj->RSSListIndex), hits,
                   populated);
    }
    for (const frmContainer *w : frmContainer::loadedWindows()) {
        const clsContainer *obj = w->containerObject();
        if (!obj || !obj->RSS || w->isUnloaded() || !LiveContainer(w->G_GroupIndex))
            continue;
        searchFeed(main.ContainerLabel(w->G_GroupIndex)->text(), w->DetachedFeed.get(), hits,
                   populated);
    }
    setWindowTitle(QStringLiteral("Results: ") + QString::number(hits));
    // Tells "nothing to search" from "nothing found": feeds without headlines have by now written
    // their titles and refresh hints, and this line follows them.
    if (!populated)
        write(QStringLiteral(
            "<p><strong>Error: Could not find any populated RSS news feed</strong></p>"));
    FeedPage::SetPage(Web, ResultsHtml);
}

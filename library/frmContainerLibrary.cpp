/*
 * Lets the user search the shared containers on the web server page by page, add one to the
 * workspace, vote on it, or delete one by name and delete string. A search sends the text of the
 * field and a row offset, and the parsed reply fills a fixed set of labels. One index ties a row's
 * labels to its record and to the selection, so labels, records and row count must change
 * together. Auto-collapse is switched off when the dialog is built and on again when it is
 * unloaded, whichever way it ends.
 */
#include "library/frmContainerLibrary.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "library/LibraryWait.h"
#include "workspace/AutoCollapse.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {

// In this dialog's combo box these start at index 2, after the "Select tags" prompt and the
// "Votes" entry that the constructor inserts.
const QStringList Categories = {
    QStringLiteral("RSS"),           QStringLiteral("Bookmarks"), QStringLiteral("Shortcuts"),
    QStringLiteral("Notes"),         QStringLiteral("Windows"),   QStringLiteral("Web"),
    QStringLiteral("Mobile"),        QStringLiteral("Business"),  QStringLiteral("Gadgets"),
    QStringLiteral("Software"),      QStringLiteral("Freeware"),  QStringLiteral("Technology"),
    QStringLiteral("Science"),       QStringLiteral("News"),      QStringLiteral("Music"),
    QStringLiteral("Entertainment"), QStringLiteral("Design"),    QStringLiteral("Developer"),
};

// The order is the order on screen, four to a line, and the constructor colours index 5, "Votes",
// differently. Moving an entry means checking that index.
const QStringList QuickSearches = {
    QStringLiteral("Technology"), QStringLiteral("Science"),   QStringLiteral("Entertainment"),
    QStringLiteral("Music"),      QStringLiteral("Software"),  QStringLiteral("Votes"),
    QStringLiteral("Freeware"),   QStringLiteral("Bookmarks"), QStringLiteral("Shortcuts"),
    QStringLiteral("Notes"),      QStringLiteral("News"),      QStringLiteral("Business"),
};

const QString HelpText = QStringLiteral(
    "Select tags from the combo box above or manually enter keywords in the search field, then "
    "click the Go button. You can also select from the links below. Leave the search field empty "
    "to list all containers in the library sorted by date (new to old).");

constexpr double RowTop = 720;
// Seven rows just fit: the last name starts at 720 + 6 * 600 = 4320 and its description ends at
// 4800, above the buttons at 4890. A larger page size needs a new layout.
constexpr double RowStep = 600;
constexpr double RowLeft = 720;

QPushButton *button(QWidget *parent, const QString &text, double left, double top, double width) {
    auto *b = new QPushButton(text, parent);
    Twips::setGeometry(b, left, top, width, 375);
    return b;
}

void setColor(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

// A file that is missing or cannot be read gives a null pixmap, and the style's own icon takes its
// place.
QPixmap iconFile(const QString &name, QStyle::StandardPixmap fallback) {
    const QPixmap file(state().AppPath + QLatin1Char('/') + name);
    if (!file.isNull())
        return file;
    return QApplication::style()->standardIcon(fallback).pixmap(14, 14);
}

int box(const QString &text, int style, const QString &title = Version::Title) {
    return msgboxmodule::MsgBoxOnTop(text, style, title);
}

} // namespace

frmContainerLibrary::frmContainerLibrary(QWidget *owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmContainerLibrary"));
    setWindowTitle(QStringLiteral("Container Library"));
    LibraryWait::setUpDialog(this, 7560, 5370);

    cboTags = new QComboBox(this);
    Twips::setGeometry(cboTags, 120, 150, 2160, 330);
    txtTags = new QLineEdit(this);
    Twips::setGeometry(txtTags, 2400, 150, 3840, 330);
    cmdGo = button(this, QStringLiteral("&Go"), 6360, 135, 1080);
    // As the default button it also answers Enter in the search field.
    cmdGo->setDefault(true);

    lblNoResults = new LibraryLabel(this);
    lblNoResults->setWordWrap(true);
    lblNoResults->setText(HelpText);
    Twips::setGeometry(lblNoResults, RowLeft, RowTop, 6360, 900);

    QS.setFactory([this](int i) {
        auto *l = new LibraryLabel(this);
        // The caption doubles as the search term, since QS_Click copies it into the search field.
        l->setText(QuickSearches[i]);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setCursor(Qt::PointingHandCursor);
        setColor(l, i == 5 ? QColor(0, 128, 0) : QColor(0, 0, 128));
        Twips::setGeometry(l, RowLeft + 1620 * (i % 4), 1800 + 420 * (i / 4), 1560, 270);
        l->onPress = [this, i] {
            QS_Click(i);
        };
        return l;
    });

    shapeSelect = new QWidget(this);
    shapeSelect->setObjectName(QStringLiteral("shapeSelect"));
    // A plain child widget does not paint its background by itself; without this the selection
    // band would have no colour.
    shapeSelect->setAutoFillBackground(true);
    QPalette band = shapeSelect->palette();
    band.setColor(QPalette::Window, QColor(0xCC, 0xDD, 0xF5));
    shapeSelect->setPalette(band);
    Twips::setGeometry(shapeSelect, 0, 0, 6375, 615);
    shapeSelect->hide();

    const auto rowLabel = [this](int i, double top, bool bold) {
        auto *l = new LibraryLabel(this);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        Twips::setGeometry(l, RowLeft, top + RowStep * i, 6240, 240);
        // The index is captured by value, so each label keeps the number of its own row. Name and
        // description share this closure, and a press on either selects the row.
        l->onPress = [this, i] {
            SelectRow(i);
        };
        l->hide();
        return l;
    };
    // Captured by copy because rowLabel is a local of the constructor, while the stored factory
    // can outlive it.
    lblName.setFactory([=](int i) { return rowLabel(i, RowTop, true); });
    lblDes.setFactory([=](int i) { return rowLabel(i, RowTop + 240, false); });
    const auto voteLabel = [this](int i, bool up) {
        auto *l = new LibraryLabel(this);
        l->setText(up ? QStringLiteral("Up") : QStringLiteral("Down"));
        l->setToolTip(up ? QStringLiteral("Vote Up") : QStringLiteral("Vote Down"));
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSizeF(6.5);
        l->setFont(f);
        l->setCursor(Qt::PointingHandCursor);
        // The two vote labels are 180 high and start 180 apart, so they stack without a gap: row 2
        // has Up at 1920 and Down at 2100.
        Twips::setGeometry(l, 7005, (up ? 720 : 900) + RowStep * i, 480, 180);
        l->onPress = [this, i, up] {
            VoteContainer(up, i);
        };
        l->hide();
        return l;
    };
    cmdVote.setFactory([=](int i) { return voteLabel(i, true); });
    cmdVoteDown.setFactory([=](int i) { return voteLabel(i, false); });
    // All row labels are made once, hidden. A page only fills and shows them, so no more than
    // PageSize rows can ever be displayed.
    for (int i = 0; i < LibraryProtocol::PageSize; ++i) {
        lblName.load(i);
        lblDes.load(i);
        cmdVote.load(i);
        cmdVoteDown.load(i);
    }
    for (int i = 0; i < QuickSearches.size(); ++i)
        QS.load(i);

    picRSS = iconFile(QStringLiteral("rss-small.ico"), QStyle::SP_BrowserReload);
    picNote = iconFile(QStringLiteral("note.ico"), QStyle::SP_FileDialogDetailedView);
    picShortcuts = QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon).pixmap(14, 14);

    cmdBack = button(this, QStringLiteral("< &Back"), 120, 4890, 1080);
    cmdBack->setEnabled(false);
    cmdNext = button(this, QStringLiteral("&Next >"), 1260, 4890, 1080);
    cmdNext->setEnabled(false);
    lblDone = new QLabel(QStringLiteral("Done!"), this);
    QFont doneFont = lblDone->font();
    doneFont.setBold(true);
    lblDone->setFont(doneFont);
    setColor(lblDone, QColor(0, 160, 0));
    Twips::setGeometry(lblDone, 2520, 4950, 840, 270);
    lblDone->hide();
    cmdDelete = button(this, QStringLiteral("&Delete"), 3480, 4890, 1200);
    cmdAddContainers = button(this, QStringLiteral("&Add"), 4800, 4890, 1200);
    QFont addFont = cmdAddContainers->font();
    addFont.setBold(true);
    cmdAddContainers->setFont(addFont);
    cmdAddContainers->setToolTip(QStringLiteral("Add the selected container to the workspace"));
    cmdCancel = button(this, QStringLiteral("&Close"), 6240, 4890, 1200);
    TimerDone.setInterval(1500);

    // The activated signal comes only from a choice by the user, so the setCurrentIndex calls made
    // in code do not touch the search field. It also comes when the current entry is picked again.
    connect(cboTags, &QComboBox::activated, this, [this] { cboTags_Click(); });
    connect(cmdGo, &QPushButton::clicked, this, [this] { cmdGo_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdAddContainers, &QPushButton::clicked, this, [this] { cmdAddContainers_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(&TimerDone, &QTimer::timeout, this, [this] { TimerDone_Timer(); });

    // Load
    ProgramState &s = state();
    if (s.OnTop)
        MainModule::SetTopMost(this, true, 3);
    PageOffset = 0;
    if (MainForm().TagViewShown())
        MainForm().UhideTags();
    // Paired with the call in Unload, which turns auto-collapse on again.
    MainModule::EnableAutoCollapse(false);
    SelectedRow = -1;
    FillLibraryTagList(cboTags);
    // Put in here and not in FillLibraryTagList, so that other users of that list do not get it.
    // cboTags_Click relies on it being index 1.
    cboTags->insertItem(1, QStringLiteral("Votes"));
    cboTags->setCurrentIndex(0);
    txtTags->setPlaceholderText(
        QStringLiteral("Search by keywords | Leave empty for latest items"));
}

// Covers a dialog that is destroyed without passing through done(); after done() the second Unload
// returns at once.
frmContainerLibrary::~frmContainerLibrary() {
    Unload();
}

void frmContainerLibrary::FillLibraryTagList(QComboBox *combo) {
    combo->addItem(QStringLiteral("Select tags"));
    combo->addItems(Categories);
    combo->setCurrentIndex(0);
}

// Builds the search text from the chosen entries. The prompt at index 0 empties the field, "Votes"
// replaces what is there, and any entry replaces a text that contains "Votes". Otherwise the entry
// is appended, so "RSS" followed by "Music" gives "RSS Music".
void frmContainerLibrary::cboTags_Click() {
    const int i = cboTags->currentIndex();
    const QString entry = cboTags->currentText();
    if (i == 0) {
        txtTags->clear();
    } else if (i == 1 || txtTags->text().contains(QLatin1String("Votes"))) {
        // Keeps "Votes" from being combined with a category, whichever of the two is picked first.
        txtTags->setText(entry);
    } else if (!txtTags->text().contains(entry)) {
        QString text = txtTags->text().trimmed();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
            text += QLatin1Char(' ');
        txtTags->setText(text + entry);
    }
}

void frmContainerLibrary::cmdGo_Click() {
    // A new search starts at the first row; keeping the old offset would skip the best part of a
    // shorter result.
    PageOffset = 0;
    LoadLibraryPage();
    // LoadLibraryPage disables this button while it waits, and a disabled widget loses the focus,
    // so it is given back here.
    cmdGo->setFocus();
}

void frmContainerLibrary::QS_Click(int Index) {
    txtTags->setText(QS(Index)->text());
    cmdGo_Click();
}

void frmContainerLibrary::cmdNext_Click() {
    // The offset counts rows and not pages: 0, 7, 14 and so on.
    PageOffset += LibraryProtocol::PageSize;
    LoadLibraryPage();
    // Loading touches Back only at offset 0, where it disables it, so leaving the first page has
    // to enable it here.
    cmdBack->setEnabled(true);
}

void frmContainerLibrary::cmdBack_Click() {
    // Stops at 0, so the server is not sent a negative offset. On reaching 0 the load disables
    // Back.
    PageOffset = std::max(0, PageOffset - LibraryProtocol::PageSize);
    LoadLibraryPage();
}

void frmContainerLibrary::HideRows() {
    for (int i = 0; i < LibraryProtocol::PageSize; ++i)
        for (LibraryLabel *l : {lblName(i), lblDes(i), cmdVote(i), cmdVoteDown(i)})
            l->hide();
    shapeSelect->hide();
}

// Fetches the page at PageOffset for the text now in the search field. The old page is cleared
// before the request and not after it, because the windows go on repainting during the wait and
// DrawRowIcons would otherwise still find the old records.
void frmContainerLibrary::LoadLibraryPage() {
    cmdGo->setEnabled(false);
    lblNoResults->hide();
    for (int i = 0; i < QS.size(); ++i)
        QS(i)->hide();
    HideRows();
    update();
    Rows.clear();
    SelectedRow = -1;
    RowCount = 0;

    const HttpReply reply = LibraryWait::post(
        LibraryWait::address(QStringLiteral("listcontainers.php")),
        LibraryProtocol::listBody(txtTags->text(), PageOffset), LibraryProtocol::ListReplyCap);
    // Only a lost connection or a malformed list counts as a failure. An answer with a status
    // other than 200 adds no rows and ends as "No Results".
    bool failed = LibraryWait::lost(reply);
    if (!failed && reply.status == 200) {
        const LibraryProtocol::ListReply list =
            LibraryProtocol::readListReply(LibraryWait::text(reply));
        if (list.hasBox)
            box(list.box.text, list.box.style, list.box.title);
        // readListReply returns at most PageSize rows, which keeps the index in ParseLibraryLine
        // within the labels that exist.
        for (const LibraryRow &row : list.rows) {
            ParseLibraryLine(row);
            // Raised only after the row is filled, because ParseLibraryLine uses the count as the
            // index of the row it writes.
            ++RowCount;
        }
        failed = list.failed;
    }
    cmdGo->setEnabled(true);
    if (failed) {
        MainForm().ShowConnectionFailed();
        return;
    }
    // A full page is the only sign that more may follow. If the results end exactly with it, Next
    // is still enabled and the page after it shows "No Results".
    cmdNext->setEnabled(RowCount == LibraryProtocol::PageSize);
    if (RowCount == 0) {
        lblNoResults->setText(QStringLiteral("No Results"));
        lblNoResults->show();
    }
    if (PageOffset == 0)
        cmdBack->setEnabled(false);
}

void frmContainerLibrary::ParseLibraryLine(const LibraryRow &row) {
    const int r = RowCount;
    Rows.push_back(row);
    lblName(r)->setText(row.Name);
    lblDes(r)->setText(row.Description);
    for (LibraryLabel *l : {lblName(r), lblDes(r), cmdVote(r), cmdVoteDown(r)}) {
        l->show();
        // Brings the labels above the selection band, which is a sibling widget.
        l->raise();
    }
    update();
}

// The icons are painted on the dialog itself and so lie beneath its child widgets. They stay clear
// of the selection band: at 15 twips a pixel an icon covers pixels 24 to 38 and the band starts at
// 42.
void frmContainerLibrary::DrawRowIcons(QPainter &p) {
    for (int i = 0; i < static_cast<int>(Rows.size()) && i < LibraryProtocol::PageSize; ++i) {
        // isVisibleTo asks whether the label would show along with the dialog, so a hidden row
        // gets no icon even though its record exists.
        if (!lblName(i)->isVisibleTo(this))
            continue;
        const LibraryRow &row = Rows[static_cast<size_t>(i)];
        // RSS is tested first, so a record with both flags set gets the RSS icon.
        const QPixmap &icon = row.IsRSS ? picRSS : row.IsNote ? picNote : picShortcuts;
        const QRect place(lblName(i)->x() - Twips::toPixels(360), lblName(i)->y(), 14, 14);
        p.drawPixmap(place, icon);
    }
}

void frmContainerLibrary::paintEvent(QPaintEvent *event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    DrawRowIcons(p);
}

void frmContainerLibrary::SelectRow(int i) {
    // The labels exist for all seven rows, but only those below RowCount have a record behind
    // them.
    if (i < 0 || i >= RowCount)
        return;
    shapeSelect->move(lblName(i)->x() - Twips::toPixels(90),
                      lblName(i)->y() - Twips::toPixels(120));
    shapeSelect->show();
    // Must go behind the labels; on top it would cover the row's text and take its mouse presses.
    shapeSelect->lower();
    SelectedRow = i;
}

void frmContainerLibrary::VoteContainer(bool up, int i) {
    if (i < 0 || i >= RowCount)
        return;
    const LibraryRow &row = Rows[static_cast<size_t>(i)];
    const QString question =
        (up ? QStringLiteral("Vote UP ") : QStringLiteral("Vote DOWN ")) + row.Name +
        QStringLiteral("?\r\n\r\nEnter [Votes] in the search field to sort the containers by "
                       "votes.");
    // Any answer other than Yes ends here, before a request is sent.
    if (box(question, 36) != msgboxmodule::Answer::Yes)
        return;
    const QString page =
        up ? QStringLiteral("voteupcontainer.php") : QStringLiteral("votedowncontainer.php");
    askServer(page, LibraryProtocol::voteBody(row.ID));
}

void frmContainerLibrary::cmdDelete_Click() {
    const QString name = InputBox(
        QStringLiteral("Please enter the name (case-sensitive) of the container you wish to "
                       "delete:"),
        QString());
    // Trimming serves only to detect a blank entry; the name goes to the server exactly as typed,
    // since it has to match the stored one. A blank answer to either question ends the deletion.
    if (name.trimmed().isEmpty())
        return;
    const QString deleteString = InputBox(
        QStringLiteral("Please enter the unique delete string you received after submitting the "
                       "container:"),
        QString());
    if (deleteString.trimmed().isEmpty())
        return;
    askServer(QStringLiteral("deletecontainer.php"),
              LibraryProtocol::deleteBody(name, deleteString));
}

// Shared by votes and deletion, whose replies are read the same way: a lost connection gets the
// general failure message, a status other than 200 shows nothing, and otherwise the reply supplies
// the box. The list on screen is not reloaded.
void frmContainerLibrary::askServer(const QString &page, const QByteArray &body) {
    const HttpReply reply =
        LibraryWait::post(LibraryWait::address(page), body, LibraryProtocol::ReplyCap);
    if (LibraryWait::lost(reply)) {
        MainForm().ShowConnectionFailed();
        return;
    }
    LibraryBox answer;
    if (LibraryProtocol::readVoteReply(reply.status, LibraryWait::text(reply), answer))
        box(answer.text, answer.style, answer.title);
}

void frmContainerLibrary::cmdAddContainers_Click() {
    // SelectedRow is -1 until a row is pressed and again after each page load, so a selection does
    // not carry over to another page.
    if (SelectedRow < 0 || SelectedRow >= static_cast<int>(Rows.size())) {
        box(QStringLiteral("You must select a container to add from the list"), 48);
        return;
    }
    // Keeps a second press from starting another import while this one runs.
    cmdAddContainers->setEnabled(false);
    ProgramState &s = state();
    // The flag is meant for the import alone and is cleared before the workspace is saved below.
    s.ImportingFromLibrary = true;
    AddLibraryContainer(SelectedRow);
    s.ImportingFromLibrary = false;
    lblDone->show();
    // Starting a running timer begins its interval anew, so a second add within 1.5 seconds keeps
    // "Done!" up for the full time again.
    TimerDone.start();
    MainForm().SaveContainers(true);
    cmdAddContainers->setEnabled(true);
}

void frmContainerLibrary::cmdCancel_Click() {
    reject();
}

void frmContainerLibrary::TimerDone_Timer() {
    lblDone->hide();
    // The timer repeats by default; stopping it makes it fire once for each add.
    TimerDone.stop();
}

void frmContainerLibrary::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accepting, rejecting and closing the dialog all come through here, so the clean-up runs before
// the dialog's result is set and its modal loop ends.
void frmContainerLibrary::done(int result) {
    Unload();
    QDialog::done(result);
}

void frmContainerLibrary::Unload() {
    // Both done() and the destructor call this. The flag makes the second call do nothing, so
    // auto-collapse is not switched on again after other code may have turned it off.
    if (unloaded)
        return;
    unloaded = true;
    Rows.clear();
    TimerDone.stop();
    MainModule::EnableAutoCollapse(true);
}

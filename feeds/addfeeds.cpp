// The add-feeds dialog.
#include "feeds/frmAddRSS.h"

#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "feeds/FeedContainers.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

// Collects feed addresses and makes a feed container for each one when OK is pressed. An address
// reaches the list through the box and the Add button, or goes straight from the box to
// AddRSSContainer when the list is empty. The constructor lays out and connects the controls
// before Form_Load may fill the box from the clipboard. OK places the listed feeds from the
// program state's insert position, while Cancel makes nothing.
frmAddRSS::frmAddRSS(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    Windowing::setKind(this, Windowing::WindowKind::Dialog);
    setObjectName(QStringLiteral("frmAddRSS"));
    setWindowTitle(QStringLiteral("Add RSS News Feeds"));
    Twips::resize(this, 6720, 3675);
    setFixedSize(size());
    Twips::setGeometry(&txtRSS, 120, 120, 5535, 285);
    Twips::setGeometry(&cmdAdd, 5760, 105, 855, 300);
    Twips::setGeometry(&lstFeeds, 120, 480, 6495, 2595);
    Twips::setGeometry(&cmdRemove, 120, 3200, 1215, 375);
    Twips::setGeometry(&lblWait, 1440, 3280, 2535, 255);
    Twips::setGeometry(&OKButton, 4080, 3200, 1215, 375);
    Twips::setGeometry(&CancelButton, 5400, 3200, 1215, 375);
    QFont wait(QStringLiteral("Verdana"));
    wait.setPointSizeF(9.75);
    wait.setBold(true);
    lblWait.setFont(wait);
    lblWait.setAlignment(Qt::AlignCenter);
    lblWait.hide();
    QFont process(QStringLiteral("Arial"));
    process.setPointSizeF(8.25);
    process.setBold(true);
    OKButton.setFont(process);
    cmdAdd.setDefault(true);
    // With the other buttons' auto-default off, focus on one of them doesn't take the default away
    // from Add, so Enter still adds the address.
    for (QPushButton *b : {&cmdAdd, &cmdRemove, &OKButton, &CancelButton})
        b->setAutoDefault(false);
    cmdAdd.setAutoDefault(true);
    connect(&cmdAdd, &QPushButton::clicked, this, &frmAddRSS::cmdAdd_Click);
    connect(&cmdRemove, &QPushButton::clicked, this, &frmAddRSS::cmdRemove_Click);
    connect(&OKButton, &QPushButton::clicked, this, &frmAddRSS::OKButton_Click);
    connect(&CancelButton, &QPushButton::clicked, this, &frmAddRSS::CancelButton_Click);
    txtRSS.installEventFilter(this);
    Form_Load();
}

void frmAddRSS::Form_Load() {
    MainModule::SetTopMost(this, true, 3);
    const QString clip = QGuiApplication::clipboard()->text();
    // Only the prefix is compared, case included; AddRSSContainer decides later whether the
    // address is accepted.
    if (clip.startsWith(QLatin1String("http")))
        txtRSS.setText(clip);
}

void frmAddRSS::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (QWidget *o = parentWidget())
        move(o->geometry().center() - rect().center());
    txtRSS.setFocus();
    txtRSS.selectAll();
}

// The address box selects its whole text whenever it gets the focus.
bool frmAddRSS::eventFilter(QObject *watched, QEvent *event) {
    // Queued because a mouse click gives focus before its press is handled, and that press would
    // set the cursor and drop a selection made here.
    if (watched == &txtRSS && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(&txtRSS, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(watched, event);
}

// Takes off one slash at most: "a/b//" becomes "a/b/".
void frmAddRSS::StripTrailingSlash() {
    QString text = txtRSS.text();
    if (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
        txtRSS.setText(text);
    }
}

void frmAddRSS::cmdAdd_Click() {
    StripTrailingSlash();
    lstFeeds.addItem(txtRSS.text());
    txtRSS.clear();
    txtRSS.setFocus();
}

void frmAddRSS::cmdRemove_Click() {
    if (lstFeeds.count() == 0)
        return;
    // The current row need not be selected, so both are checked; takeItem hands the item over,
    // hence the delete.
    if (QListWidgetItem *selected = lstFeeds.currentItem(); selected && selected->isSelected())
        delete lstFeeds.takeItem(lstFeeds.row(selected));
    if (lstFeeds.count() > 0)
        lstFeeds.setCurrentRow(0);
}

void frmAddRSS::OKButton_Click() {
    PointerOverride busy(Qt::WaitCursor);
    lblWait.show();
    repaint();
    bool outcome = true;
    ProgramState &s = state();
    frmMain &main = MainForm();
    // Once the list has a row, text left in the box is ignored.
    if (!txtRSS.text().isEmpty() && lstFeeds.count() == 0) {
        StripTrailingSlash();
        QString address = txtRSS.text();
        outcome = MainModule::AddRSSContainer(address);
    } else {
        double x = s.InsertX, y = s.InsertY;
        // Runs from the end so that removing row i shifts only rows already handled. With three
        // addresses the third lands at x, y, the second 100 twips further right and down, the
        // first 200.
        for (int i = lstFeeds.count() - 1; i >= 0; --i) {
            QString address = lstFeeds.item(i)->text();
            if (MainModule::AddRSSContainer(address)) {
                delete lstFeeds.takeItem(i);
                // Relies on the container just made being the last one counted.
                if (QWidget *box = main.Container(static_cast<int16_t>(s.ContainerCount - 1))) {
                    Twips::move(box, x, y);
                    main.KeepInside(box);
                }
                x += 100;
                y += 100;
            } else {
                // A refused address keeps its row and uses up no offset, and the loop goes on with
                // the rest.
                outcome = false;
            }
        }
    }
    if (!outcome)
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Failed to add all news feeds"), 48,
                                  QStringLiteral("Tavendrel"));
    accept();
}

void frmAddRSS::CancelButton_Click() {
    reject();
}

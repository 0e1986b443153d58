/*
 * Builds a small fixed-size window that takes a web address and a label and hands them to the main
 * form as a new shortcut. Each change of the address rewrites the label, so a label typed by hand
 * lasts only until the address changes again. Adding places the shortcut at the insert point plus
 * a cascade offset, both kept in the program state, and then reads the new shortcut's number back
 * from that state for the steps that follow. Every way of closing ends in hide(), so the same
 * dialog can be shown again with its fields as they were.
 */
#include "shortcuts/frmInternetShortcut.h"

#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int32_t CascadeStep = 300; // twips

QLabel *captionLabel(QWidget *parent, const QString &text, double right, double top) {
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    l->adjustSize(); // sized to its text, right-aligned at the text boxes
    // The right edge is the fixed one: with right = 780, a text 400 twips wide starts at 380. That
    // leaves 60 twips before the text boxes at 840.
    Twips::move(l, right - Twips::width(l), top);
    return l;
}

QLineEdit *textBox(QWidget *parent, double left, double top) {
    auto *t = new QLineEdit(parent);
    // 840 + 3735 = 4575, the same right edge as the Close button (3360 + 1215), 120 twips short of
    // the dialog's width of 4695. Change one of these and the others have to follow.
    Twips::setGeometry(t, left, top, 3735, 285);
    return t;
}

QCheckBox *checkBox(QWidget *parent, const QString &caption, const QString &tip, double left,
                    double top) {
    auto *c = new QCheckBox(caption, parent);
    c->setToolTip(tip);
    c->adjustSize();
    Twips::move(c, left, top);
    return c;
}

QPushButton *button(QWidget *parent, const QString &caption, double left) {
    auto *b = new QPushButton(caption, parent);
    Twips::setGeometry(b, left, 1320, 1215, 375);
    return b;
}

} // namespace

frmInternetShortcut::frmInternetShortcut(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    Windowing::setKind(this, Windowing::WindowKind::Dialog);
    setObjectName(QStringLiteral("frmInternetShortcut"));
    setWindowTitle(QStringLiteral("Add URL"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFixedSize(Twips::toPixels(4695), Twips::toPixels(1815));

    lblCaption[1] = captionLabel(this, QStringLiteral("URL:"), 780, 195);
    txtAddress = textBox(this, 840, 120);
    lblCaption[0] = captionLabel(this, QStringLiteral("Label:"), 780, 525);
    txtLabel = textBox(this, 840, 480);
    chkFavIcon = checkBox(this, QStringLiteral("Download Favicon"),
                          QStringLiteral("Download the website's custom icon"), 120, 1080);
    chkFavIcon->setChecked(true);
    chkKeepOpen =
        checkBox(this, QStringLiteral("&Keep Open"),
                 QStringLiteral("Keep this dialog open to quickly add more URLs"), 120, 1440);
    OKButton = button(this, QStringLiteral("&Add"), 2040);
    // Enter pressed in either text box adds the URL.
    OKButton->setDefault(true);
    CancelButton = button(this, QStringLiteral("&Close"), 3360);

    connect(OKButton, &QPushButton::clicked, this, &frmInternetShortcut::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmInternetShortcut::CancelButton_Click);
    connect(txtAddress, &QLineEdit::textChanged, this, &frmInternetShortcut::txtAddress_Change);
    // clicked, unlike toggled, is not emitted by setChecked(), so only the user's own click sends
    // the focus back to the address.
    connect(chkKeepOpen, &QCheckBox::clicked, txtAddress,
            [this] { txtAddress->setFocus(Qt::OtherFocusReason); });
    txtLabel->installEventFilter(this);

    MainModule::SetTopMost(this, true, MainModule::NoMoveNoSize);
    // Set after the connections, so this already runs txtAddress_Change; txtLabel must exist by
    // then. The scheme alone proposes an empty label.
    txtAddress->setText(QStringLiteral("http://"));
    // 7 is the length of the scheme just set, which puts the caret right behind it.
    txtAddress->setCursorPosition(7);
    if (owner)
        move(owner->geometry().center() - rect().center());
}

QString frmInternetShortcut::ProposedCaption(const QString &address) {
    QString T = address;
    if (T.startsWith(QLatin1String("http://")))
        T.remove(0, 7);
    if (T.endsWith(QLatin1String(".com")))
        T.chop(4);
    if (T.startsWith(QLatin1String("www.")))
        T.remove(0, 4);
    return T;
}

void frmInternetShortcut::txtAddress_Change() {
    txtLabel->setText(ProposedCaption(txtAddress->text()));
}

void frmInternetShortcut::OKButton_Click() {
    setCursor(Qt::WaitCursor);
    frmMain &form = MainForm();
    ProgramState &s = state();
    // A blank address or a full workspace adds nothing and leaves the cascade alone, but the steps
    // after this block still run, so the dialog hides unless it is kept open.
    if (!MainModule::TrimBlanks(txtAddress->text()).isEmpty() && form.RoomForShortcut()) {
        QWidget *parent = AddToContainer ? static_cast<QWidget *>(form.picBack)
                                         : form.ContainerFrame(s.CurrentContainer);
        QString address = txtAddress->text();
        form.AddURL(address, MainModule::TrimBlanks(txtLabel->text()), parent,
                    s.InsertX + static_cast<float>(s.UrlCascadeX),
                    s.InsertY + static_cast<float>(s.UrlCascadeY), QString());
        // Read straight after AddURL, so that the calls below all act on the same shortcut.
        const auto added = s.NewestShortcut;
        // However far the cascade has gone, the shortcut stays inside its parent.
        form.CheckBoundaries(form.lblShortcut(added), false, -1, -1, -1, -1);
        // Follows the boundary check, which may shift the label the icon belongs to.
        form.MoveLinkIcon(added, false);
        // The site's icon comes when it has arrived; nothing waits for it.
        if (chkFavIcon->isChecked())
            form.DownloadFavicon(added);
        // Moved on only after an add. Counting from 0, three adds land at offsets 0, 300 and 600
        // in both directions.
        s.UrlCascadeX += CascadeStep;
        s.UrlCascadeY += CascadeStep;
    }
    if (!chkKeepOpen->isChecked()) {
        hide();
    } else {
        txtAddress->setFocus(Qt::OtherFocusReason);
        // The selection covers the scheme too: the next address typed or pasted replaces the whole
        // text, and the label follows it.
        txtAddress->selectAll();
    }
    unsetCursor();
}

void frmInternetShortcut::CancelButton_Click() {
    hide();
}

// Does not call QDialog::reject(), so rejected() and finished() are not emitted; code that waits
// for the dialog to close cannot rely on them.
void frmInternetShortcut::reject() {
    CancelButton_Click();
}

void frmInternetShortcut::setVisible(bool visible) {
    QDialog::setVisible(visible);
    // A dialog being shown tells its focused control that the keys came to it by Tab, before
    // the window is active, and a text box selects its whole text for that: the caret stays
    // after the scheme, so that a site's name typed goes after it.
    if (visible)
        txtAddress->deselect();
}

// Runs inside the QDialog::setVisible call above, so the focus is already on the address box when
// setVisible drops the selection.
void frmInternetShortcut::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The address box has the focus when the dialog opens.
    txtAddress->setFocus(Qt::OtherFocusReason);
}

// Selects the proposed caption when the label box gets the focus, so that typing replaces it. The
// event is passed on, as the box still needs it for its own focus handling.
bool frmInternetShortcut::eventFilter(QObject *watched, QEvent *event) {
    if (watched == txtLabel && event->type() == QEvent::FocusIn)
        txtLabel->selectAll();
    return QDialog::eventFilter(watched, event);
}

/*
 * Builds a frameless window, paints its card and routes clicks on its link labels. The constructor
 * makes the labels, leaves only the loading line visible and disables the window; ShowAsAbout
 * later swaps that line for the links and enables input. Clicks reach the handlers through
 * eventFilter, since a QLabel has no clicked signal. The backup and update handlers emit a signal
 * and then hide the window, while the donation handler opens a page and leaves it up.
 */
#include "core/frmSplash.h"

#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/TextColour.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "platform/shell.h"
#include "platform/windowing.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Position and size are in twips. Plain text keeps a caption from being read as markup, and the
// translucent background lets the card drawn by paintEvent show through.
QLabel *plainLabel(QWidget *parent, double left, double top, double width, double height) {
    auto *l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    l->setFont(f);
    Twips::setGeometry(l, left, top, width, height);
    return l;
}

} // namespace

frmSplash::frmSplash(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    Twips::resize(this, 6105, 1920);
    setFixedSize(size());

    lblLoad = plainLabel(this, 480, 1680, 5540, 210);
    lblLoad->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblLoad->setWordWrap(true);
    setTextColor(lblLoad, 0);

    lblVersion = plainLabel(this, 75, 45, 5910, 210);
    lblVersion->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A child made before its parent is first shown appears along with it unless hidden
    // explicitly, so the labels not meant for the splash are hidden here, below and in makeLink.
    lblVersion->hide();

    lblDonate = makeLink(QStringLiteral("Donations"), 0x001E6C0D, 350, 1635);
    lblBackup = makeLink(QStringLiteral("Backup"), 0x00C00000, 1320, 1635);
    lblUpdate = makeLink(QStringLiteral("Check for Updates..."), 0x00C00000, 2090, 1635);
    lblClose = makeLink(QStringLiteral("Close"), 0x00FF0000, 5475, 1640);
    // Right-aligned: its right edge stays where the design puts it.
    Twips::setLeft(lblClose, 5475 + 420 - Twips::width(lblClose));

    imgHeart = plainLabel(this, 40, 1630, 240, 240);
    imgHeart->setText(QStringLiteral("\u2665"));
    setTextColor(imgHeart, 0x003C14DC);
    imgHeart->hide();
    ImgRSS = plainLabel(this, 50, 1660, 210, 210);
    ImgRSS->setPixmap(
        QPixmap(state().AppPath + QStringLiteral("/rss-small.ico")).scaled(ImgRSS->size()));
    ImgRSS->hide();

    setEnabled(false); // the splash takes no mouse or key input
    Windowing::setKind(this, Windowing::WindowKind::Splash);
    Form_Load();
}

// The label starts with no size and adjustSize fits it to its text, so the caption and the
// underlined font have to be set before that call.
QLabel *frmSplash::makeLink(const QString &caption, int32_t color, double left, double top) {
    QLabel *l = plainLabel(this, left, top, 0, 0);
    l->setText(caption);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    setTextColor(l, color);
    l->adjustSize();
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    l->hide();
    return l;
}

void frmSplash::Form_Load() {
    MainModule::SetDropShadow(this, true);
    lblVersion->setText(Version::Title + QLatin1Char(' ') + Version::Text);
    // Top-most whatever "[OnTop]" says: the window was made with the top-most flag.
}

void frmSplash::ShowAsAbout() {
    lblLoad->hide();
    for (QLabel *l : {lblUpdate, lblVersion, lblClose, lblDonate, imgHeart, lblBackup})
        l->show();
    // This enables the labels too, as none of them was disabled on its own.
    setEnabled(true);
    setWindowOpacity(1.0);
}

// Only hides: the object and its labels live on, so the window can be shown again.
void frmSplash::Unload() {
    hide();
}

void frmSplash::lblClose_Click() {
    Unload();
}

void frmSplash::lblBackup_Click() {
    const QString text = QStringLiteral(
        "Since all the settings are saved to local files (not to the Registry), backing up "
        "Tavendrel is easy. Simply copy 'Tavendrel.ini' and the 'Containers' folder to a "
        "safe location.\r\n\r\nTo restore, exit Tavendrel and replace 'Tavendrel.ini' and "
        "the files in the 'Containers' folder with the backed-up copies.\r\n\r\nWould you "
        "like to open Tavendrel's settings folder?");
    if (msgboxmodule::MsgBoxOnTop(text, 68, Version::Title) != msgboxmodule::Answer::Yes)
        return;
    // Slots connected directly run here, while the window is still visible; it is hidden once they
    // return.
    Q_EMIT backupChosen();
    Unload();
}

void frmSplash::lblDonate_Click() {
    const QString text = QStringLiteral(
        "Although a lot of time is dedicated to Tavendrel's development, it is completely free. If "
        "you "
        "find it useful, please consider a small donation. Your donation is greatly appreciated "
        "and will "
        "help keeping Tavendrel alive! Any amount you can give is more than helpful!\r\n\r\nPress "
        "'Yes' "
        "to open Tavendrel's homepage, where you can donate through an online payment "
        "service.\r\n\r\nThank you!");
    if (msgboxmodule::MsgBoxOnTop(text, 68, Version::Title) != msgboxmodule::Answer::Yes)
        return;
    const QString server = Version::WebServerBase(state().WebServer);
    if (!server.isEmpty())
        shell().execute(
            {QString(), server + QStringLiteral("tavendrel.html"), QString(), QString(), 1});
}

void frmSplash::lblUpdate_Click() {
    Q_EMIT updateCheckChosen();
    Unload();
}

void frmSplash::paintEvent(QPaintEvent *) {
    // The splash picture: the name on a white card with a band of the workspace's colours.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, toQColor(0x00290700));
    band.setColorAt(1, toQColor(0x00804000));
    // The band runs from 330 to 1410 twips. That leaves white above it for lblVersion, which ends
    // at 45 + 210 = 255, and below it for the links, which start at 1635.
    const int bandTop = Twips::toPixels(330);
    const int bandHeight = Twips::toPixels(1080);
    p.fillRect(QRect(0, bandTop, width(), bandHeight), band);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(bandHeight / 2);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, bandTop, width(), bandHeight), Qt::AlignCenter, Version::Title);
    p.setPen(QColor(200, 200, 200));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and height;
    // without the -1 the right and bottom lines would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// QDialog's handler is not called, so Esc and Enter do not go through reject or a default button.
void frmSplash::keyPressEvent(QKeyEvent *event) {
    event->accept();
    // Any key that types a character closes the About window (Esc and Enter among them); a
    // modifier held alone does not: it may be the start of the global hotkey.
    if (!event->text().isEmpty())
        Unload();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event) {
    // The type is tested before the cast, which is valid only for a mouse event. A left release is
    // consumed here; everything else goes on to QDialog.
    if (event->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QDialog::eventFilter(watched, event);
    if (watched == lblClose)
        lblClose_Click();
    else if (watched == lblBackup)
        lblBackup_Click();
    else if (watched == lblDonate)
        lblDonate_Click();
    else if (watched == lblUpdate)
        lblUpdate_Click();
    return true;
}

// The keyboard launcher box on the work surface: opening and closing it, its colours, the
// match text it shows, and what Enter opens when the text names no shortcut.
#include "launcher/LauncherBox.h"
#include "containers/ContainerState.h"
#include "core/ControlProps.h"
#include "core/CoreState.h"
#include "core/EventHook.h"
#include "core/Fonts.h"
#include "core/MainModule.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "launcher/Calculator.h"
#include "platform/windowing.h"
#include "workspace/AutoCollapse.h"
#include "workspace/Keys.h"
#include "workspace/frmMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>

namespace {

// BoxWidth and BoxHeight serve both to size the box and to centre it in ShowPicJumpTo; MatchWidth
// is both the match label's width and the limit ShowLauncherMatchText cuts to. Each pair stays in
// step through its one constant.
constexpr double BoxWidth = 3525; // twips
constexpr double BoxHeight = 1200;
constexpr double MatchWidth = 2415;

const QString LauncherTip = QStringLiteral(
    "Any part of a shortcut name to launch. Key-down: List similar shortcuts. '/' for "
    "folders: Key-down: List folders. Left/right: Prev/next level. Enter a URL to open "
    "websites. 't:' + tag for Tag Start. '=' following an expression to calculate.");

// Plain text keeps a caption holding something like "<b>" from being read as markup.
QLabel *boxLabel(QWidget *parent, const char *name, const QFont &font) {
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// A left click released on the label.
void onLabelRelease(QLabel *label, std::function<void()> action) {
    EventHook::install(label, [action = std::move(action)](QEvent *e) {
        // The type is tested first, so the cast to a mouse event is reached only for a button
        // release.
        if (e->type() != QEvent::MouseButtonRelease ||
            static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton)
            return false;
        action();
        return true;
    });
}

// The list box whose opening with the mouse fills the list first.
class LauncherCombo : public QComboBox {
public:
    LauncherCombo(QWidget *parent, frmMain &form) : QComboBox(parent), m(form) {}
    void showPopup() override {
        // The entries must be in place before the base class opens the popup, which takes its size
        // from them.
        m.cboSearch_DropDown();
        QComboBox::showPopup();
    }

private:
    frmMain &m;
};

} // namespace

void frmMain::createLauncherControls() {
    PicJumpToLink = new Surface(picBack);
    PicJumpToLink->setObjectName(QStringLiteral("PicJumpToLink"));
    Twips::resize(PicJumpToLink, BoxWidth, BoxHeight);
    PicJumpToLinkTop = new Surface(PicJumpToLink);
    PicJumpToLinkTop->setObjectName(QStringLiteral("PicJumpToLinkTop"));
    PicJumpToLinkTop->setFont(verdana(8.25, true));
    // The outer surface is 3525 by 1200 and this one starts at 10, 10 with 3500 by 1170, so a thin
    // rim of the outer one stays visible on all sides. ApplyLauncherColors gives that rim a
    // contrasting shade, which makes it the box's border.
    Twips::setGeometry(PicJumpToLinkTop, 10, 10, 3500, 1170);
    PicJumpToIcon = new Surface(PicJumpToLinkTop);
    PicJumpToIcon->setObjectName(QStringLiteral("PicJumpToIcon"));
    Twips::setGeometry(PicJumpToIcon, 120, 120, 480, 480);
    lblJumpToLink = boxLabel(PicJumpToLinkTop, "lblJumpToLink", verdana(8.25, true));
    Twips::setGeometry(lblJumpToLink, 720, 140, MatchWidth, 255);
    lblJumpToTip = boxLabel(PicJumpToLinkTop, "lblJumpToTip", verdana(6, true));
    lblJumpToTip->setToolTip(LauncherTip);
    Twips::setGeometry(lblJumpToTip, 720, 405, 2685, 150);
    cboSearch = new LauncherCombo(PicJumpToLinkTop, *this);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setEditable(true);
    // Without this, Enter in the editable box would add the typed text to the list of candidates.
    cboSearch->setInsertPolicy(QComboBox::NoInsert);
    cboSearch->setFont(verdana(8.25, true));
    cboSearch->setMaxVisibleItems(12);
    Twips::setGeometry(cboSearch, 75, 720, 3060, 315);
    lblGo = boxLabel(PicJumpToLinkTop, "lblGo", verdana(12, true));
    lblGo->setText(QStringLiteral("\u27A4"));
    lblGo->setToolTip(QStringLiteral("Launch (Enter)"));
    Twips::setGeometry(lblGo, 3160, 690, 330, 360);
    lblGo->setCursor(Qt::PointingHandCursor);
    lblClosePicJumpTo = boxLabel(PicJumpToLinkTop, "lblClosePicJumpTo", verdana(8.25, true));
    lblClosePicJumpTo->setText(QStringLiteral("x"));
    lblClosePicJumpTo->setAlignment(Qt::AlignCenter);
    // boxLabel makes its labels translucent; the close mark turns that back so that its own
    // background colour is filled in.
    lblClosePicJumpTo->setAttribute(Qt::WA_TranslucentBackground, false);
    lblClosePicJumpTo->setAutoFillBackground(true);
    lblClosePicJumpTo->setToolTip(QStringLiteral(
        "Press the Esc key once to clear the search field and hit it twice to hide the search "
        "box (or click the workspace)"));
    Twips::setGeometry(lblClosePicJumpTo, 3310, 0, 190, 240);
    onLabelRelease(lblGo, [this] { lblGo_Click(); });
    onLabelRelease(lblClosePicJumpTo, [this] { lblClosePicJumpTo_Click(); });
    // HookList connects to cboSearch, so it has to come after the combo box is created.
    LauncherBox::HookList(*this);
    PicJumpToLink->hide();
}

// Opens the box in the middle of picBack. A call while it is already open changes nothing, so text
// being typed is not lost. A non-empty `start` becomes the first text, in lower case; with an
// empty one the box shows its title and the program's icon.
void frmMain::ShowPicJumpTo(const QString &start) {
    if (LauncherOpen())
        return;
    if (TempUnfoldedContainer != -1)
        FoldUnfoldContainer(TempUnfoldedContainer, true);
    ShrinkBackContainer(false);
    // Typing leaves the selection's toolbar behind: it closes as when another window comes to
    // the front, and the match selects anew.
    CloseMiniToolbar();
    // HideLauncherBox clears this again, so the box has to be closed through that method and not
    // by hiding the surface alone.
    state().SuspendAutoExpand = true;
    ApplyLauncherColors();
    lblJumpToTip->setText(LauncherBox::OpenHint);
    LauncherCaptions.Clear(); // read afresh at the first match
    LauncherShownShortcut = -1;
    // With picBack 15000 twips wide the left edge falls at 7500 - 1762.5 = 5737.5.
    Twips::move(PicJumpToLink, Twips::width(picBack) / 2 - BoxWidth / 2,
                Twips::height(picBack) / 2 - BoxHeight / 2);
    PicJumpToLink->show();
    PicJumpToLink->raise();
    PicJumpToLinkTop->raise();
    if (!start.isEmpty()) {
        // Setting the text runs cboSearch_Change, which only thins out the list. The match itself
        // waits for cboSearch_KeyUp, when a key is released in the box.
        cboSearch->setEditText(start.toLower());
    } else {
        ShowLauncherMatchText(QStringLiteral("Keyboard Launcher"));
        DrawFileIcon(QCoreApplication::applicationFilePath(), PicJumpToIcon, true);
    }
    Windowing::giveKeys(cboSearch);
    // The caret goes behind at most two characters: "f" gives 1 and an empty text 0, so typing
    // carries on after the opening letter.
    cboSearch->lineEdit()->setCursorPosition(std::min<int>(2, cboSearch->currentText().size()));
}

// Closes the box and empties it for the next opening. The check at the top makes a call with the
// box already closed harmless, such as one from cboSearch_LostFocus after the surface is hidden.
void frmMain::HideLauncherBox() {
    if (!LauncherOpen())
        return;
    state().SuspendAutoExpand = false;
    // A letter or "=" typed next opens the box anew.
    ReleaseKeyboardFrom(PicJumpToLink);
    PicJumpToLink->hide();
    cboSearch->clear();
    // Removing the entries does not empty a text that was typed rather than chosen, so the text is
    // cleared as a step of its own.
    cboSearch->setEditText(QString());
    lblJumpToLink->clear();
    PicJumpToIcon->Cls();
    PicJumpToIcon->setPicture(QImage());
}

// Runs at each opening, so a change of the container colours shows the next time the box appears.
// ContainerForColor is the background here and ContainerLabelColor the text.
void frmMain::ApplyLauncherColors() {
    const ProgramState &s = state();
    PicJumpToLinkTop->setBackColor(s.ContainerForColor);
    PicJumpToIcon->setBackColor(s.ContainerForColor);
    setLabelBackColor(lblClosePicJumpTo, s.ContainerForColor);
    for (QLabel *label : {lblJumpToLink, lblJumpToTip, lblGo, lblClosePicJumpTo})
        setLabelForeColor(label, s.ContainerLabelColor);
    setTextBoxColors(cboSearch, s.ContainerLabelColor, s.ContainerForColor);
    // The line edit is a widget of its own inside the combo box and is coloured along with it.
    setTextBoxColors(cboSearch->lineEdit(), s.ContainerLabelColor, s.ContainerForColor);
    PicJumpToLink->setBackColor(MainModule::ContrastShade(s.ContainerForColor));
}

void frmMain::ShowLauncherMatchText(const QString &text) {
    // The full text is kept, with "&" still doubled, because plainMatch compares it with the
    // current shortcut's caption. Only the copy on the label is shortened.
    LauncherMatchText = text;
    lblJumpToLink->hide();
    // The label shows "&&" as one "&", as the doubled text is meant to show.
    QString shown = QString(text).replace(QLatin1String("&&"), QLatin1String("&"));
    // The surface has the same bold Verdana 8.25 as the label, so its metrics fit the label's
    // text. Changing the font of one alone would make the cut fall in the wrong place.
    const QFontMetricsF metrics(PicJumpToLinkTop->font());
    const auto twipsWide = [&metrics](const QString &t) {
        return std::round(Twips::fromPixels(int(std::ceil(metrics.horizontalAdvance(t)))));
    };
    if (twipsWide(shown) > MatchWidth - 1) {
        const QString dots = QStringLiteral("...");
        // The dots count towards the width, so characters go until text and dots together fit 2415
        // twips. If nothing fits, the loop stops at the empty text and the dots stand alone.
        while (!shown.isEmpty() && twipsWide(shown + dots) > MatchWidth)
            shown.chop(1);
        shown += dots;
    }
    lblJumpToLink->setText(shown);
    lblJumpToLink->show();
}

// A click takes the same path as the Enter key, so both launch by the same rules.
void frmMain::lblGo_Click() {
    Form_KeyDown(VirtualKey::Return, 0);
}

void frmMain::lblClosePicJumpTo_Click() {
    HideLauncherBox();
}

// The result tells whether the text was a folder text, not whether it opened. A failed opening
// shows its message here and still returns true, as the text has been dealt with.
bool frmMain::LauncherOpenPath(const QString &Text) {
    if (!LauncherBox::IsFolderText(Text))
        return false;
    PreLaunch();
    const QString path = LauncherBox::ExpandHome(Text);
    // As with ShellExecute, a result of 32 or less means failure.
    if (shell().execute({QStringLiteral("open"), path, QString(), QString(), 1}) <= 32)
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Error opening ") + Text, 48,
                                            QStringLiteral("Tavendrel"));
    return true;
}

// Returns false for a text with a space, without a dot, or equal to a shortcut's caption. A
// shortcut named "Notes v1.2" fails on the space, while one named "notes.txt" is kept from being
// opened as an address by the caption test.
bool frmMain::LauncherOpenURL(const QString &Text) {
    if (Text.contains(QLatin1Char(' ')) || !Text.contains(QLatin1Char('.')) ||
        FindShortcutByCaption(Text.toLower()) != -1)
        return false;
    PreLaunch();
    // An address that names its own scheme keeps it.
    const QString address =
        Text.contains(QLatin1String("://")) ? Text : QStringLiteral("http://") + Text;
    shell().execute({QString(), address, QString(), QString(), 1});
    return true;
}

void frmMain::ShowCalculatorResult(const QString &Expression) {
    MainModule::EnableAutoCollapse(false);
    QString shown = Calculator::EvaluateExpression(Expression);
    // The error text is left alone because a dot in it is no decimal point. A result of 2.5 reads
    // "2,5" where the locale has a decimal comma.
    if (shown != Calculator::ErrorText)
        shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
    {
        // The inner block destroys the dialog before auto-collapse is turned on again.
        frmInput form(this);
        form.SetCopyMode();
        form.DisplayInput(QStringLiteral("Result:"), shown);
        form.txtInput->setEnabled(false);
        form.txtInput->setFrame(false);
        QFont font = form.txtInput->font();
        font.setBold(true);
        font.setPointSize(12);
        form.txtInput->setFont(font);
        showModal(&form);
    }
    MainModule::EnableAutoCollapse(true);
}

/*
 * Lays out the shortcut dialog, loads it from stored data and turns its buttons into edits,
 * searches and launches. The constructor creates the controls empty; Display then picks the
 * one-shortcut or the several-shortcut form and fills it from the current shortcut.
 * ChkCommand_Click is shared by the filling step and the user's click, and it reads severalForm,
 * so that flag has to be settled first. Edits stay in the controls, with the colour in
 * swatchColor, until OK or "Save and Open" calls ApplyProperties. The dialog closes by hiding, and
 * CancelDialog carries the outcome to whoever opened it.
 */
#include "shortcuts/frmEditLink.h"

#include "core/Fonts.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "platform/filemanager.h"
#include "platform/shell.h"
#include "platform/windowing.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace {

// Sizes here and in the setGeometry calls are in twips. The ordinary height ends at 5265, just
// above the error strip, which starts at 5280 and is 255 high; the strip therefore fits only in
// the taller error form. Moving one of these values means checking the others.
constexpr double EditLinkWidth = 9375;
constexpr double EditLinkHeight = 5265;
constexpr double ErrorFormHeight = 6075;
// Goes into the boxes as real text, not as a placeholder, so reading a box in the several-shortcut
// form returns this string and not a shortcut's value.
const QString MultipleShortcuts = QStringLiteral("[Multiple Shortcuts]");
const QString CommandCue = QStringLiteral("Enter a command to start (command prompt)");
const QString ParametersCue = QStringLiteral("Enter any additional program parameters");
const QString AllFiles = QStringLiteral("All Files (*.*)|*.*");

QLabel *fieldCaption(QWidget *parent, const QString &text, double left, double top, double width,
                     double height, const QString &tip = QString()) {
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(verdana(8.25));
    l->setToolTip(tip);
    Twips::setGeometry(l, left, top, width, height);
    return l;
}

QLineEdit *textBox(QWidget *parent, const char *name, double left, double top, double width) {
    auto *t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    Twips::setGeometry(t, left, top, width, 285);
    return t;
}

// "...", "P": small bold buttons on light green.
QPushButton *smallButton(QWidget *parent, const char *name, const QString &text, double left,
                         double top, const QString &tip = QString()) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(verdana(8.25, true));
    b->setStyleSheet(QStringLiteral("QPushButton { background: #c0ffc0; border: 1px solid "
                                    "#7fa07f; } QPushButton:disabled { color: #8a8a8a; }"));
    b->setToolTip(tip);
    // A mouse click does not move the focus to such a button, so the box being edited keeps it;
    // Tab still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    Twips::setGeometry(b, left, top, 375, 285);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, double left, double top,
                    double width, const QString &tip) {
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setFont(verdana(8.25));
    c->setToolTip(tip);
    Twips::setGeometry(c, left, top, width, 255);
    return c;
}

// The box becomes the parent of its controls, so their positions count from its corner: txtLabel
// at 1440 in the main frame, itself at 120, lies 1560 from the dialog's left edge.
QWidget *frame(QWidget *parent, const QString &title, double left, double top, double width,
               double height) {
    auto *f = new QGroupBox(title, parent);
    f->setFont(verdana(8.25));
    Twips::setGeometry(f, left, top, width, height);
    return f;
}

// Target and Parameters: long text wraps, yet it is one line. Enter is the dialog's OK, and
// line breaks that come with pasted text become blanks.
class OneLineBox : public QPlainTextEdit {
public:
    OneLineBox(QWidget *parent, const char *name) : QPlainTextEdit(parent) {
        setObjectName(QString::fromLatin1(name));
        // Without this, Tab would type a tab character into the target or parameters instead of
        // going to the next control.
        setTabChangesFocus(true);
        // Breaks inside a word too, since a long path may hold no blank at which to wrap.
        setWordWrapMode(QTextOption::WrapAnywhere);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override {
        // Return is the main key and Enter the one on the keypad. The modifiers are not looked at,
        // so Shift+Enter, which would otherwise insert a line separator, is stopped as well.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore(); // the dialog's default button takes it
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void insertFromMimeData(const QMimeData *source) override {
        QString text = source->text();
        // The pair goes first so that it yields one blank: "a\r\nb" becomes "a b". Replacing the
        // single characters first would leave two blanks.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        insertPlainText(text);
    }
};

// The colour a shortcut shows: its own, or its parent's text colour while it follows it.
int32_t presentColor(const clsShortcut &obj, const QWidget *label) {
    // -1 marks a shortcut that follows its parent. The label is needed only for that case, to find
    // the parent whose colour applies.
    return obj.Color == -1 ? ShortcutParents::parentForeColor(label) : obj.Color;
}

} // namespace

frmEditLink::frmEditLink(frmMain &mainForm, QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main(mainForm) {
    Windowing::setKind(this, Windowing::WindowKind::Dialog);
    setObjectName(QStringLiteral("frmEditLink"));
    setWindowTitle(QStringLiteral("Shortcut Properties"));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFixedSize(Twips::toPixels(EditLinkWidth), Twips::toPixels(EditLinkHeight));

    buildMainFrame(frame(this, QStringLiteral("Shortcut Properties"), 120, 120, 7095, 4575));
    buildStyleFrame(frame(this, QStringLiteral("Style"), 7320, 120, 1935, 2175));
    buildAdvancedFrame(frame(this, QStringLiteral("Advanced"), 7320, 2400, 1935, 2295));

    // A child of the dialog, not of the main frame, so its position counts from the dialog: 6240
    // is 6120 inside the frame, just right of the Speed Launch list, which ends at 6105. It is
    // created after the frame and so lies above it and receives the clicks.
    cmdGoogle = new QToolButton(this);
    cmdGoogle->setObjectName(QStringLiteral("cmdGoogle"));
    cmdGoogle->setToolTip(QStringLiteral("Google shortcut label"));
    cmdGoogle->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdGoogle->setAutoRaise(true);
    cmdGoogle->setStyleSheet(QStringLiteral("background: white; border: none"));
    Twips::setGeometry(cmdGoogle, 6240, 480, 255, 285);
    connect(cmdGoogle, &QToolButton::clicked, this, &frmEditLink::cmdGoogle_Click);

    // The bottom buttons share one row, from 4800 to 5175, inside the ordinary height of 5265.
    // "Save and Open" ends at 7095, left of OK at 7200, so showing it moves nothing.
    const auto bottomButton = [this](const char *name, const QString &text, double left,
                                     double width) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        Twips::setGeometry(b, left, 4800, width, 375);
        return b;
    };
    cmdEditSaveOpen = bottomButton("cmdEditSaveOpen", QStringLiteral("Save and Open"), 5640, 1455);
    cmdEditSaveOpen->hide();
    cmdEditOK = bottomButton("cmdEditOK", QStringLiteral("&OK"), 7200, 975);
    // Takes the Enter key that OneLineBox passes on, as well as Enter in the single-line boxes.
    cmdEditOK->setDefault(true);
    cmdEditCancel = bottomButton("cmdEditCancel", QStringLiteral("&Cancel"), 8280, 975);
    connect(cmdEditSaveOpen, &QPushButton::clicked, this, &frmEditLink::cmdEditSaveOpen_Click);
    connect(cmdEditOK, &QPushButton::clicked, this, &frmEditLink::cmdEditOK_Click);
    // The title bar's close button also ends in reject, through QDialog's close handling, so each
    // of these ways out sets CancelDialog.
    connect(cmdEditCancel, &QPushButton::clicked, this, &frmEditLink::reject);

    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setTextFormat(Qt::PlainText);
    QFont errorFont = font();
    errorFont.setBold(true);
    lblError->setFont(errorFont);
    lblError->setStyleSheet(
        QStringLiteral("color: white; background: #ff0000; border: 1px solid black"));
    Twips::setGeometry(lblError, 120, 5280, 9135, 255);
    lblError->hide();

    // The load step
    StyleReset = false;
    CancelDialog = false;
    if (state().OnTop)
        MainModule::SetTopMost(this, true, MainModule::NoMoveNoSize);
}

// Controls are created row by row because Qt's default Tab order follows the order of creation; a
// control added at the end would also come last in that order.
void frmEditLink::buildMainFrame(QWidget *f) {
    Label1 = fieldCaption(f, QStringLiteral("Label:"), 240, 420, 855, 255);
    txtLabel = textBox(f, "txtLabel", 1440, 360, 3975);
    // In the tooltip's colours while it can be edited; disabled it looks like the other boxes.
    QPalette tipColours = txtLabel->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        tipColours.setColor(group, QPalette::Base, palette().color(QPalette::ToolTipBase));
        tipColours.setColor(group, QPalette::Text, palette().color(QPalette::ToolTipText));
    }
    txtLabel->setPalette(tipColours);
    cboSpeedLaunch = new QComboBox(f);
    cboSpeedLaunch->setObjectName(QStringLiteral("cboSpeedLaunch"));
    Twips::setGeometry(cboSpeedLaunch, 5520, 360, 585, 315);
    // The blank first entry makes a row's index equal to its number: row 0 is no number and row 3
    // is "3". showOneShortcut relies on this when it uses SpeedLaunch directly as the index.
    cboSpeedLaunch->addItem(QString());
    for (int n = 1; n <= 9; ++n)
        cboSpeedLaunch->addItem(QString::number(n));
    cboSpeedLaunch->setToolTip(
        QStringLiteral("Speed Launch:\r\nSelect a number to launch the shortcut using a single "
                       "keystroke. Invoke the workspace using the global hotkey and press the "
                       "selected number. Press '?' to show the Speed Launch dialog."));
    cmdProperties = smallButton(f, "cmdProperties", QStringLiteral("P"), 6480, 360,
                                QStringLiteral("File properties"));
    connect(cmdProperties, &QPushButton::clicked, this, &frmEditLink::cmdProperties_Click);

    Label2 = fieldCaption(f, QStringLiteral("Target:"), 240, 780, 855, 255);
    txtPath = new OneLineBox(f, "txtPath");
    Twips::setGeometry(txtPath, 1440, 720, 4935, 525);
    CmdBrowse = smallButton(f, "CmdBrowse", QStringLiteral("..."), 6480, 720);
    connect(CmdBrowse, &QPushButton::clicked, this, &frmEditLink::CmdBrowse_Click);

    Label3 = fieldCaption(f, QStringLiteral("Parameters:"), 240, 1320, 1065, 195);
    Label3->adjustSize();
    txtParam = new OneLineBox(f, "txtParam");
    Twips::setGeometry(txtParam, 1440, 1320, 4935, 525);

    Label8 = fieldCaption(f, QStringLiteral("Start in:"), 240, 1965, 855, 255,
                          QStringLiteral("Specify a working directory"));
    txtStartIn = textBox(f, "txtStartIn", 1440, 1920, 4935);
    txtStartIn->setToolTip(
        QStringLiteral("Enter @ instead of the drive letter to use relative path"));
    cmdBrowseStartIn = smallButton(f, "cmdBrowseStartIn", QStringLiteral("..."), 6480, 1920);
    connect(cmdBrowseStartIn, &QPushButton::clicked, this, &frmEditLink::cmdBrowseStartIn_Click);

    Label9 = fieldCaption(f, QStringLiteral("Run:"), 240, 2325, 855, 255,
                          QStringLiteral("Initial window state"));
    cboRun = new QComboBox(f);
    cboRun->setObjectName(QStringLiteral("cboRun"));
    cboRun->setFont(verdana(8.25));
    // The order is tied to the stored RunIn value, which is the row plus one: "Normal window" is
    // row 0 and RunIn 1, "Maximized" is row 2 and RunIn 3.
    cboRun->addItems({QStringLiteral("Normal window"), QStringLiteral("Minimized"),
                      QStringLiteral("Maximized")});
    Twips::setGeometry(cboRun, 1440, 2280, 4935, 315);

    auto *line = new QFrame(f);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #c1c1c1"));
    Twips::setGeometry(line, 240, 2760, 6615, 15);

    Label4 = fieldCaption(f, QStringLiteral("Icon:"), 240, 3030, 855, 255,
                          QStringLiteral("Show using an icon from a different file"));
    txtIcon = textBox(f, "txtIcon", 1440, 3000, 4935);
    cmdChooseFileIcon = smallButton(f, "cmdChooseFileIcon", QStringLiteral("..."), 6480, 3000);
    connect(cmdChooseFileIcon, &QPushButton::clicked, this, &frmEditLink::cmdChooseFileIcon_Click);

    lblTip = fieldCaption(f, QStringLiteral("Comment:"), 240, 3360, 1095, 255,
                          QStringLiteral("Comment to show when hovering over the shortcut's icon "
                                         "with the mouse"));
    lblTip->adjustSize();
    txtTip = textBox(f, "txtTip", 1440, 3360, 4935);
    // The limit holds for setText as well as for typing, so no more than 255 characters of a
    // comment are shown here.
    txtTip->setMaxLength(255);

    lblTags = fieldCaption(f, QStringLiteral("Tags:"), 240, 3750, 855, 255,
                           QStringLiteral("Separate with commas"));
    txtTags = textBox(f, "txtTags", 1440, 3720, 3255);
    cboTags = new QComboBox(f);
    cboTags->setObjectName(QStringLiteral("cboTags"));
    cboTags->setFont(verdana(8.25));
    Twips::setGeometry(cboTags, 4800, 3720, 1575, 315);
    // Qt emits activated for the user's choice only. Filling the list and setting its row in
    // Display therefore add no tag to txtTags.
    connect(cboTags, &QComboBox::activated, this, &frmEditLink::cboTags_Click);

    lblRelativePath =
        fieldCaption(f,
                     QStringLiteral("Target, Start-in and Icon: Enter @ instead of the "
                                    "drive letter to use a relative path"),
                     120, 4200, 6150, 180,
                     QStringLiteral("Example: @:\\sample\\shortcut.txt: Launch "
                                    "shortcut.txt from the 'sample' folder which is on "
                                    "the same drive Tavendrel is running from"));
    lblRelativePath->setFont(verdana(6.75));
    lblRelativePath->adjustSize();

    // eventFilter selects the whole text of these boxes when they receive the focus. txtTags and
    // txtSize are not among them.
    for (QWidget *box :
         std::initializer_list<QWidget *>{txtLabel, txtPath, txtParam, txtStartIn, txtIcon, txtTip})
        box->installEventFilter(this);
}

void frmEditLink::buildStyleFrame(QWidget *f) {
    Label5 = fieldCaption(f, QStringLiteral("Font Color:"), 120, 360, 975, 255);
    // A QLabel has no click signal, so a press on this caption reaches the colour dialog through
    // eventFilter. Label6 is wired the same way to stand in for the empty text of ChkBold.
    Label5->installEventFilter(this);
    PicLinkColor = new QPushButton(f);
    PicLinkColor->setObjectName(QStringLiteral("PicLinkColor"));
    PicLinkColor->setToolTip(QStringLiteral("Click to select color"));
    Twips::setGeometry(PicLinkColor, 1560, 360, 255, 255);
    connect(PicLinkColor, &QPushButton::clicked, this, &frmEditLink::PicLinkColor_Click);
    Label6 = fieldCaption(f, QStringLiteral("Bold Font:"), 120, 750, 1095, 255);
    Label6->installEventFilter(this);
    ChkBold = checkBox(f, "ChkBold", QString(), 1560, 720, 255, QString());
    Label11 = fieldCaption(f, QStringLiteral("Font Size:"), 120, 1125, 855, 255);
    txtSize = textBox(f, "txtSize", 1320, 1080, 495);
    txtSize->setAlignment(Qt::AlignRight);
    cmdReset = new QPushButton(QStringLiteral("&Reset"), f);
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    Twips::setGeometry(cmdReset, 840, 1680, 975, 375);
    connect(cmdReset, &QPushButton::clicked, this, &frmEditLink::cmdReset_Click);
}

void frmEditLink::buildAdvancedFrame(QWidget *f) {
    ChkCommand = checkBox(
        f, "ChkCommand", QStringLiteral("&Command"), 240, 360, 1335,
        QStringLiteral("Enter a command to execute instead of a shortcut (Command Prompt)"));
    connect(ChkCommand, &QCheckBox::clicked, this, &frmEditLink::ChkCommand_Click);
    chkTagStart =
        checkBox(f, "chkTagStart", QStringLiteral("&Tag Start..."), 240, 720, 1455,
                 QStringLiteral("Always use Tag Start when launching the selected shortcut. This "
                                "will start all other shortcuts that share the same tag with "
                                "this one automatically. Use the right-click menu option 'Start "
                                "selected' to override."));
    chkConfirm = checkBox(f, "chkConfirm", QStringLiteral("&Confirm"), 240, 1080, 1215,
                          QStringLiteral("Prompt for confirmation before launch"));
    chkAdminPriv = checkBox(f, "chkAdminPriv", QStringLiteral("&Administrator"), 240, 1440, 1455,
                            QStringLiteral("Require elevation when launching the shortcut"));
}

// ---- Filling ----

void frmEditLink::Display(const QString &errorText) {
    ProgramState &s = state();
    // The current shortcut is the source in both forms. Without one, Display returns before it
    // touches any control.
    const clsShortcut *current = ShortcutParents::shortcutOf(main.lblShortcut(s.CurrentShortcut));
    if (!current)
        return;
    if (!errorText.isEmpty()) {
        setFixedSize(Twips::toPixels(EditLinkWidth), Twips::toPixels(ErrorFormHeight));
        lblError->setText(QStringLiteral("Error: ") + errorText);
        lblError->show();
        cmdEditSaveOpen->show();
    }
    // An error belongs to the one shortcut that failed to start, so it forces the single form:
    // with three selected, an empty errorText gives the several-shortcut form, any other text the
    // form for the current one. Set this before the fill methods run, as ChkCommand_Click reads
    // it.
    severalForm = errorText.isEmpty() && s.SelectedShortcuts.size() > 1;
    if (severalForm)
        showSeveralShortcuts();
    else
        showOneShortcut(*current);
    // Tags and style are loaded after either form, from the current shortcut alone, even when
    // several are selected.
    txtTags->setText(current->Tags);
    txtStartIn->setPlaceholderText(QStringLiteral("Start in folder"));
    txtTags->setPlaceholderText(QStringLiteral("Use commas to separate multiple tags"));
    txtIcon->setPlaceholderText(QStringLiteral("Show using an icon from a different file"));
    txtTip->setPlaceholderText(
        QStringLiteral("Comment to show when hovering over the shortcut's icon"));
    // In the single form ChkCommand_Click has already chosen the cue, for a command or for
    // parameters, and it must not be overwritten. Only the several-shortcut form arrives here with
    // none.
    if (txtParam->placeholderText().isEmpty())
        txtParam->setPlaceholderText(QStringLiteral("Additional program parameters"));
    showStyle(*current);
    main.AddExistingTagsToList(cboTags);
    // Row 0 is the resting row, which cboTags_Click does not take as a tag.
    cboTags->setCurrentIndex(0);
}

void frmEditLink::showOneShortcut(const clsShortcut &obj) {
    // A number above 9 (a hand-edited file) has no entry: the list then shows none, and the
    // stored number stays unless another is chosen.
    cboSpeedLaunch->setCurrentIndex(obj.SpeedLaunch >= 1 && obj.SpeedLaunch <= 9 ? obj.SpeedLaunch
                                                                                 : -1);
    txtLabel->setText(obj.FullCaption);
    txtIcon->setText(obj.Icon);
    txtTip->setText(obj.Tip);
    txtPath->setPlainText(obj.Path);
    txtStartIn->setText(obj.StartIn);
    txtParam->setPlainText(obj.Parameters);
    // RunIn 1 to 3 becomes row 0 to 2, so 2 selects "Minimized". Any other value leaves the list
    // without a choice instead of showing a state that is not stored.
    cboRun->setCurrentIndex(obj.RunIn >= 1 && obj.RunIn <= 3 ? obj.RunIn - 1 : -1);
    txtLabel->selectAll();
    txtPath->selectAll();
    txtStartIn->selectAll();
    txtParam->selectAll();
    cmdProperties->setEnabled(obj.ShortcutType == 2);
    ChkCommand->setChecked(obj.Command);
    // setChecked does not emit clicked, so the handler is called by hand. It has to follow the
    // filling of the boxes: for a command it empties and disables txtPath, and a later
    // setPlainText would put the path back.
    ChkCommand_Click();
    chkTagStart->setChecked(obj.TagStart);
}

void frmEditLink::showSeveralShortcuts() {
    // The bold caption points to the tags, which stay editable in this form, as do the style
    // controls, Confirm and Administrator. The boxes for values that belong to a single shortcut
    // are disabled below.
    QFont bold = lblTags->font();
    bold.setBold(true);
    lblTags->setFont(bold);
    for (QLineEdit *box : {txtLabel, txtStartIn, txtIcon, txtTip}) {
        box->setText(MultipleShortcuts);
        box->setEnabled(false);
    }
    for (QPlainTextEdit *box : {txtPath, txtParam}) {
        box->setPlainText(MultipleShortcuts);
        box->setEnabled(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{
             cboSpeedLaunch, cboRun, cmdGoogle, ChkCommand, CmdBrowse, cmdBrowseStartIn,
             cmdChooseFileIcon, chkTagStart, cmdProperties})
        w->setEnabled(false);
}

// Bold and size are read from the label's font, so the boxes show what is on screen; Confirm and
// Administrator come from the stored shortcut.
void frmEditLink::showStyle(const clsShortcut &obj) {
    ShortcutLabel *label = main.lblShortcut(state().CurrentShortcut);
    setSwatch(presentColor(obj, label));
    ChkBold->setChecked(label->font().bold());
    chkConfirm->setChecked(obj.Confirm);
    chkAdminPriv->setChecked(obj.Admin);
    // Uses the decimal mark of the default locale: 8.25 appears as "8,25" under a German one. Code
    // that reads the box has to parse it by the same locale.
    txtSize->setText(QLocale().toString(label->font().pointSizeF()));
}

// Keeps the number and the button's look in step. Change the colour through here, since
// PicLinkColor_Click opens the colour dialog at swatchColor and not at what the button shows.
void frmEditLink::setSwatch(int32_t color) {
    swatchColor = color;
    PicLinkColor->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid "
                                               "black; }")
                                    .arg(toQColor(color).name()));
}

// Changes the controls only and writes to no shortcut. Bold is cleared without a parameter, as the
// reset look is never bold here.
void frmEditLink::ShowResetStyle(float size, int32_t color) {
    txtSize->setText(QLocale().toString(size));
    ChkBold->setChecked(false);
    setSwatch(color);
}

void frmEditLink::ChkCommand_Click() {
    const bool on = ChkCommand->isChecked();
    QFont f = Label3->font();
    f.setBold(on);
    Label3->setFont(f);
    QString cue;
    if (on) {
        // The text is dropped, not set aside: clearing the Command box again enables txtPath but
        // leaves it empty. The stored path is untouched by this.
        txtPath->clear();
        txtPath->setEnabled(false);
        Label2->setEnabled(false);
        CmdBrowse->setEnabled(false);
        cmdProperties->setEnabled(false);
        Label3->setText(QStringLiteral("Command:"));
        Label3->setAutoFillBackground(true);
        Label3->setStyleSheet(QStringLiteral("color: white; background: black"));
        // While Display fills the dialog it is still hidden, and showEvent picks the first focus.
        // Only a click in the open dialog moves the focus to the command.
        if (isVisible())
            txtParam->setFocus(Qt::OtherFocusReason);
        Label3->setToolTip(QStringLiteral(
            "Enter a command to start (command prompt). Use &&&& to separate multiple commands."));
        cue = CommandCue;
    } else {
        Label3->setText(QStringLiteral("Parameters:"));
        Label3->setAutoFillBackground(false);
        Label3->setStyleSheet(QString());
        txtPath->setEnabled(true);
        Label2->setEnabled(true);
        CmdBrowse->setEnabled(true);
        const clsShortcut *obj =
            ShortcutParents::shortcutOf(main.lblShortcut(state().CurrentShortcut));
        // Enabled again only under the conditions it had before, a single shortcut of type 2;
        // switching Command off must not open it for other types.
        cmdProperties->setEnabled(!severalForm && obj && obj->ShortcutType == 2);
        Label3->setToolTip(ParametersCue);
        cue = ParametersCue;
    }
    // The text and its weight have just changed, so the label is fitted again; otherwise
    // "Command:" could be cut off or its black background could be too wide.
    Label3->adjustSize();
    txtParam->setToolTip(Label3->toolTip());
    txtParam->setPlaceholderText(cue);
}

// ---- Events ----

void frmEditLink::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Centres the dialog on its owner at each show. With the owner's centre at 500,400 and a
    // dialog of 400 by 300, whose own centre is 199,149, the top left corner goes to 301,251.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // In the several-shortcut form txtLabel is disabled and cannot take the focus, so Qt's own
    // choice stands.
    if (txtLabel->isEnabled())
        txtLabel->setFocus(Qt::OtherFocusReason);
}

bool frmEditLink::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            line->selectAll();
        else if (auto *box = qobject_cast<QPlainTextEdit *>(watched))
            box->selectAll();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // The boxes send their mouse presses through here too, but match neither caption. The
        // button is not checked, so a right click on a caption acts like a left one.
        if (watched == Label5)
            PicLinkColor_Click();
        else if (watched == Label6)
            ChkBold->setChecked(!ChkBold->isChecked());
    }
    // Nothing is swallowed: the selection and the caption clicks are additions, and the watched
    // control still handles the event itself.
    return QDialog::eventFilter(watched, event);
}

void frmEditLink::cboTags_Click(int index) {
    // Covers the resting row 0 as well as -1, no row at all.
    if (index <= 0)
        return;
    QString tags = txtTags->text();
    // A comma is added only where one is missing: "a" and "a," both become "a,b" when "b" is
    // chosen, and an empty box becomes just "b".
    if (!tags.isEmpty() && !tags.endsWith(QLatin1Char(',')))
        tags += QLatin1Char(',');
    txtTags->setText(tags + cboTags->itemText(index));
}

void frmEditLink::CmdBrowse_Click() {
    ProgramState &s = state();
    const QString start = s.LastFolder.isEmpty() ? MainModule::GetSpecialFolder(38) : s.LastFolder;
    const QString chosen =
        CommonDialog::ShowOpenDialog(this, QStringLiteral("Open"), AllFiles, start);
    // An empty result is a cancelled dialog; the target and the remembered folder stay as they
    // were.
    if (chosen.isEmpty())
        return;
    txtPath->setPlainText(chosen);
    MainModule::RememberFolderOfPath(chosen);
}

void frmEditLink::cmdBrowseStartIn_Click() {
    QString folder = main.ShowBrowseForFolder(QStringLiteral("Start in:"), this);
    if (MainModule::TrimBlanks(folder).isEmpty())
        return;
    // The folder is stored with a closing slash: "/home/work" becomes "/home/work/", while the
    // root "/" is left alone.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    txtStartIn->setText(folder);
}

void frmEditLink::cmdChooseFileIcon_Click() {
    ProgramState &s = state();
    const QString target = MainModule::TrimBlanks(txtPath->toPlainText());
    QString start = s.LastFolder.isEmpty() ? MainModule::GetSpecialFolder(38) : s.LastFolder;
    // A target that is a folder is the likelier place for its icon, so browsing starts there. A
    // file or an empty box keeps the last folder, or the special folder when there is none.
    if (!target.isEmpty() && QFileInfo(target).isDir())
        start = target;
    const QString chosen =
        CommonDialog::ShowOpenDialog(this, QStringLiteral("Open"), AllFiles, start);
    if (chosen.isEmpty())
        return;
    txtIcon->setText(chosen);
    MainModule::RememberFolderOfPath(chosen);
}

void frmEditLink::cmdProperties_Click() {
    // The stored target, not the box's text; a file manager that does not answer shows nothing.
    const clsShortcut *obj = ShortcutParents::shortcutOf(main.lblShortcut(state().CurrentShortcut));
    if (obj)
        FileManager::showItemProperties(MainModule::ResolveDriveRelative(obj->Path));
}

QString frmEditLink::WebSearchAddress(const QString &setting, const QString &label) {
    // The query is joined directly to this text, so it has to end in a slash. With a label of "C++
    // & Qt" the address ends in "search?q=C%2B%2B%20%26%20Qt".
    const QString base = Version::WebServerBase(setting);
    if (base.isEmpty())
        return {};
    // Every character of the label outside the unreserved set is encoded, so the label is
    // the query's value and nothing of it becomes another parameter.
    return base + QStringLiteral("search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(label));
}

void frmEditLink::cmdGoogle_Click() {
    // Searches for the label as it now stands in the box, saved or not.
    const QString address = WebSearchAddress(state().WebSearch, txtLabel->text());
    if (!address.isEmpty())
        shell().execute({QString(), address, QString(), QString(), 1});
}

void frmEditLink::PicLinkColor_Click() {
    const MainModule::ChooseColorRecord chosen = MainModule::ShowColorDialog(this, swatchColor);
    // hwndOwner serves as the mark of a choice; when it is empty the dialog was cancelled and the
    // old colour stays.
    if (chosen.hwndOwner)
        setSwatch(chosen.rgbResult);
}

void frmEditLink::cmdReset_Click() {
    // Any answer but Yes, including closing the box, leaves both StyleReset and the shortcuts
    // alone.
    if (msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Reset style to default values?"), 52,
                                            QStringLiteral("Tavendrel")) !=
        msgboxmodule::Answer::Yes)
        return;
    StyleReset = true;
    // The dialog passes itself along so that its style boxes can be brought up to date through
    // ShowResetStyle.
    main.ResetSelectedShortcutStyles(this);
}

void frmEditLink::cmdEditOK_Click() {
    // Cleared before the apply step, which sets it again when it finds an empty command; clearing
    // it afterwards would lose that result.
    CancelDialog = false;
    ApplyProperties();
    // Hiding ends a modal show but sets no result code, so exec() returns the same value for OK
    // and Cancel. Only CancelDialog tells them apart.
    hide();
}

// Does not call QDialog::reject, so the rejected signal is not emitted; an opener has to read
// CancelDialog instead of waiting for it.
void frmEditLink::reject() {
    CancelDialog = true;
    hide();
}

void frmEditLink::cmdEditSaveOpen_Click() {
    ApplyProperties();
    hide();
    if (CancelDialog)
        return; // an empty command: nothing was written, nothing starts
    // Looked up after ApplyProperties so that the launch uses the values just saved, not those
    // that failed.
    const clsShortcut *obj = ShortcutParents::shortcutOf(main.lblShortcut(state().CurrentShortcut));
    if (!obj)
        return;
    const clsShortcut o = *obj; // a launch error opens another dialog, which may edit it
    // Set before LinkClick, which receives the shortcut's values but not its index.
    main.ClickShortcut = state().CurrentShortcut;
    main.LinkClick(&main, o.Confirm, o.Confirm ? o.FullCaption : QString(), o.Parameters, o.Path,
                   o.StartIn, o.RunIn, o.Command, o.Admin, false);
}

// The keyboard launcher box on the work surface, as far as the workspace's keys need it: it
// opens with the character typed, takes the typed text and closes again; Enter hands the
// text to the workspace's key handler, which opens paths and web addresses through it.
#include "containers/ContainerState.h"
#include "core/ControlProps.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "launcher/Calculator.h"
#include "workspace/AutoCollapse.h"
#include "workspace/frmMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>

namespace {

constexpr double BoxWidth = 4500; // twips
constexpr double BoxHeight = 660;

// A live shortcut shows exactly this caption (compared in lower case).
bool shortcutCaptioned(const QString &text) {
    for (const ShortcutEntry &entry : state().ShortcutSlots)
        if (entry.Index != -1 && entry.Obj && entry.Obj->FullCaption.toLower() == text)
            return true;
    return false;
}

} // namespace

void frmMain::createLauncherControls() {
    PicJumpToLink = new Surface(picBack);
    PicJumpToLink->setObjectName(QStringLiteral("PicJumpToLink"));
    PicJumpToLink->setBackColor(0x00404040);
    Twips::resize(PicJumpToLink, BoxWidth, BoxHeight);
    auto *hint = new QLabel(PicJumpToLink);
    hint->setObjectName(QStringLiteral("lblJumpHint"));
    hint->setTextFormat(Qt::PlainText);
    setLabelForeColor(hint, 0x00FFFFFF);
    Twips::setGeometry(hint, 90, 30, BoxWidth - 180, 240);
    cboSearch = new QComboBox(PicJumpToLink);
    cboSearch->setObjectName(QStringLiteral("cboSearch"));
    cboSearch->setEditable(true);
    cboSearch->setInsertPolicy(QComboBox::NoInsert);
    Twips::setGeometry(cboSearch, 90, 300, BoxWidth - 180, 300);
    PicJumpToLink->hide();
}

void frmMain::ShowPicJumpTo(const QString &start) {
    if (LauncherOpen())
        return;
    ShrinkBackContainer(false);
    state().SuspendAutoExpand = true;
    Twips::move(PicJumpToLink, (Twips::width(picBack) - BoxWidth) / 2,
                (Twips::height(picBack) - BoxHeight) / 2);
    if (auto *hint = PicJumpToLink->findChild<QLabel *>(QStringLiteral("lblJumpHint")))
        hint->setText(QStringLiteral("Open shortcuts, folders and URLs"));
    PicJumpToLink->show();
    PicJumpToLink->raise();
    cboSearch->setFocus();
    if (!start.isEmpty())
        cboSearch->setEditText(start.toLower());
    // The list of matching shortcuts and the folder browsing are not built yet.
}

void frmMain::HideLauncherBox() {
    if (!LauncherOpen())
        return;
    state().SuspendAutoExpand = false;
    PicJumpToLink->hide();
    cboSearch->clear();
    cboSearch->setEditText(QString());
}

bool frmMain::LauncherOpenPath(const QString &Text) {
    // A path on this system begins with the separator.
    if (!Text.startsWith(QLatin1Char('/')))
        return false;
    PreLaunch();
    if (shell().execute({QStringLiteral("open"), Text, QString(), QString(), 1}) <= 32)
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("Error opening ") + Text, 48,
                                            QStringLiteral("Tavendrel"));
    return true;
}

bool frmMain::LauncherOpenURL(const QString &Text) {
    if (Text.contains(QLatin1Char(' ')) || !Text.contains(QLatin1Char('.')) ||
        shortcutCaptioned(Text))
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
    if (shown != Calculator::ErrorText)
        shown.replace(QLatin1Char('.'), QLocale().decimalPoint());
    {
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

void frmMain::ShowQuickLaunch() {
    // The speed-launch list window is not built yet.
}

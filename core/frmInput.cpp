#include "core/frmInput.h"

#include "core/LateKeys.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>

frmInput::frmInput(QWidget *owner)
    // The frame's close button cancels the box: icewm draws one only for a window that asks.
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      lblCaption(new QLabel(this)), txtInput(new QLineEdit(this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    Windowing::setKind(this, Windowing::WindowKind::InputBox);
    setWindowTitle(QStringLiteral("Tavendrel"));
    setFixedSize(Twips::toPixels(5025), Twips::toPixels(2130));
    setStyleSheet(QStringLiteral("frmInput { background: white; }"));
    lblCaption->setTextFormat(Qt::PlainText);
    lblCaption->setWordWrap(true);
    lblCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::setGeometry(lblCaption, 120, 120, 4755, 720);
    txtInput->setMaxLength(100);
    Twips::setGeometry(txtInput, 120, 900, 4755, 330);
    Twips::setGeometry(cmdOK, 2400, 1440, 1140, 375);
    Twips::setGeometry(cmdCancel, 3720, 1440, 1140, 375);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmInput::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInput::cmdCancel_Click);
    cmdCancel->installEventFilter(this);
    CancelDialog = false;
}

QString frmInput::DisplayInput(const QString &Label, const QString &DefVal) {
    lblCaption->setText(Label);
    txtInput->setText(DefVal);
    workspaceLink().setTopMost(this, true, 3);
    return QString();
}

void frmInput::cmdOK_Click() {
    LateKeys::answering(this);
    hide();
    lblCaption->setText(txtInput->text());
}

void frmInput::cmdCancel_Click() {
    LateKeys::answering(this);
    hide();
    CancelDialog = true;
}

void frmInput::reject() {
    cmdCancel_Click();
}

void frmInput::SetCopyMode() {
    cmdCancel->setText(QStringLiteral("&Copy"));
    txtInput->setEnabled(false);
    QFont f = txtInput->font();
    f.setBold(true);
    f.setPointSize(12);
    txtInput->setFont(f);
    txtInput->setFrame(false);
}

bool frmInput::inCopyMode() const {
    return cmdCancel->text() == QLatin1String("&Copy");
}

void frmInput::copyResult() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(txtInput->text());
}

void frmInput::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    txtInput->setFocus();
    txtInput->selectAll();
}

void frmInput::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // Window managers offer to minimise any window, and take its owner along: the workspace
    // would vanish behind a modal box that nobody sees. Both come back at once.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QMetaObject::invokeMethod(this, &frmInput::bringBack, Qt::QueuedConnection);
}

void frmInput::bringBack() {
    if (!isVisible() || !isMinimized())
        return;
    if (QWidget *owner = parentWidget(); owner && owner->window()->isMinimized())
        owner->window()->showNormal();
    showNormal();
    raise();
    activateWindow();
}

void frmInput::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    if (event->key() == Qt::Key_C && inCopyMode()) {
        copyResult();
        LateKeys::answering(this);
        hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool frmInput::eventFilter(QObject *watched, QEvent *event) {
    if (watched != cmdCancel || !inCopyMode())
        return QDialog::eventFilter(watched, event);
    // The mouse released over "&Copy" copies before the click cancels.
    if (event->type() == QEvent::MouseButtonRelease)
        copyResult();
    // Alt+C is the C key too, and closes the box at once: the button would first show itself
    // pressed for a moment while the box kept the keys typed on.
    if (event->type() == QEvent::Shortcut) {
        copyResult();
        LateKeys::answering(this);
        hide();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString InputBox(const QString &prompt, const QString &defaultAnswer, bool *cancelled) {
    workspaceLink().enableAutoCollapse(false);
    // Kept past the answer, for the keys typed right after it (see LateKeys.h).
    auto *form = new frmInput(workspaceLink().window());
    form->DisplayInput(prompt, defaultAnswer);
    // A box the start shows, before the program's event loop runs, hands on no keys: the code
    // that asked returns to no loop of its own until the start is over.
    const QPointer<LateKeys> lateKeys =
        QThread::currentThread()->loopLevel() > 0 ? new LateKeys(form) : nullptr;
    const QPointer<frmInput> shown = form;
    showModal(form);
    const bool wasCancelled = !shown || shown->CancelDialog;
    const QString answer = wasCancelled ? QString() : shown->lblCaption->text();
    // While tests answer for the user nothing was typed at the box.
    if (lateKeys && !state().seams.active)
        lateKeys->boxClosed();
    else
        delete shown;
    workspaceLink().enableAutoCollapse(true);
    if (cancelled)
        *cancelled = wasCancelled;
    return answer;
}

// Renaming a container: the rename box is laid over the title and the title follows what is
// typed, keystroke by keystroke, until Enter or a click elsewhere ends the editing. The box
// belongs to the work surface, so a container unloaded meanwhile never takes it along.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/EventHook.h"
#include "core/ForceFore.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int16_t EnterKey = 13;

// Ends the editing when the user presses anywhere but in the box, as a click elsewhere moves
// the focus away from a text box.
class PressElsewhere : public QObject {
public:
    explicit PressElsewhere(QLineEdit *editBox) : QObject(editBox), box(editBox) {}
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress && watched != box && box->hasFocus() &&
            watched->isWidgetType())
            Windowing::sendKeysHome(box);
        return false;
    }

private:
    QLineEdit *box;
};

} // namespace

void frmMain::createRenameBox() {
    ContainerTextName = new QLineEdit(QStringLiteral("Name"), picBack);
    ContainerTextName->setObjectName(QStringLiteral("ContainerTextName"));
    ContainerTextName->setAlignment(Qt::AlignCenter);
    ContainerTextName->setFrame(false);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    ContainerTextName->setFont(f);
    ContainerTextName->setCursor(Qt::IBeamCursor);
    ContainerTextName->hide();
    connect(ContainerTextName, &QLineEdit::textEdited, this, &frmMain::ContainerTextName_Change);
    auto *elsewhere = new PressElsewhere(ContainerTextName);
    QLineEdit *box = ContainerTextName;
    EventHook::install(box, [box, elsewhere](QEvent *e) {
        // The focus leaves the box also while the workspace window is being destroyed: that
        // is no end of an editing.
        auto *form = qobject_cast<frmMain *>(box->window());
        if (!form)
            return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            qApp->installEventFilter(elsewhere);
            form->ContainerTextName_GotFocus();
            return false;
        case QEvent::FocusOut:
            qApp->removeEventFilter(elsewhere);
            form->ContainerTextName_LostFocus();
            return false;
        case QEvent::KeyPress: {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
                return false; // the box's own keys; Esc does nothing
            form->ContainerTextName_KeyDown(EnterKey, 0);
            return true;
        }
        default:
            return false;
        }
    });
}

void frmMain::mnuConRename_Click() {
    const int16_t n = state().CurrentContainer;
    QLabel *title = ContainerLabel(n);
    if (!LiveContainer(n) || !title || !Container(n))
        return;
    if (Visible(ContainerIcon(n)))
        ShrinkExpandContainer(n, true);
    HoldShrinkBack();
    ForceFore::ForceForeground(this);
    AddToZorderCollection(Container(n), false);
    RenamedContainer = n;
    QLineEdit *box = ContainerTextName;
    QPalette p = box->palette();
    p.setColor(QPalette::Text, toQColor(labelForeColor(title)));
    p.setColor(QPalette::Base, toQColor(MainModule::ContrastShade(ContainerFrame(n)->BackColor())));
    box->setPalette(p);
    box->setText(title->text());
    // Over the title, where the title stands on the work surface.
    const QPoint at = title->mapTo(picBack, QPoint(0, 0));
    box->setGeometry(at.x(), at.y(), title->width(), title->height());
    box->show();
    box->raise();
    Windowing::giveKeys(box);
}

void frmMain::ContainerTextName_GotFocus() {
    TextHasFocus = true;
    ContainerTextName->selectAll();
}

void frmMain::ContainerTextName_Change() {
    if (QLabel *title =
            LiveContainer(RenamedContainer) ? ContainerLabel(RenamedContainer) : nullptr)
        title->setText(ContainerTextName->text());
}

void frmMain::ContainerTextName_KeyDown(int16_t KeyCode, int16_t Shift) {
    Q_UNUSED(Shift);
    if (KeyCode != EnterKey)
        return;
    ContainerTextName->hide();
    if (QPlainTextEdit *note =
            LiveContainer(RenamedContainer) ? ContainerNote(RenamedContainer) : nullptr;
        note && Visible(note))
        Windowing::giveKeys(note);
    else
        Windowing::sendKeysHome(ContainerTextName);
}

void frmMain::ContainerTextName_LostFocus() {
    TextHasFocus = false;
    ContainerTextName->hide();
    RenamedContainer = -1;
    SaveContainers(true);
}

// Notes: a container's note, displayed and hidden by its "N" button, and new note containers.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "platform/folders.h"
#include "workspace/frmMain.h"

void frmMain::lblPinNote_Click(int16_t Index) {
    QLabel *pin = lblPinNote(Index);
    QPlainTextEdit *note = ContainerNote(Index);
    clsContainer *obj = ContainerObj(Index);
    if (!pin || !note || !obj)
        return;
    UserControl1 *feedView = obj->RSS ? LstRSS(obj->RSSListIndex) : nullptr;
    if (FontBold(pin)) {
        note->hide();
        SelectLabel(false, pin);
        obj->Detached_Note_Visible = false;
        pin->setToolTip(QStringLiteral("Show Note"));
        if (feedView)
            feedView->show();
    } else {
        if (lblFoldUnfold(Index)->text() == QLatin1String("+"))
            FoldUnfoldContainer(Index, true); // the note needs the body open
        state().ContainerFocused = true;
        note->show();
        note->raise();
        note->setFocus();
        SelectLabel(true, pin);
        pin->setToolTip(QStringLiteral("Hide Note"));
        if (feedView)
            feedView->hide();
    }
    UpdateNoteIndicator(Index);
}

void frmMain::UpdateNoteIndicator(int16_t Index) {
    Shape *mark = shapeNoteIndicator(Index);
    if (!mark)
        return;
    mark->hide();
    if (!MainModule::TrimWhitespace(ContainerNote(Index)->toPlainText()).isEmpty() &&
        !FontBold(lblPinNote(Index)))
        mark->show();
}

void frmMain::NewNote(const QString &Text, const QString &title, bool CalledFromDetached) {
    Q_UNUSED(CalledFromDetached); // only a note made in the workspace may be detached at once
    if (!NewGroup(false))
        return;
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    InitNewContainer(n);
    QString icon = state().AppPath + Folders::Separator + QStringLiteral("note.ico");
    AddDefaultShrinkIcon(icon);
    SetObjectRelativeSize(n);
    DoRoundGradResizeSym(n, true);
    lblPinNote_Click(n);
    ContainerNote(n)->setPlainText(Text);
    ContainerLabel(n)->setText(title);
}

void frmMain::mnuNewNote_Click() {
    NewKind = 1;
    mnuNew_Click();
}

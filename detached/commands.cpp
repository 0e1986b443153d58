// The detached window's menu, and its commands that ask through a dialog: "&Colors",
// "&Font Size", "Re&name" and "Close && &Delete".
#include "containers/ContainerObjects.h"
#include "containers/frmConColors.h"
#include "core/ControlProps.h"
#include "core/Gradient.h"
#include "core/Modal.h"
#include "core/ProgramState.h"
#include "core/Surface.h"
#include "core/clsShortcut.h"
#include "core/frmInput.h"
#include "core/msgboxmodule.h"
#include "detached/DetachedState.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <optional>

namespace {

// The input box owned by the window; nothing when it was cancelled or left empty.
std::optional<QString> askWindow(QWidget *owner, const QString &prompt, const QString &answer) {
    // The dialog lives on this stack frame, so its answer must be read before the return. Text is
    // trimmed: " 12 " comes back as "12", and blanks alone count as a cancel, which gives the
    // callers one case in which to change nothing.
    frmInput form(owner);
    form.DisplayInput(prompt, answer);
    showModal(&form);
    if (form.CancelDialog)
        return std::nullopt;
    const QString typed = form.lblCaption->text().trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    return typed;
}

// The hide timer stays off while a dialog of the window is open, and runs again after it,
// however the dialog ends.
class HideTimerHeld {
public:
    explicit HideTimerHeld(frmContainer &w) : window(&w) { w.EnableHideTimer(false); }
    ~HideTimerHeld() {
        // The pointer is null here after release(), or when the window was destroyed while its
        // dialog stood open; the timer is then left alone.
        if (window)
            window->EnableHideTimer(true);
    }
    // A copy would switch the timer on when it ended, with the dialog perhaps still open.
    HideTimerHeld(const HideTimerHeld &) = delete;
    HideTimerHeld &operator=(const HideTimerHeld &) = delete;
    void release() { window = nullptr; }

private:
    QPointer<frmContainer> window;
};

} // namespace

// The main form must exist before this is called, as the pointer is dereferenced without a check.
frmMain &workspace() {
    return *state().MainForm;
}

// Only the right button opens the menu. The close and new-note labels pass their other buttons on
// to this handler, so the menu opens over them too.
void frmContainer::GroupBorder_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != 2)
        return;
    if (!Visible(txtNote) && !Visible(LstRSS))
        mnuFontSize->setVisible(false);
    if (Visible(txtNote))
        mnuCollapseOnClick->setVisible(false);
    if (!Visible(LstRSS))
        mnuRefreshNewsFeed->setVisible(false);
    mnuMain->setDefaultAction(mnuAttach);
    // popup() returns at once; the chosen command runs later from the event loop.
    mnuMain->popup(QCursor::pos());
}

// The dialog's result reaches the window by way of the workspace: DetachedContainerChangeColor
// copies the colours of container n back into the window once the dialog has closed.
void frmContainer::mnuColors_Click() {
    HideTimerHeld held(*this);
    frmMain &m = workspace();
    const int16_t n = G_GroupIndex;
    m.UnselectContainers();
    state().CurrentContainer = n;
    {
        frmConColors dialog(this);
        showModal(&dialog);
    }
    // Painting is held back so that the new colours appear in one repaint; it must be switched on
    // again below.
    setUpdatesEnabled(false);
    m.DetachedContainerChangeColor(this, n);
    Gradient::PaintGradient(GroupBorder);
    if (Visible(lblShortcut(0)) || LinkCount > 0) {
        for (int k = 0; k < LinkCount; ++k) {
            const ShortcutEntry &entry = LinkArray[static_cast<size_t>(k)];
            // A colour of -1 means that the shortcut follows the frame. One with a colour of its
            // own keeps it.
            ShortcutLabel *label = lblShortcut(k);
            if (label && entry.Obj && entry.Obj->Color == -1)
                label->setForeColor(GroupBorder->ForeColor());
            LayoutShortcut(static_cast<int16_t>(k));
        }
    }
    setUpdatesEnabled(true);
    // The tab is taken down and shown again at the same edge, which is therefore read before the
    // unloading.
    if (TabShown && TabWindow) {
        const int32_t edge = TabWindow->LabelLocation;
        UnloadFormLabel();
        ContainerDockedWhere = edge;
        ShowTab(edge, true);
    }
    m.SaveContainers(true);
}

void frmContainer::mnuFontSize_Click() {
    HideTimerHeld held(*this);
    const bool feed = Visible(LstRSS);
    const QString current =
        feed ? QString::number(LstRSS->FontSize()) : QString::number(txtNote->font().pointSizeF());
    const std::optional<QString> answer = askWindow(this, QStringLiteral("Font size:"), current);
    if (!answer)
        return;
    // Text such as "abc" leaves number false.
    bool number = false;
    const double size = answer->toDouble(&number);
    // A size must be a positive number; anything else changes nothing.
    if (!number || size <= 0)
        return;
    frmMain &m = workspace();
    const clsContainer *c = containerObject();
    if (DetachedFeed && !DetachedFeed->FeedURL.isEmpty()) {
        // A feed takes whole points, a note takes fractions: 10.6 becomes 11 in a feed and stays
        // 10.6 in a note. An entry of 0.4 rounds to 0 and is refused.
        const auto points = static_cast<int16_t>(std::nearbyint(size));
        if (points <= 0)
            return;
        LstRSS->ChangeFontSize(points);
        if (c)
            if (UserControl1 *docked = m.LstRSS(c->RSSListIndex))
                docked->ChangeFontSize(points);
        return;
    }
    // Changing a copy of the font keeps its family and style. The workspace note gets the same
    // size, so that both copies agree after attaching.
    QFont f = txtNote->font();
    f.setPointSizeF(size);
    txtNote->setFont(f);
    if (QPlainTextEdit *note = m.ContainerNote(G_GroupIndex)) {
        QFont nf = note->font();
        nf.setPointSizeF(size);
        note->setFont(nf);
    }
    m.SaveContainers(true);
}

void frmContainer::mnuRename_Click() {
    HideTimerHeld held(*this);
    const std::optional<QString> answer =
        askWindow(this, QStringLiteral("Rename Container:"), lblName->text());
    // An unchanged name ends here, without a save.
    if (!answer || *answer == lblName->text())
        return;
    lblName->setText(*answer);
    frmMain &m = workspace();
    if (QLabel *title = m.ContainerLabel(G_GroupIndex))
        title->setText(*answer);
    // The tab holds its own copy of the name and has to be repainted to show it.
    if (TabShown && TabWindow) {
        TabWindow->lblName = *answer;
        TabWindow->PaintLabel();
    }
    m.SaveContainers(true);
}

void frmContainer::mnuCloseAndDelete_Click() {
    HideTimerHeld held(*this);
    if (state().ConfirmDelete) {
        const int answer = msgboxmodule::MsgBoxOnTop(
            QStringLiteral("Close detached container and delete it from the workspace?"), 4148,
            QStringLiteral("Close & Delete"));
        if (answer != msgboxmodule::Answer::Yes)
            return;
    }
    // From here on the window is closing, so the timer must not be started again. A refusal above
    // returns before this point, and the timer then resumes.
    held.release();
    frmMain &m = workspace();
    m.DeleteContainer(G_GroupIndex, false);
    m.SaveContainers(true);
    Unload();
}

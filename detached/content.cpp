// What a detached window shows and starts: its shortcut copies with their selection, underline
// and icons, launches through the workspace's launch with the window's own pre-launch step,
// its note with the new-note button, and its keys.
#include "containers/ContainerColors.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Shape.h"
#include "core/Surface.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "core/clsShortcut.h"
#include "detached/DetachedState.h"
#include "detached/frmContainer.h"
#include "detached/frmContainerLabel.h"
#include "feeds/UserControl1.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <cmath>

namespace {

// Shift is compared with these values for equality, so a value of 6, both together, matches
// neither.
enum Shifts : int16_t { Ctrl = 2, Alt = 4 };

// Entry k of the window's copies, when it holds one.
const ShortcutEntry *frmContainerEntry(const frmContainer &w, int16_t k) {
    // Both limits are checked because LinkCount and the array's size are separate values. An entry
    // without an object counts as missing too.
    if (k < 0 || k >= w.LinkCount || static_cast<size_t>(k) >= w.LinkArray.size())
        return nullptr;
    const ShortcutEntry &e = w.LinkArray[static_cast<size_t>(k)];
    return e.Obj ? &e : nullptr;
}

} // namespace

// Needs only a label, while UnselectShortcut also needs the copy behind it to know which colour to
// restore.
void frmContainer::SelectShortcut(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    label->setBackColor(GroupBorder->BackColor());
    label->setBackStyle(1);
    label->setForeColor(GroupBorder->ForeColor());
    label->setBorderStyle(1);
}

void frmContainer::UnselectShortcut(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    const ShortcutEntry *entry = frmContainerEntry(*this, Index);
    if (!label || !entry)
        return;
    label->setBorderStyle(0);
    label->setBackStyle(0);
    // -1 stands for the frame's colour, which is looked up now, so that a recoloured frame is
    // followed.
    label->setForeColor(entry->Obj->Color == -1 ? GroupBorder->ForeColor() : entry->Obj->Color);
}

void frmContainer::UnselectAllShortcuts() {
    for (int k = 0; k < lblShortcut.size(); ++k) {
        // The template label of an empty window has no copy behind it: the restyling ends.
        if (!lblShortcut(k) || !frmContainerEntry(*this, static_cast<int16_t>(k)))
            return;
        UnselectShortcut(static_cast<int16_t>(k));
    }
}

void frmContainer::DrawShortcutIcon(int16_t Index) {
    const ShortcutEntry *entry = frmContainerEntry(*this, Index);
    ShortcutIcon *box = PicIcon(Index);
    const ShortcutLabel *label = lblShortcut(Index);
    if (!entry || !box || !label)
        return;
    frmMain &m = workspace();
    // The last argument turns true above 10 points: a label at 10 passes false, one at 10.5 passes
    // true.
    m.DrawFileIcon(m.ShortcutIconSource(*entry, true), box, label->font().pointSizeF() > 10);
}

void frmContainer::LayoutShortcut(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    if (!label || !frmContainerEntry(*this, Index))
        return;
    label->adjustSize();
    DrawShortcutIcon(Index);
}

// The search goes through nested children as well, but reaches only widgets that exist when it is
// called.
void frmContainer::DisableTabStops() {
    for (QWidget *w : findChildren<QWidget *>())
        TakeOutOfTabOrder(w);
}

void frmContainer::lblShortcut_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X,
                                         float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // The link menu's commands run after this handler has returned and find their shortcut through
    // SelectedLink.
    SelectedLink = Index;
    UnselectAllShortcuts();
    SelectShortcut(Index);
    if (Button == 2)
        mnuLink->popup(QCursor::pos());
}

void frmContainer::lblShortcut_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X,
                                         float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    frmMain::ClearShortcutUnderlines(Index, lblShortcut);
    ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    // The hand appears only where a single click starts the shortcut.
    label->setCursor(state().DblClickToStart ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Mouse moves come in quick succession, so the underline is set only when it is missing.
    if (!label->FontUnderline())
        label->setFontUnderline(true);
}

void frmContainer::lblShortcut_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X,
                                       float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // In double-click mode the release starts nothing and the shortcut stays selected.
    if (Button == 1 && !state().DblClickToStart) {
        LaunchShortcut(Index, false);
        UnselectShortcut(Index);
    }
}

void frmContainer::lblShortcut_DblClick(int16_t Index) {
    // In single-click mode the first click's release has started the shortcut already: one
    // gesture, one start.
    if (state().DblClickToStart)
        LaunchShortcut(Index, false);
}

void frmContainer::mnuStartSelected_Click() {
    // Forced starts this one shortcut even when its TagStart is set; a plain click on the same
    // shortcut would start all that share its tags.
    LaunchShortcut(SelectedLink, true);
}

void frmContainer::mnuStartAllWTag_Click() {
    if (const ShortcutEntry *entry = frmContainerEntry(*this, SelectedLink))
        workspace().StartAllWithTag(entry->Obj->Tags);
}

// Every start from this window comes through here except "start all with tag", which goes straight
// to the workspace. Fading is held off for the length of the launch.
void frmContainer::LaunchShortcut(int16_t Index, bool Forced) {
    const ShortcutEntry *entry = frmContainerEntry(*this, Index);
    if (!entry)
        return;
    // Kept while the launch runs: a window that closes meanwhile must not take it along.
    const QPointer<frmContainer> self(this);
    const clsShortcut o = *entry->Obj;
    CanFade = false;
    if (const ShortcutIcon *icon = PicIcon(Index); icon && tagOf(icon) == QLatin1String("-1"))
        DrawShortcutIcon(Index);
    frmMain &m = workspace();
    // This is the number stored in the copied entry, not the position among this window's labels
    // that Index gives.
    state().CurrentShortcut = entry->Index;
    if (Forced || !o.TagStart)
        m.LinkClick(this, o.Confirm, o.Confirm ? o.FullCaption : QString(), o.Parameters, o.Path,
                    o.StartIn, o.RunIn, o.Command, o.Admin, false);
    else
        m.StartAllWithTag(o.Tags);
    // The launch may have closed this window; no member may be touched once self is null.
    if (!self)
        return;
    CanFade = true;
    frmMain::ClearShortcutUnderlines(-1, lblShortcut);
}

// Docks the window when a shortcut starts, provided that collapse on click is checked. A window
// that shows its tab keeps its edge; otherwise the edge is worked out from where it stands.
void frmContainer::PreLaunch() {
    if (!mnuCollapseOnClick->isChecked())
        return;
    // Docking can change which window is active, so the one in front is noted and activated again
    // afterwards. It is null when no window of the program is active.
    QWidget *front = QApplication::activeWindow();
    DockMe(TabShown ? ContainerDockedWhere : MainModule::ScreenEdgeOfForm(this));
    if (front && front != this)
        front->activateWindow();
}

void frmContainer::txtNote_Change() {
    // Equal text is not written again: setPlainText would clear the workspace note's undo history
    // and signal another change.
    if (QPlainTextEdit *note = workspace().ContainerNote(G_GroupIndex);
        note && note->toPlainText() != txtNote->toPlainText())
        note->setPlainText(txtNote->toPlainText());
}

void frmContainer::txtNote_LostFocus() {
    if (!state().LoadingWorkspace) // the focus moves between windows while they are made
        workspace().SaveContainers(true);
}

void frmContainer::lblNewNote_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    if (Button != 1) {
        GroupBorder_MouseUp(Button, Shift, X, Y);
        return;
    }
    frmMain &m = workspace();
    // A refusal is noticed only by the count standing still. When the count goes from 5 to 6, the
    // new container is number 5.
    const int32_t before = state().ContainerCount;
    m.NewNote(QString(), QStringLiteral("Note"), true);
    if (state().ContainerCount == before)
        return; // the container limit refused it
    const auto n = static_cast<int16_t>(state().ContainerCount - 1);
    clsContainer *made = ContainerObj(n);
    const clsContainer *mine = containerObject();
    if (!made || !mine)
        return;
    const auto width = static_cast<int32_t>(std::nearbyint(Twips::width(this)));
    const auto height = static_cast<int32_t>(std::nearbyint(Twips::height(this)));
    // Height goes before width in this call. The size has to be stored before DetachContainer
    // runs, because placeWindow reads it there.
    made->SetDetachedSize(-1, -1, height, width);
    made->DetachedOnTop = mine->DetachedOnTop;
    made->DetachedTransparent = mine->DetachedTransparent;
    if (QPlainTextEdit *note = m.ContainerNote(n)) {
        QFont f = note->font();
        f.setPointSizeF(txtNote->font().pointSizeF());
        note->setFont(f);
    }
    // The colours go to the workspace container, from which DetachContainer copies them into the
    // new window.
    MainModule::ApplyContainerColors(n, GroupBorder->BackColor(), GroupBorder->ForeColor(),
                                     fromQColor(txtNote->palette().color(QPalette::Base)),
                                     fromQColor(txtNote->palette().color(QPalette::Text)));
    int16_t edge = MainModule::ScreenEdgeOfForm(this);
    // A window that shows its tab may stand at no edge by its position; the edge stored for the
    // tab then decides.
    if (edge == ScreenEdge::None && TabShown)
        edge = mine->DetachedTabDockedWhere;
    const double left = Twips::left(this);
    // The new window opens beside this one with a gap of 200 twips, on the left when this one is
    // at the right edge. With a width of 4000, a left of 3000 gives 7200, and a left of 20000 at
    // the right edge gives 15800.
    const double X2 = edge == ScreenEdge::Right ? left - Twips::width(this) - 200
                                                : left + Twips::width(this) + 200;
    m.DetachContainer(n, static_cast<float>(std::nearbyint(X2)),
                      static_cast<float>(std::nearbyint(Twips::top(this))));
}

// Returns true when the key has been used up. The order matters: combinations with Ctrl and Alt
// are settled before the bare arrow keys, which scroll the window only when no note is shown.
bool frmContainer::Form_KeyDown(int KeyCode, int16_t Shift) {
    const bool note = Visible(txtNote);
    if (KeyCode == Qt::Key_F5 && Visible(LstRSS)) {
        lblRSSRefresh_MouseUp(1, 0, 0, 0);
        return true;
    }
    if (Shift == Ctrl && KeyCode == Qt::Key_A && note) {
        txtNote->selectAll();
        return true;
    }
    if (Shift == Ctrl && KeyCode == Qt::Key_N && note) {
        lblNewNote_MouseUp(1, 0, 0, 0);
        return true;
    }
    if (Shift == Alt) {
        int32_t edge = ScreenEdge::None;
        switch (KeyCode) {
        case Qt::Key_Left:
            edge = ScreenEdge::Left;
            break;
        case Qt::Key_Up:
            edge = ScreenEdge::Top;
            break;
        case Qt::Key_Right:
            edge = ScreenEdge::Right;
            break;
        case Qt::Key_Down:
            edge = ScreenEdge::Bottom;
            break;
        case Qt::Key_A:
            // This is the same path as a click on the close label, so a running download or the
            // fade-out setting has the same effect.
            lblClose_MouseUp(1, 0, 0, 0);
            return true;
        case Qt::Key_F4:
            mnuCloseAndDelete_Click();
            return true;
        default:
            return false;
        }
        // The stored tab position belongs to the old edge, so it is reset and the tab unloaded
        // before the window docks at the new one.
        if (clsContainer *c = containerObject())
            c->SetDetachedLabelPos(0, 0, -1, -1);
        UnloadFormLabel();
        DockMe(edge);
        return true;
    }
    if (Shift == Ctrl || note)
        return false; // the note's own cursor keys
    switch (KeyCode) {
    case Qt::Key_Left:
        MouseHWheel(1, -1, 1, 1);
        return true;
    case Qt::Key_Right:
        MouseHWheel(1, 0, 1, 1);
        return true;
    case Qt::Key_Up:
        MouseWheel(1, 1, 1, 1);
        return true;
    case Qt::Key_Down:
        MouseWheel(1, -1, 1, 1);
        return true;
    default:
        return false;
    }
}

// Detaching a container into a window of its own, and the window's colours that follow the
// workspace container.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Shape.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/clsShortcut.h"
#include "core/msgboxmodule.h"
#include "detached/frmContainer.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <cmath>

namespace {

// Reminders never leave the workspace, nor does a container twice.
bool mayDetach(const clsContainer &c, int16_t n) {
    // A container's window is what makes it detached; the mark alone (read from a file for a
    // container that had to stay) does not.
    if (c.GetReminder().IsReminder)
        return false;
    // G_GroupIndex ties a window to its container. DetachContainer sets it as soon as the window
    // is made, so a second call for the same n ends here.
    for (const frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n)
            return false;
    return true;
}

// A picture belongs to the container when its frame is a child of the container's frame. The
// frame's number is the slot's position k; the slot's Index serves here only to mark an empty
// slot, with -1.
bool holdsPicture(frmMain &m, int16_t n) {
    const auto &slots = state().PictureSlots;
    for (size_t k = 0; k < slots.size(); ++k) {
        if (slots[k].Index == -1)
            continue;
        const QWidget *frame = m.PicContainer(static_cast<int>(k));
        if (frame && frame->parentWidget() == m.ContainerFrame(n))
            return true;
    }
    return false;
}

void copyNote(frmContainer &w, const QPlainTextEdit &note) {
    QFont f = w.txtNote->font();
    f.setPointSizeF(note.font().pointSizeF());
    f.setFamily(note.font().family());
    w.txtNote->setFont(f);
    w.txtNote->setPlainText(note.toPlainText());
    // DetachContainer later tests whether this box is shown, to leave out the shortcuts and to
    // give the note the keys.
    w.txtNote->show();
    w.ShapeNewNote->show();
    w.lblNewNote->show();
}

// Three numberings meet here: slot is the place in the program's list, entry.Index names the
// workspace controls, and k counts the window's own copies. If slots 0, 3 and 7 belong to
// container n, their copies are numbered 0, 1 and 2.
void copyShortcuts(frmMain &m, frmContainer &w, int16_t n) {
    const auto &slots = state().ShortcutSlots;
    int16_t k = 0;
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        const ShortcutEntry &entry = slots[slot];
        if (entry.Index == -1 || !entry.Obj)
            continue;
        const ShortcutLabel *from = m.lblShortcut(entry.Index);
        const ShortcutIcon *fromIcon = m.picShortcut(entry.Index);
        // The label's parent tells which container a shortcut is in. Shortcuts hidden by their tag
        // get no copy.
        if (!from || from->parentWidget() != m.ContainerFrame(n) || entry.Obj->TagHidden)
            continue;
        ShortcutIcon *icon = w.PicIcon.load(k);
        // Takes the slot number, not k.
        w.CopyLinkArray(static_cast<int16_t>(slot));
        ShortcutLabel *label = w.lblShortcut.load(k);
        if (!icon || !label)
            continue;
        const clsShortcut &o = *entry.Obj;
        label->setText(from->text());
        QFont f = label->font();
        f.setBold(from->font().bold());
        f.setFamily(from->font().family());
        f.setPointSizeF(from->font().pointSizeF());
        label->setFont(f);
        if (fromIcon)
            icon->setToolTip(o.Tip);
        label->setToolTip(o.Command ? QStringLiteral("Command: ") + o.Parameters : o.Path);
        // The same rule as in UnselectShortcut: -1 takes the frame's colour.
        label->setForeColor(o.Color == -1 ? m.ContainerFrame(n)->ForeColor() : o.Color);
        const QRectF g = Twips::geometry(from);
        // Label and icon both move 300 twips down from their workspace place, so they stay level
        // with each other: a y of 150 becomes 450.
        Twips::setGeometry(label, g.x(), g.y() + 300, g.width(), g.height());
        if (fromIcon) {
            const QRectF ig = Twips::geometry(fromIcon);
            Twips::setGeometry(icon, ig.x(), ig.y() + 300, ig.width(), ig.height());
        }
        icon->show();
        label->show();
        label->raise();
        ++k;
    }
}

void setUpFeed(frmMain &m, frmContainer &w, const clsContainer &c) {
    const int16_t r = c.RSSListIndex;
    UserControl1 *view = w.LstRSS;
    view->DisableBuiltInLabel();
    // The docked view can be missing, in which case the window's view keeps its own settings.
    if (const UserControl1 *docked = m.LstRSS(r)) {
        view->setBuiltInViewer(docked->BuiltInViewer());
        view->setArticleTooltip(docked->ArticleTooltip());
    }
    view->show();
    Twips::move(view, 120, 360);
    if (const UserControl1 *docked = m.LstRSS(r))
        view->ChangeFontSize(docked->FontSize());
    // The window gets a reader of its own, which is given only the address here. Headlines come
    // with a later refresh.
    w.DetachedFeed = std::make_unique<clsReader>();
    const auto &readers = state().Readers;
    // Without a valid reader the address stays empty, and mnuFontSize_Click then no longer treats
    // the window as a feed.
    if (r >= 0 && static_cast<size_t>(r) < readers.size() && readers[static_cast<size_t>(r)])
        w.DetachedFeed->FeedURL = readers[static_cast<size_t>(r)]->FeedURL;
    w.lblSetUpdateTime->show();
    w.lblRSSRefresh->show();
    // This uses the height the window has now. placeWindow may change it afterwards, and
    // DetachContainer calls Form_Resize once the window is shown.
    Twips::move(w.lblRSSLastUpdate, 130, Twips::height(&w) - 310);
    w.lblRSSLastUpdate->show();
    w.lblRSSLastUpdate->raise();
    // A placeholder line until the first refresh; Form_KeyDown handles the F5 it names.
    view->AddHeadLine(QStringLiteral("Download headlines [F5]"), 0);
    view->setGroupIndex(-1);
    view->setFrmContainerInstance(&w);
    view->setFocus();
    view->Refresh();
}

// The stored place when a monitor that held it has gone: moved along its edge onto the
// screens present, so that the window can be reached again.
QPointF onAScreen(double left, double top, double width, double height) {
    const double vl = MainModule::VirtualLeft(), vt = MainModule::VirtualTop();
    const double vr = MainModule::VirtualRight(), vb = MainModule::VirtualBottom();
    // A docked place stands mostly beyond its edge: keep a strip of it within reach.
    const double minLeft = vl - width + 60, maxLeft = vr - 40;
    // With screens spanning 0 to 28800 across and a width of 4000, left may run from -3940 to
    // 28760, so a stored 40000 becomes 28760.
    const double minTop = vt - height + 40, maxTop = vb - 40;
    // std::clamp requires its lower limit not to exceed the upper one; the inner std::max
    // guarantees that.
    return {std::clamp(left, minLeft, std::max(minLeft, maxLeft)),
            std::clamp(top, minTop, std::max(minTop, maxTop))};
}

// A place that is passed in wins over the stored one, except while the workspace loads. A
// coordinate of 0 means that no place is given. With neither place, the window keeps the position
// and size it was made with.
void placeWindow(frmContainer &w, clsContainer &c, float X, float Y) {
    const ContainerRect d = c.GetDetachedSize();
    const ContainerRect own = c.GetSize();
    // The stored size counts only when both its sides are set; otherwise the window takes the
    // container's size in the workspace.
    const double width = d.H != 0 && d.W != 0 ? d.W : own.W;
    const double height = d.H != 0 && d.W != 0 ? d.H : own.H;
    if (X != 0 && Y != 0 && !state().LoadingWorkspace) {
        Twips::setGeometry(&w, X, Y, width, height);
        // The new place is stored, so that a later detach with 0, 0 returns to it.
        c.SetDetachedSize(static_cast<int32_t>(std::nearbyint(X)),
                          static_cast<int32_t>(std::nearbyint(Y)), -1, -1);
        c.SetDetachedLabelPos(0, 0, -1, -1);
    } else if (d.X != 0 && d.Y != 0) {
        // A place that had to be moved is not written back here, so the stored one stands.
        const QPointF at = onAScreen(d.X, d.Y, width, height);
        Twips::setGeometry(&w, at.x(), at.y(), width, height);
    }
}

} // namespace

// Returns true only when a window was made. The refusals come first, before anything has changed.
// The window is then filled and placed while still hidden, and the container is marked as detached
// once its window is shown.
bool frmMain::DetachContainer(int16_t Index, float X, float Y) {
    ProgramState &s = state();
    const int16_t n = Index;
    clsContainer *c = ContainerObj(n);
    if (!c || !LiveContainer(n) || !Container(n) || !mayDetach(*c, n))
        return false;
    if (holdsPicture(*this, n)) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("The option to detach picture containers is currently not available"),
            48, Version::Title);
        return false;
    }
    if (s.LoadingWorkspace)
        ShowSplashStatus(QStringLiteral("Detaching Containers... ") +
                         QString::number(++s.DetachedLoadCount));
    // A bold title marks a selected container. It is unselected before its title and colours are
    // copied.
    if (FontBold(ContainerLabel(n)))
        UnselectContainer(n);

    // No pointer is kept here; later code finds the window through loadedWindows().
    auto *w = new frmContainer();
    w->G_GroupIndex = n;
    DetachedContainerChangeColor(w, n);
    w->lblName->setText(ContainerLabel(n)->text());
    // A "+" on the fold label means folded. Such a container is unfolded before its content is
    // copied, and AttachMe folds it again because of this flag.
    c->DetachedFolded = lblFoldUnfold(n) && lblFoldUnfold(n)->text() == QLatin1String("+");
    if (c->DetachedFolded)
        FoldUnfoldContainer(n, true);
    // The flag also covers a note that is not visible in the workspace at this moment. It is set
    // again below so that the next detach shows the note too.
    if (!c->RSS && (c->Detached_Note_Visible || Visible(ContainerNote(n)))) {
        copyNote(*w, *ContainerNote(n));
        c->Detached_Note_Visible = true;
    }
    w->mnuTab->setChecked(c->DetachedUseTab);
    w->mnuUndockOnClick->setChecked(c->DetachedUndockOnClick);
    w->mnuCollapseOnClick->setChecked(c->DetachedCollapseOnClick);
    w->mnuOnTop->setChecked(c->DetachedOnTop);
    // The entry can be used only while the workspace itself is kept on top.
    w->mnuOnTop->setEnabled(s.OnTop);
    w->mnuTransparent->setChecked(c->DetachedTransparent);
    w->mnuEnableFadeOut->setChecked(c->DetachedFadeOut);
    // A window shows either a note or shortcuts, so this must come after copyNote.
    if (!c->RSS && !Visible(w->txtNote))
        copyShortcuts(*this, *w, n);
    if (c->RSS)
        setUpFeed(*this, *w, *c);
    placeWindow(*w, *c, X, Y);
    if (c->DetachedOnTop)
        MainModule::SetTopMost(w, true, 3);
    MainModule::SetWindowOpacity(c->DetachedTransparent, w);
    MainModule::SetWindowStyleBits(MainModule::WS_CAPTION, false, w);

    // The container is only hidden, not removed: AttachMe shows it again, and its controls go on
    // holding the colours, title and note text.
    Container(n)->hide();
    // Where the container stood, the window would open behind the top-most workspace.
    if (!s.LoadingWorkspace)
        Windowing::showInFront(w);
    w->show();
    w->Form_Resize();
    if (Visible(w->txtNote))
        Windowing::giveKeys(w->txtNote);
    // Detached by the person: the new window comes with the keys.
    if (!s.LoadingWorkspace)
        Windowing::bringForward(w);
    // Must be set before the save below. AttachAllDetached passes over windows whose container
    // lacks this mark.
    c->Detached = true;
    if (c->RSS) {
        w->SetAutoRefresh(c->AutoRefresh);
        const auto &readers = s.Readers;
        const int16_t r = c->RSSListIndex;
        // A feed whose workspace reader already has headlines is refreshed at once. While loading,
        // or with an empty reader, this step is skipped.
        if (!s.LoadingWorkspace && r >= 0 && static_cast<size_t>(r) < readers.size() &&
            readers[static_cast<size_t>(r)] && readers[static_cast<size_t>(r)]->Count() > 0) {
            PointerOverride busy(Qt::WaitCursor);
            w->RefreshFeed();
            w->GroupBorder->update();
        }
    }
    // While loading, a save for each detached container would write out a workspace that is still
    // being read.
    if (!s.LoadingWorkspace)
        SaveContainers(true);
    return true;
}

// Colours go one way, from the workspace container to its window. It runs when the window is made
// and again after the colour dialog, so anything added here must bear repeating.
void frmMain::DetachedContainerChangeColor(frmContainer *detachedCon, int16_t Index) {
    const Surface *frame = ContainerFrame(Index);
    const QLabel *title = ContainerLabel(Index);
    if (!detachedCon || !frame || !title)
        return;
    frmContainer &w = *detachedCon;
    const int32_t back = frame->BackColor(), fore = frame->ForeColor();
    QPalette p = w.palette();
    p.setColor(QPalette::Window, toQColor(back));
    p.setColor(QPalette::WindowText, toQColor(fore));
    w.setPalette(p);
    w.GroupBorder->setBackColor(back);
    w.GroupBorder->setForeColor(fore);
    const int32_t titleColour = labelForeColor(title);
    setLabelForeColor(w.lblName, titleColour);
    setLabelForeColor(w.lblClose, titleColour);
    setLabelForeColor(w.lblNewNote, titleColour);
    if (const QPlainTextEdit *note = ContainerNote(Index))
        setTextBoxColors(w.txtNote, fromQColor(note->palette().color(QPalette::Base)),
                         fromQColor(note->palette().color(QPalette::Text)));
    w.ShapeNewNote->setBorderColor(MainModule::ContrastShade(back));
    const clsContainer *c = ContainerObj(Index);
    if (!c || !c->RSS)
        return;
    if (const UserControl1 *docked = LstRSS(c->RSSListIndex)) {
        w.LstRSS->setFeedBackColor(docked->FeedBackColor());
        w.LstRSS->setFeedForeColor(docked->FeedForeColor());
        // The font name comes from the program's state, whereas the colours come from the docked
        // view.
        w.LstRSS->ChangeHeadlinesFontName(state().WorkspaceFontName);
        w.LstRSS->ChangeHeadlinesForeColor(docked->FeedForeColor());
    }
    w.LstRSS->SetLabelColor(titleColour);
    if (const Surface *edge = Container(Index))
        w.LstRSS->setUCBackBackColor(edge->BackColor());
    setLabelForeColor(w.lblSetUpdateTime, titleColour);
    // The update line takes a darkened form of the background rather than the title's colour.
    setLabelForeColor(w.lblRSSLastUpdate, MainModule::DarkenColor(back));
}

void frmMain::DetachNewNote(int16_t Index) {
    if (!state().DetachNotes)
        return;
    // The container's place is relative to the workspace, so the workspace's own position is
    // added: 3000 and 1200 give 4200, and the window opens over the spot where the note stood.
    const QRectF g = Twips::geometry(Container(Index));
    DetachContainer(Index, static_cast<float>(std::nearbyint(Twips::left(this) + g.x())),
                    static_cast<float>(std::nearbyint(Twips::top(this) + g.y())));
    PreLaunch();
}

// A container that has been detached before returns to its stored place: 0, 0 makes placeWindow
// use that place and bring it within the screens. Otherwise the window opens where the container
// stands in the workspace.
void frmMain::DetachSelectedContainer(int16_t Index) {
    const clsContainer *c = ContainerObj(Index);
    if (!c || !Container(Index))
        return;
    const ContainerRect d = c->GetDetachedSize();
    if (d.X != 0 && d.Y != 0) {
        DetachContainer(Index, 0, 0);
        return;
    }
    const QRectF g = Twips::geometry(Container(Index));
    DetachContainer(Index, static_cast<float>(std::nearbyint(Twips::left(this) + g.x())),
                    static_cast<float>(std::nearbyint(Twips::top(this) + g.y())));
}

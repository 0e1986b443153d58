// The tag views: the workspace's, which hides every shortcut without the tag, the pictures and
// the containers left empty behind a banner, and a container's own, kept in its ShowingTag.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/EventHook.h"
#include "core/Gradient.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "launcher/TagText.h"
#include "workspace/frmMain.h"

#include <QLabel>
#include <QMouseEvent>

namespace {

// Only a direct child counts, and a null on either side gives false, so callers can pass the
// result of a lookup that found nothing.
bool standsOn(const QWidget *control, const QWidget *parent) {
    return control && parent && control->parentWidget() == parent;
}

// Works from what is still on show, so the shortcuts without the tag must be hidden before it
// runs. isHidden() reads a label's own flag and not its parents' state, so a label inside a
// container that is itself hidden still counts as a shortcut that stays.
void hideContainersLeftEmpty(frmMain &m) {
    ProgramState &s = state();
    for (const ContainerEntry &container : s.ContainerSlots) {
        if (container.Index == -1 || !container.Obj)
            continue;
        const int16_t c = container.Index;
        bool shownShortcut = false;
        for (const ShortcutEntry &entry : s.ShortcutSlots) {
            const QWidget *label = entry.Index == -1 ? nullptr : m.lblShortcut(entry.Index);
            if (label && !label->isHidden() && standsOn(label, m.ContainerFrame(c))) {
                shownShortcut = true;
                break;
            }
        }
        if (m.Container(c) && !m.Container(c)->isHidden() && !shownShortcut) {
            m.Container(c)->hide();
            // Set only when this pass does the hiding. UhideTags shows just the marked containers
            // again, so one that was already hidden for another reason gets no mark here.
            container.Obj->tag = true;
        } else if (m.ContainerNote(c) && !m.ContainerNote(c)->isHidden()) {
            m.lblPinNote_Click(c); // the note would cover the shortcuts that stay
        }
    }
}

void showTagBanner(frmMain &m, const QString &Tag) {
    // A reference to the form's own pointer, so the label built on the first call is kept there
    // and later calls only change its text, colour and size.
    QLabel *&label = m.LblLinkGroup;
    if (!label) {
        label = new QLabel(m.FrameLinkGroup);
        label->setObjectName(QStringLiteral("LblLinkGroup"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setToolTip(QStringLiteral(
            "Click to exit Tag view | Flip through workspace wide tags using Ctrl+Tab"));
        EventHook::install(label, [&m](QEvent *e) {
            if (e->type() != QEvent::MouseButtonRelease)
                return false;
            const auto *mouse = static_cast<QMouseEvent *>(e);
            // Left becomes 1, right 2 and any other button 4; LblLinkGroup_MouseUp leaves the view
            // for 1 alone.
            m.LblLinkGroup_MouseUp(mouse->button() == Qt::LeftButton    ? 1
                                   : mouse->button() == Qt::RightButton ? 2
                                                                        : 4);
            return true;
        });
    }
    label->setText(QStringLiteral("  Tag view: ") + Tag + QStringLiteral(" | Click to exit  "));
    // The label has to be fitted to its new text before its width is read below, because both the
    // width of the frame and its position come from that value.
    label->adjustSize();
    label->move(0, 0);
    setLabelForeColor(label, m.picBack->ForeColor());
    m.FrameLinkGroup->setBackColor(m.picBack->BackColor());
    m.lblCaption->clear();
    const double width = Twips::width(label);
    Twips::resize(m.FrameLinkGroup, width, 240);
    // Centres the banner on picMoveMe: with that at left 3000 and 2000 wide, a banner 1000 wide
    // starts at 3000 + 1000 - 500 = 3500.
    Twips::move(m.FrameLinkGroup,
                Twips::left(m.picMoveMe) + Twips::width(m.picMoveMe) / 2 - width / 2, 120);
    label->resize(label->width(), m.FrameLinkGroup->height());
    m.FrameLinkGroup->show();
    m.FrameLinkGroup->raise();
    Gradient::PaintGradient(m.FrameLinkGroup);
}

} // namespace

// A negative Index means the whole workspace, any other the container with that number. Shortcuts
// are only ever hidden here, never shown, so going from one tag to another needs UhideTags or
// ClearContainerTagView first, or the shortcuts hidden for the old tag stay away.
void frmMain::ShowTagView(const QString &Tag, int16_t Index) {
    ProgramState &s = state();
    const QString key = TagText::Key(Tag);
    Surface *body = Index >= 0 ? ContainerFrame(Index) : nullptr;
    // Without this return a container number that has no frame would leave body null, and the code
    // below would take that for the workspace view and hide shortcuts everywhere.
    if (Index >= 0 && !body)
        return;
    if (body && !s.LoadingWorkspace)
        RedrawBackground(body);
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || TagText::Carries(entry.Obj->Tags, key))
            continue;
        QWidget *label = lblShortcut(entry.Index);
        QWidget *icon = picShortcut(entry.Index);
        if (body && !standsOn(label, body))
            continue;
        // TagHidden records hiding by a container's own view; the workspace view hides the same
        // widgets without setting it.
        if (body)
            entry.Obj->TagHidden = true;
        if (label)
            label->hide();
        if (icon)
            icon->hide();
    }
    // Comes after the loop above, since it judges each container by the labels that loop left on
    // show.
    if (!body)
        hideContainersLeftEmpty(*this);
    for (const PictureEntry &picture : s.PictureSlots) {
        Surface *frame = picture.Index == -1 ? nullptr : PicContainer(picture.Index);
        // Pictures are not matched against the tag: the workspace view hides all of them, a
        // container's view those that stand directly on its frame.
        if (frame && (!body || standsOn(frame, body)))
            frame->hide();
    }
    if (!body)
        showTagBanner(*this, Tag);
    UnselectShortcuts(true, -1, -1);
}

void frmMain::LblLinkGroup_MouseUp(int16_t Button) {
    if (Button == 1)
        UhideTags();
}

// Ends the workspace view by showing every shortcut and picture first and then filtering again the
// containers that have a tag of their own. The reverse order would undo those containers' views.
void frmMain::UhideTags() {
    ProgramState &s = state();
    ResetCaption();
    ShowAllPictures();
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj)
            continue;
        if (QWidget *label = lblShortcut(entry.Index))
            label->show();
        if (QWidget *icon = picShortcut(entry.Index))
            icon->show();
        entry.Obj->TagHidden = false;
    }
    for (const ContainerEntry &container : s.ContainerSlots) {
        if (container.Index == -1 || !container.Obj)
            continue;
        if (container.Obj->tag && Container(container.Index) &&
            Container(container.Index)->isHidden()) {
            Container(container.Index)->show();
            container.Obj->tag = false;
        }
        // The container's own view outlives the workspace view; this call hides its other
        // shortcuts again and sets the TagHidden flags that the loop above cleared.
        if (!container.Obj->ShowingTag.isEmpty())
            ShowTagView(container.Obj->ShowingTag, container.Index);
    }
    if (FrameLinkGroup)
        FrameLinkGroup->hide();
}

// Undoes the hiding in the container numbered TagViewContainer, where a negative number means
// there is none. ShowingTag is left alone, and while it holds a text UhideTags will filter the
// container again.
void frmMain::ClearContainerTagView() {
    ShowAllPictures();
    const Surface *body = TagViewContainer >= 0 ? ContainerFrame(TagViewContainer) : nullptr;
    if (!body)
        return;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        // standsOn is false for a null label, which is why the label can be used below without
        // another test.
        if (entry.Index == -1 || !entry.Obj || !standsOn(lblShortcut(entry.Index), body))
            continue;
        lblShortcut(entry.Index)->show();
        if (QWidget *icon = picShortcut(entry.Index))
            icon->show();
        entry.Obj->TagHidden = false;
    }
}

void frmMain::ShowAllPictures() {
    for (const PictureEntry &picture : state().PictureSlots)
        if (Surface *frame = picture.Index == -1 ? nullptr : PicContainer(picture.Index))
            frame->show();
}

// Container colours and the selected look: the strip in a shade of the workspace's text
// colour with the title bold in the workspace's background colour.
#include "containers/ContainerColors.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

// A path alone is not enough: a feed container may carry one too, and is not treated as a folder.
bool isFolderContainer(const clsContainer *obj) {
    return obj && !obj->CopyPath.isEmpty() && !obj->RSS;
}

// Shortcuts that follow their container's text colour take the new one.
void recolourShortcuts(frmMain &main, int16_t Index, int32_t textColor) {
    // The slots are not grouped by container, so the whole list is walked and each label's parent
    // frame decides whether it belongs to Index. A Color of -1 marks a shortcut without a colour
    // of its own; one with its own colour keeps it.
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        QLabel *label = entry.Index == -1 ? nullptr : main.lblShortcut(entry.Index);
        if (entry.Obj && entry.Obj->Color == -1 && label &&
            ShortcutParents::frameIndex(label->parentWidget()) == Index)
            setLabelForeColor(label, textColor);
    }
}

} // namespace

// Colours the strip and its marks but leaves the body alone. The body thus remembers the
// container's real colour while the strip shows another, and UnselectContainer relies on that to
// bring it back.
void frmMain::SetColors(int16_t Index, int32_t Color) {
    Surface *box = Container(Index);
    if (!box)
        return;
    box->setBackColor(Color);
    shapeShrink(Index)->setFillColor(MainModule::ContrastShade(Color));
    const clsContainer *obj = ContainerObj(Index);
    // The tag mark is set again with each strip colour, as on only while the container is showing
    // a tag.
    SetTagMarkColor(obj && !obj->ShowingTag.isEmpty(), Index);
    // A folded container is all strip: it carries the gradient.
    if (Twips::height(box) == 320)
        Gradient::PaintGradient(box);
}

// The body's background must already be right when this runs, because a folder container's title
// takes its shade from it.
void frmMain::SetLabelColors(int16_t Index, int32_t Color) {
    Surface *box = Container(Index);
    if (!box)
        return;
    box->setForeColor(Color);
    setLabelForeColor(lblFoldUnfold(Index), Color);
    setLabelForeColor(lblPinNote(Index), Color);
    setLabelForeColor(ContainerLabel(Index), Color);
    shapeNoteIndicator(Index)->setBorderColor(Color);
    const clsContainer *obj = ContainerObj(Index);
    if (obj && obj->RSS)
        if (UserControl1 *view = LstRSS(obj->RSSListIndex))
            view->SetLabelColor(Color);
    // A folder container's title stands on a background of its own, a contrast shade of the body
    // colour, so it has to follow each colour change.
    if (isFolderContainer(obj)) {
        setLabelOpaque(ContainerLabel(Index), true);
        setLabelBackColor(ContainerLabel(Index),
                          MainModule::ContrastShade(ContainerFrame(Index)->BackColor()));
    }
}

// Only a backStyle of 1 makes the title opaque and takes the text. With another value the title
// turns transparent, and its text and the container's path stay as they were.
void frmMain::SetFolderContainerLabel(int16_t Index, const QString &text, int16_t backStyle) {
    QLabel *title = ContainerLabel(Index);
    if (!title)
        return;
    setLabelOpaque(title, backStyle == 1);
    if (backStyle != 1)
        return;
    setLabelBackColor(title, MainModule::ContrastShade(ContainerFrame(Index)->BackColor()));
    title->setText(text);
    // The path is what marks a folder container, so later calls of SetLabelColors keep this title
    // opaque, unless the container is a feed.
    if (clsContainer *obj = ContainerObj(Index))
        obj->CopyPath = text;
}

void frmMain::SelectContainer(int16_t Index) {
    if (!Container(Index))
        return;
    // Only the strip and the title change. The body keeps both of its colours, from which
    // UnselectContainer restores the look.
    SetColors(Index, MainModule::ContrastShade(picBack->ForeColor()));
    setLabelForeColor(ContainerLabel(Index), picBack->BackColor());
    // The bold title is the selection itself: IsSelected reads it and no separate list is kept.
    // Changing this font for another purpose would select or unselect the container.
    setFontBold(ContainerLabel(Index), true);
}

void frmMain::UnselectContainer(int16_t Index) {
    if (!Container(Index))
        return;
    setLabelForeColor(ContainerLabel(Index), ContainerFrame(Index)->ForeColor());
    SetColors(Index, ContainerFrame(Index)->BackColor());
    setFontBold(ContainerLabel(Index), false);
    DrawLabelSeparator(Index);
}

// Returns true when at least one container was unselected. A hidden container keeps its bold title
// unless a workspace is loading; IsSelected passes over hidden ones, so the leftover does not
// count.
bool frmMain::UnselectContainers() {
    ProgramState &s = state();
    bool any = false;
    for (const ContainerEntry &entry : s.ContainerSlots) {
        const int16_t n = entry.Index;
        if (n == -1 || !ContainerLabel(n) || !FontBold(ContainerLabel(n)))
            continue;
        if (s.LoadingWorkspace || Visible(Container(n))) {
            UnselectContainer(n);
            any = true;
        }
    }
    return any;
}

namespace MainModule {

void ApplyContainerColors(int16_t Index, int32_t containerColor, int32_t textColor,
                          int32_t noteBackColor, int32_t noteTextColor) {
    frmMain &main = MainForm();
    clsContainer *obj = ContainerObj(Index);
    Surface *body = main.ContainerFrame(Index);
    if (!obj || !body)
        return;
    obj->IconsDrawn = false;
    // The body comes first: SetLabelColors further down derives a folder title's background from
    // it.
    body->setBackColor(containerColor);
    body->setForeColor(textColor);
    // A reminder's note blends into the container by taking its colours; other notes have their
    // own pair.
    if (obj->GetReminder().IsReminder)
        setTextBoxColors(main.ContainerNote(Index), containerColor, textColor);
    else
        setTextBoxColors(main.ContainerNote(Index), noteBackColor, noteTextColor);
    if (obj->RSS) {
        // The feed list takes the note colours, and only the surface behind it takes the
        // container's.
        if (UserControl1 *view = main.LstRSS(obj->RSSListIndex)) {
            view->setFeedBackColor(noteBackColor);
            view->setFeedForeColor(noteTextColor);
            view->setUCBackBackColor(containerColor);
        }
        if (QLabel *lastUpdate = main.lblRSSLastUpdate(obj->RSSListIndex))
            setLabelForeColor(lastUpdate, DarkenColor(containerColor));
    }
    main.SetLabelColors(Index, textColor);
    main.SetColors(Index, containerColor);
    Gradient::PaintGradient(body);
    if (!obj->ShrinkPath.isEmpty())
        main.AddShrinkIcon(obj->ShrinkPath, Index);
    // SetLabelColors has just given the note button the plain text colour, so the mark for a shown
    // or detached note has to be set after it.
    if (Visible(main.ContainerNote(Index)) || obj->Detached_Note_Visible)
        main.SelectLabel(true, main.lblPinNote(Index));
    recolourShortcuts(main, Index, textColor);
    main.DrawResizeSymbol(Index);
}

} // namespace MainModule

// The shortcut selection: the newest-first list of selected labels, the selected look that
// goes with it, the bulk unselect, Select All, Unselect All and Invert Selection.
#include "core/ForceFore.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

namespace {

// Without a surface as parent the colour falls back to 0.
int32_t parentBackColor(const QWidget *label) {
    const Surface *parent = ShortcutParents::surfaceOf(label);
    return parent ? parent->BackColor() : 0;
}

// The label shows a live shortcut whose label is not hidden.
bool isShownShortcut(const ShortcutLabel *label) {
    return label && !label->isHidden();
}

} // namespace

// Keeps the list and the look in step: GetSelection reads the back style set here, while bulk
// commands walk the list. The index is removed before it is put in front, so it never appears
// twice, and selecting again only moves it: {5, 3} becomes {3, 5} when 3 is selected. Selecting
// also updates the count in the caption; unselecting does not, so callers finish with
// ResetCaption.
void frmMain::SetSelection(ShortcutLabel *CtlLink, bool sel) {
    if (!CtlLink)
        return;
    ProgramState &s = state();
    s.HighlightedHeadline = -1;
    const int16_t index = CtlLink->index();
    s.SelectedShortcuts.removeAll(index);
    if (sel) {
        s.SelectedShortcuts.prepend(index);
        CtlLink->setBackStyle(1);
        CtlLink->setBackColor(parentBackColor(CtlLink));
        CtlLink->setForeColor(ShortcutParents::parentForeColor(CtlLink));
        CtlLink->setBorderStyle(1);
        ShowSelectionCount();
        return;
    }
    CtlLink->setBorderStyle(0);
    CtlLink->setBackStyle(0);
    CtlLink->setBackColor(parentBackColor(CtlLink));
    // A shortcut's own colour comes back here; a Color of -1 means that it has none and takes its
    // parent's text colour.
    const clsShortcut *obj = ShortcutParents::shortcutOf(CtlLink);
    CtlLink->setForeColor(obj && obj->Color != -1 ? obj->Color
                                                  : ShortcutParents::parentForeColor(CtlLink));
}

// The answer comes from the label's look and not from the list, and a null label counts as not
// selected.
bool frmMain::GetSelection(const ShortcutLabel *CtlLink) const {
    return CtlLink && CtlLink->BackStyle() == 1;
}

// Returns whether a label was actually unselected. SpareContainer names a frame whose labels stay
// selected; an OnlyContainer other than -1 limits the work to that frame and so passes over loose
// labels on picBack too. With IncludeCurrent false the current shortcut also keeps its selection.
// During loading, or with nothing selected, it returns before the caption is touched.
bool frmMain::UnselectShortcuts(bool IncludeCurrent, int16_t SpareContainer,
                                int16_t OnlyContainer) {
    ProgramState &s = state();
    if (s.LoadingWorkspace || s.SelectedShortcuts.isEmpty())
        return false;
    bool unselected = false;
    // The walk runs from the end because SetSelection takes the index out of this same list;
    // entries at lower positions keep their places. Going forwards would skip the entry after each
    // one removed.
    for (qsizetype pos = s.SelectedShortcuts.size() - 1; pos >= 0; --pos) {
        // Guards the access below in case a pass shortened the list by more than one entry.
        if (pos >= s.SelectedShortcuts.size())
            continue;
        const int16_t index = s.SelectedShortcuts[pos];
        ShortcutLabel *label = lblShortcut(index);
        if (!label) {
            // A shortcut whose label has gone is selected no more; stopping the walk at it would
            // leave the ones after it selected for good, and Enter would start them.
            s.SelectedShortcuts.removeAt(pos);
            continue;
        }
        const QWidget *parent = label->parentWidget();
        const int16_t frame = ShortcutParents::frameIndex(parent);
        if (ShortcutParents::isFrame(parent) &&
            (frame == SpareContainer || (OnlyContainer != -1 && OnlyContainer != frame)))
            continue;
        if (OnlyContainer != -1 && parent == picBack)
            continue;
        if ((IncludeCurrent || index != s.CurrentShortcut) && GetSelection(label)) {
            SetSelection(label, false);
            unselected = true;
        }
    }
    ResetCaption();
    return unselected;
}

void frmMain::ShowSelectionCount() {
    lblCaption->setText(QString::number(state().SelectedShortcuts.size()) +
                        QStringLiteral(" Shortcuts Selected"));
}

// Works on one parent only: the focused container, or the loose labels directly on picBack. The
// old selection is cleared everywhere first, so no label of another container stays in the group.
// If the container has no frame, scope is null, nothing is selected and the toolbar takes
// picBack's colour.
void frmMain::mnuSelectAll_Click() {
    ProgramState &s = state();
    UnselectShortcuts(true, -1, -1);
    QWidget *scope = s.ContainerFocused ? ContainerFrame(s.CurrentContainer) : picBack;
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        if (entry.Index == -1)
            continue;
        ShortcutLabel *label = lblShortcut(entry.Index);
        if (isShownShortcut(label) && scope && label->parentWidget() == scope)
            SetSelection(label, true);
    }
    const Surface *colours = qobject_cast<const Surface *>(scope);
    ShowMiniToolbar(colours ? colours->ForeColor() : picBack->ForeColor(), false);
}

void frmMain::mnuUnselectAll_Click() {
    // RestoreKeyboardShortcutFocus reads -1 as nothing remembered, so it does not give the focus
    // back to a shortcut after this command.
    setTag(picBack, -1);
    UnselectShortcuts(true, -1, -1);
    ForceFore::ForceForeground(this);
}

void frmMain::mnuLinkSelect_Click() {
    ProgramState &s = state();
    const ShortcutLabel *current = lblShortcut(s.CurrentShortcut);
    if (!current)
        return;
    // Only labels with the same parent as the current shortcut are flipped; a selection elsewhere
    // stays as it is.
    for (const ShortcutEntry &entry : s.ShortcutSlots) {
        if (entry.Index == -1)
            continue;
        ShortcutLabel *label = lblShortcut(entry.Index);
        if (!label || !ShortcutParents::sameParent(label, current))
            continue;
        if (ShortcutParents::isFrame(label->parentWidget()))
            HoldShrinkBack();
        SetSelection(label, !GetSelection(label));
    }
    // Needed because a label flipped to unselected leaves the caption at an earlier count.
    ResetCaption();
}

void frmMain::RestoreKeyboardShortcutFocus() {
    bool ok = false;
    const int remembered = tagOf(picBack).toInt(&ok);
    // An empty or non-numeric tag, a -1 and an existing selection each end it here, so the
    // remembered shortcut never competes with a selection.
    if (!ok || remembered == -1 || !state().SelectedShortcuts.isEmpty())
        return;
    // The memory may name a shortcut deleted since; only a live loose one is focused.
    const ShortcutEntry *entry = ShortcutParents::liveEntry(remembered);
    const ShortcutLabel *label = lblShortcut(remembered);
    if (entry && label && label->parentWidget() == picBack)
        FocusShortcut(static_cast<int16_t>(remembered));
}

// Removes the underline from the labels except the one at index; -1 spares none. Testing
// FontUnderline first leaves labels without one untouched.
void frmMain::ClearShortcutUnderlines(int16_t index, ControlArray<ShortcutLabel> &labels) {
    for (int i = 0; i < labels.size(); ++i) {
        ShortcutLabel *label = labels(i);
        if (label && !(i == index && index != -1) && label->FontUnderline())
            label->setFontUnderline(false);
    }
}

void frmMain::SelectLabel(bool SelectLbl, QLabel *label) {
    if (!label)
        return;
    const Surface *parent = ShortcutParents::surfaceOf(label);
    QPalette p = label->palette();
    QFont f = label->font();
    if (SelectLbl) {
        // Read before the next line replaces it: the old text colour becomes the fill and the
        // parent's back colour becomes the text. The label must therefore be in its plain look
        // when it is selected.
        const QColor previousFore = p.color(QPalette::WindowText);
        p.setColor(QPalette::WindowText, toQColor(parent ? parent->BackColor() : 0));
        p.setColor(QPalette::Window, previousFore);
        label->setAutoFillBackground(true);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        f.setBold(true);
    } else {
        // The text colour comes from the parent and not from what the label had before. The fill
        // colour may stay in the palette, since it is no longer painted once autofill is off.
        p.setColor(QPalette::WindowText, toQColor(parent ? parent->ForeColor() : 0));
        label->setAutoFillBackground(false);
        label->setFrameStyle(QFrame::NoFrame);
        f.setBold(false);
    }
    label->setPalette(p);
    label->setFont(f);
}

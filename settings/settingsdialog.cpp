// Opening the settings dialog, loading its controls from the settings, switching its pages,
// its keys and its buttons.
#include "core/Modal.h"
#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "settings/frmSettings.h"
#include "workspace/AutoCollapse.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

// The hotkey modifier values by their place in the modifier list.
constexpr int32_t ModifierValues[7] = {8, 1, 2, 6, 10, 9, 3};

// Inverse of ModifierValueAt: a stored 6 gives position 3. A value that is not in the table gives
// -1, which selectPosition shows as no selection, and ApplyGeneralSettings then keeps the stored
// modifier.
int modifierPosition(int32_t value) {
    for (int i = 0; i < 7; ++i)
        if (ModifierValues[i] == value)
            return i;
    return -1;
}

// A stored list position that the list does not have selects nothing.
void selectPosition(QComboBox *list, int position) {
    // With -1 the list has no current entry. The apply step writes a list's value only when its
    // index is 0 or more, so a stored position the list lacks is kept instead of being replaced by
    // the first entry.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// A control of an open drop-down list: the list stands in a window of its own, and its keys
// (Esc closes only the list) are its own.
bool inOpenList(const QObject *watched, const QWidget *dialog) {
    const auto *control = qobject_cast<const QWidget *>(watched);
    return control && control->window() != dialog;
}

// Only the width is compared. The positions must keep the order of the Sizes table in
// ApplyGeneralSettings: 650 gives 1, and entry 1 there is 650 by 870.
int shrinkPosition(int32_t width) {
    switch (width) {
    case 700:
        return 0;
    case 650:
        return 1;
    case 410:
        return 2;
    default:
        return -1;
    }
}

} // namespace

// Positions outside 0 to 6 give 0. That value holds neither Alt, Ctrl nor the Windows key, so
// hotkeyAllowed turns it down.
int32_t ModifierValueAt(int position) {
    return position >= 0 && position < 7 ? ModifierValues[position] : 0;
}

// Builds the dialog, loads it and runs it modally. Auto collapse is off for the whole time, so
// each way out of this method has to turn it on again.
void frmMain::ShowSettingsDialog(int16_t ActiveTab, bool GlobalHotKeyBox) {
    auto busy = std::make_unique<PointerOverride>(Qt::WaitCursor);
    MainModule::EnableAutoCollapse(false);
    auto *dialog = new frmSettings(this);
    dialog->Form_Load();
    if (GlobalHotKeyBox)
        dialog->ShapeGlobalHotkey->show();
    // Comes after Form_Load, which selects page 0 itself; called earlier, the requested page would
    // be lost. showEvent later repeats whichever page is chosen here.
    dialog->lblTab_MouseDown(ActiveTab, 1, 0, 0, 0);
    busy.reset(); // the dialog's activation gives the pointer back
    showModal(dialog);
    // Read before the delete, because the flag lives in the dialog.
    const bool endsProgram = dialog->EndsProgram;
    delete dialog;
    if (endsProgram) {
        // Given back first: the user may stay after a save that failed.
        MainModule::EnableAutoCollapse(true);
        Unload();
        return;
    }
    if (!isVisible())
        show();
    MainModule::EnableAutoCollapse(true);
}

void frmMain::mnuProgramSettings_Click() {
    ShowSettingsDialog(0, false);
}

void frmMain::mnuProgramAppearance_Click() {
    ShowSettingsDialog(1, false);
}

// Loads the controls in a fixed order between the two settings of loadingForm. Apply is disabled
// only after everything has been filled, since cmdOK_Click takes a disabled Apply to mean that
// there is nothing to save.
void frmSettings::Form_Load() {
    ProgramState &s = state();
    loadingForm = true;
    frmMain &main = MainForm();
    if (main.TagViewShown())
        main.UhideTags();
    MainModule::SetTopMost(this, true, 3);
    LoadControlsFromSettings();
    lblTab_MouseDown(0, 1, 0, 0, 0);
    FillColorThemeList();
    FillButtonSetList();
    // Must follow FillButtonSetList, which puts back the text the box had before. Upper case
    // matches the listed entries and the "DEFAULT" that SelectDefaultButtons compares with.
    CboButtons->setEditText(s.ButtonSet.toUpper());
    SelectedFontSize = s.WorkspaceFontSize;
    SelectedFontName = s.WorkspaceFontName;
    lblWallpaper->setFont(QFont(SelectedFontName, lblWallpaper->font().pointSize()));
    // Stays empty when no wallpaper is stored; cmdSaveColors_Click offers to save a whole theme
    // only when this holds a path.
    SelectedWallpaper.clear();
    ContainerColorsChanged = false;
    AppearanceChanged = false;
    chkStretch->setChecked(s.StretchWallpaper);
    SetSwatch(picBackColor, main.picBack->BackColor());
    SetSwatch(PicLinkColor, main.picBack->ForeColor());
    if (!s.Wallpaper.isEmpty()) {
        SelectedWallpaper = s.Wallpaper;
        // The workspace's imgBack is preferred, and the picture of picBack serves when that is
        // null. If both are null the preview is left as it is.
        const QImage shown = !main.imgBack.isNull() ? main.imgBack : main.picBack->Picture();
        if (!shown.isNull())
            picWallpaper->setPicture(shown.scaled(picWallpaper->size(), Qt::IgnoreAspectRatio,
                                                  Qt::SmoothTransformation));
        // A leading "@" in the stored path is what marks the wallpaper as relative.
        chkRelative->setChecked(s.Wallpaper.startsWith(QLatin1Char('@')));
    } else {
        OptionBackground(0)->setChecked(true);
        PaintBackgroundPreview();
    }
    SetSwatch(picConFor, s.ContainerForColor);
    SetSwatch(picContainerLabelColor, s.ContainerLabelColor);
    SetSwatch(picContainerTextBack, s.ContainerTextBackColor);
    SetSwatch(picContainerTextFor, s.ContainerTextForColor);
    SetSwatch(picDockBorder, s.DockingColor);
    txtIconSize->setText(QString::number(s.LargeIconSize));
    ShowButtonSet(s.ButtonSet);
    ShowFontText();
    const QString spacebarTip =
        QStringLiteral("Use the spacebar key to flip through (focus, unfold and expand) "
                       "containers in the workspace. Flip through selected containers, all "
                       "containers, RSS feeds or notes and reminders.\r\n\r\nSpacebar: "
                       "Forward\r\nShift+Spacebar: Backward");
    lblSpacebar->setToolTip(spacebarTip);
    cboSpacebar->setToolTip(spacebarTip);
    lblShrinkSize->setToolTip(cboShrinkSize->toolTip());
    // ApplyGeneralSettings stores a shrink size and asks about existing containers only when this
    // flag is set, so it must be false once loading is over.
    ShrinkSizeChanged = false;
    setApplyEnabled(false);
    loadingForm = false;
}

void frmSettings::setChecked(QCheckBox *b, bool on) {
    if (b)
        b->setChecked(on);
}

// The counterpart of ApplyGeneralSettings: the chkSettings numbers have to mean the same setting
// in both, so a box that is added or renumbered needs a change in each.
void frmSettings::LoadControlsFromSettings() {
    const ProgramState &s = state();
    setChecked(chkSettings(15), s.CheckForUpdatesOnStartup);
    setChecked(chkSettings(28), s.CheckForBetaVersions);
    chkSettings(28)->setEnabled(s.CheckForUpdatesOnStartup);
    setChecked(chkSettings(0), s.Translucent);
    txtOpacity->setText(QString::number(s.Opacity));
    setChecked(chkSettings(1), s.ConfirmDelete);
    setChecked(chkSettings(9), s.ConfirmOpenWith);
    setChecked(chkSettings(2), s.ShowTime);
    setChecked(chkSettings(33), s.ShowInTaskbar);
    setChecked(chkSettings(3), s.GlobalHotkey);
    setChecked(chkSettings(4), s.FloatingToolbar);
    setChecked(chkSettings(5), s.ExtractURLs);
    setChecked(chkSettings(25), s.PreviewPictures);
    setChecked(chkSettings(6), s.Animate);
    OptionBorder(0)->setChecked(s.VisibleBorderCollapsed);
    OptionBorder(1)->setChecked(!s.VisibleBorderCollapsed);
    setChecked(chkSettings(13), s.DblClickToStart);
    // ApplyGeneralSettings stores 155 for a ticked box and 65 for a clear one; here any spacing
    // other than 65 counts as ticked.
    setChecked(chkSettings(30), s.LineSpacing != 65);
    setChecked(chkSettings(34), s.DeleteDesktopShortcuts);
    txtHotkey->setText(s.GlobalHotkeyChar);
    setChecked(chkSettings(10), s.GlobalHotkeyDetached);
    setChecked(chkSettings(14), s.ShowKBLauncher);
    setChecked(chkSettings(7), s.UndockImmediately);
    setChecked(chkSettings(8), s.UndockOnClick);
    setChecked(chkSettings(38), s.CenterMouse);
    setChecked(chkSettings(29), s.AutoSlideShow);
    setChecked(chkSettings(26), s.GrabFocus);
    // Shown as ticked only together with OnTop, the same rule applyDependencies keeps for box 35.
    // With AboveTaskbar stored as true and OnTop as false, the box is clear.
    setChecked(chkSettings(32), s.OnTop && s.AboveTaskbar);
    setChecked(chkSettings(35), s.OnTop);
    setChecked(chkSettings(12), s.TrayIconEnabled);
    setChecked(chkSettings(21), s.RSSLoadOnStartup);
    setChecked(chkSettings(22), s.RSSBuiltInViewer);
    setChecked(chkSettings(37), s.RSSArticleTooltip);
    selectPosition(ComboMods, modifierPosition(s.GlobalHotkeyMod));
    if (s.Wallpaper.isEmpty())
        OptionBackground(0)->setChecked(true);
    else
        OptionBackground(1)->setChecked(true);
    // The gradient belongs to the default background, stretch and relative path to a wallpaper, so
    // just one of the two groups is enabled. The radio buttons must already be set here.
    const bool defaultStyle = OptionBackground(0)->isChecked();
    chkGradient->setEnabled(defaultStyle);
    chkStretch->setEnabled(!defaultStyle);
    chkRelative->setEnabled(!defaultStyle);
    setChecked(chkSettings(11), s.DragToDetach);
    setChecked(chkSettings(17), s.DetachNotes);
    setChecked(chkSettings(20), s.AutoExpand);
    selectPosition(cboAutoExpand, s.AutoExpandDelay);
    selectPosition(cboSpacebar, s.SpacebarFlipMode);
    setChecked(chkSettings(24), s.DrawToCreate);
    setChecked(chkSettings(27), s.ExplodeEffect);
    // There are four effect buttons, 0 to 3. A larger stored mode selects none of them instead of
    // asking for a button outside that range.
    if (s.ExplodeEffectMode < 4)
        OptionEffect(s.ExplodeEffectMode)->setChecked(true);
    setChecked(chkSettings(31), s.FoldUnfoldEffect);
    setChecked(chkSettings(16), s.FoldOnClick);
    setChecked(chkSettings(36), s.FocusOnExpand);
    setChecked(chkSettings(18), s.ConfirmStartAllShortcuts);
    setChecked(chkSettings(19), s.DblClickToStartAll);
    selectPosition(cboShrinkSize, shrinkPosition(s.ConShrinkW));
    if (s.GradientFill)
        chkGradient->setChecked(true);
    if (s.GradientDark)
        chkDark->setChecked(true);
    // Dark needs both the default background and the gradient, so this has to come after the
    // gradient box has its value.
    chkDark->setEnabled(defaultStyle && chkGradient->isChecked());
    // Runs last because each call reads the state of its governing box. If 7 and 8 were both
    // stored as true, the call for 7 clears and disables 8, and the call for 8 then finds it clear
    // and leaves 7 enabled: 7 wins.
    for (int governing : {7, 8, 15, 20, 27, 35})
        applyDependencies(governing);
}

// Enables or disables the controls that hang on one governing box, going by its present state.
// Apart from boxes 7, 8 and 32, a disabled control keeps its value, so it reappears unchanged when
// the governing box is ticked again. An index without dependents does nothing.
void frmSettings::applyDependencies(int index) {
    QCheckBox *governing = chkSettings(index);
    if (!governing)
        return;
    const bool on = governing->isChecked();
    switch (index) {
    case 7:
    case 8:
        // Boxes 7 and 8 exclude each other: ticking one clears and locks the other, and clearing
        // it unlocks the other without ticking it.
        if (QCheckBox *other = chkSettings(index == 7 ? 8 : 7)) {
            if (on)
                other->setChecked(false);
            other->setEnabled(!on);
        }
        break;
    case 15:
        if (chkSettings(28))
            chkSettings(28)->setEnabled(on);
        break;
    case 20:
        if (cboAutoExpand)
            cboAutoExpand->setEnabled(on);
        break;
    case 27:
        for (int i = 0; i < 4; ++i)
            if (OptionEffect(i))
                OptionEffect(i)->setEnabled(on);
        if (chkSettings(31))
            chkSettings(31)->setEnabled(on);
        break;
    case 35:
        if (QCheckBox *above = chkSettings(32)) {
            // Cleared and not just disabled, because ApplyGeneralSettings stores box 32 whether it
            // is enabled or not.
            if (!on)
                above->setChecked(false);
            above->setEnabled(on);
        }
        break;
    default:
        break;
    }
}

void frmSettings::setApplyEnabled(bool on) {
    if (cmdApply)
        cmdApply->setEnabled(on);
}

// The bold font of a tab label is the only record of the shown page used here. lblTab_MouseDown
// sets it, and Ctrl+Tab and showEvent rely on it, so bold must not be put on these labels for
// another purpose.
int16_t frmSettings::ShownPage() const {
    return lblTab(1) && lblTab(1)->font().bold() ? 1 : 0;
}

// Switches to page 0 or 1 and ignores any other index. Only the index is used; callers in the code
// pass filler for the rest. The other page is hidden before the chosen one is shown.
void frmSettings::lblTab_MouseDown(int16_t Index, int16_t, int16_t, float, float) {
    if (Index < 0 || Index > 1)
        return;
    for (int i = 0; i < 2; ++i) {
        if (i == Index)
            continue;
        QFont f = lblTab(i)->font();
        f.setBold(false);
        lblTab(i)->setFont(f);
        frameSettings(i)->hide();
    }
    QFont f = lblTab(Index)->font();
    f.setBold(true);
    lblTab(Index)->setFont(f);
    QFrame *page = frameSettings(Index);
    // The place is given in twips: at 15 twips to the pixel, 120 and 480 are 8 and 32 pixels.
    page->move(Twips::toPixels(120), Twips::toPixels(480));
    page->show();
    page->raise();
    QWidget *focus =
        Index == 0 ? static_cast<QWidget *>(chkSettings(15)) : static_cast<QWidget *>(CboThemes);
    if (focus && focus->isEnabled())
        focus->setFocus();
    if (Index == 1)
        RefreshBackgroundPreview();
}

// The enabled state of Apply serves as the mark of unsaved changes: when it is disabled the dialog
// closes without saving. When ApplySettings returns false the dialog stays open.
void frmSettings::cmdOK_Click() {
    if (!cmdApply->isEnabled()) {
        accept();
        return;
    }
    if (ApplySettings())
        accept();
}

void frmSettings::cmdCancel_Click() {
    reject();
}

// After a failed save Apply stays enabled, so a later OK tries to save again instead of just
// closing.
void frmSettings::cmdApply_Click() {
    if (ApplySettings())
        setApplyEnabled(false);
}

// Underlines the tool at Index and takes the underline from the other three. With -1 no index
// matches, so every underline goes.
void frmSettings::tool_MouseMove(int16_t Index) {
    for (int i = 0; i < 4; ++i) {
        QFont f = tool(i)->font();
        f.setUnderline(i == Index);
        tool(i)->setFont(f);
    }
}

// Shared by eventFilter and keyPressEvent. True means the key is used up; false lets it go on to
// its usual handling, as a plain Tab must to move the focus.
bool frmSettings::handleKey(const QKeyEvent *event) {
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (mods == Qt::ControlModifier) {
            lblTab_MouseDown(ShownPage() == 0 ? 1 : 0, 1, 0, 0, 0);
            return true;
        }
        return false;
    case Qt::Key_Escape:
        cmdCancel_Click();
        return true;
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
        // The Qt codes of F3 to F6 follow one another, so the difference is the tool's index: F5
        // gives 2.
        tool_MouseDown(static_cast<int16_t>(event->key() - Qt::Key_F3), 1, 0, 0, 0);
        return true;
    default:
        return false;
    }
}

void frmSettings::keyPressEvent(QKeyEvent *event) {
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

// A move that reaches the dialog itself is not over a tool, so the underline is removed. Moves
// over the page frames are caught in eventFilter.
void frmSettings::mouseMoveEvent(QMouseEvent *event) {
    tool_MouseMove(-1);
    QDialog::mouseMoveEvent(event);
}

bool frmSettings::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && !inOpenList(watched, this)) {
        // The dialog sees every key before the focused control does.
        auto *key = static_cast<QKeyEvent *>(event);
        // Return or Enter on a tab label opens its page. The key is consumed here, since QDialog
        // would otherwise press its default button.
        for (int i = 0; i < 2; ++i)
            if (watched == lblTab(i) &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                lblTab_MouseDown(static_cast<int16_t>(i), 1, 0, 0, 0);
                return true;
            }
        if (handleKey(key))
            return true;
    }
    // These events are only watched, not consumed: they still go on to the base class below.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        for (int i = 0; i < 2; ++i)
            if (watched == frameSettings(i))
                tool_MouseMove(-1);
    }
    return QDialog::eventFilter(watched, event);
}

void frmSettings::closeEvent(QCloseEvent *event) {
    QDialog::closeEvent(event);
}

// The page was chosen before the window was visible. Choosing the same page again on showing
// places and raises it and sets the focus to its first control.
void frmSettings::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    lblTab_MouseDown(ShownPage(), 1, 0, 0, 0);
}

// The workspace window from its load step to the ordered shutdown that ends the program.
#include "containers/ContainerState.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/MultiLineTooltips.h"
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/TextColour.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/WorkspaceFont.h"
#include "platform/windowing.h"
#include "workspace/AutoCollapse.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

void resetSlotArrays() {
    ProgramState &s = state();
    s.ContainerSlots.clear();
    s.ContainerSlots.resize(1);
    s.ContainerSlots[0].Index = 0;
    s.ContainerSlots[0].Obj = std::make_unique<clsContainer>();
    s.ShortcutSlots.clear();
    s.ShortcutSlots.resize(1);
    s.PictureSlots.clear();
    s.PictureSlots.resize(1);
}

void setLoadStepDefaults() {
    SettingsValues &s = state();
    s.RSSViewerX = 1000;
    s.RSSViewerY = 1000;
    s.RSSViewerW = 8295;
    s.RSSViewerH = 4665;
    s.RSSViewerOnTop = 0;
    s.ContainerForColor = 0x00290700;
    s.ContainerLabelColor = 0x00FFFFFF;
    s.ContainerTextBackColor = 0x00E1FDFF;
    s.ContainerTextForColor = 0;
    s.DockingColor = 0x00400000;
    s.WorkspaceFontSize = 10;
    s.WorkspaceFontName = MainModule::WorkspaceFontFace(QStringLiteral("Verdana"));
    s.LargeIconSize = 32;
    s.ButtonSet = QStringLiteral("Vista");
}

// The save at exit shows a hidden window and takes it out of its maximised and minimised
// states, so that the normal geometry is written. A user who stays after a failed save gets
// the window back as it was.
struct WindowLook {
    explicit WindowLook(const frmMain &main)
        : hidden(!main.isVisible()), maximized(main.Maximized), minimized(main.isMinimized()) {}
    void restore(frmMain &main) const {
        if (maximized && !main.Maximized)
            main.lblCaption_DblClick();
        if (minimized)
            main.setWindowState(Qt::WindowMinimized);
        if (hidden)
            main.hide();
    }
    bool hidden;
    bool maximized;
    bool minimized;
};

} // namespace

void frmMain::Form_Load() {
    ProgramState &s = state();
    resetSlotArrays();
    s.LoadingWorkspace = true;
    s.HighlightedHeadline = -1;
    setTag(&TimerExpandContainer, -1);
    setTag(&TimerExpandUnfoldOnDrag, -1);
    s.AnimatedContainer = -1;
    UpdateCheckTicks = 0;
    TipTarget = nullptr;
    TipPending = nullptr;
    setTag(&TimerTip, -1);
    Twips::setHeight(this, 5265);
    setTextColor(lblShortcut(0), 0x00FFFFFF);
    ResetCaption();
    s.SelectedShortcuts.clear();
    s.InsertX = 600;
    s.InsertY = 200;
    picShortcut(0)->resize(16, 16);
    ContainerIcon(0)->resize(64, 64);
    setTag(ContainerFrame(0), -1);
    setTag(picBack, -1);
    picBack->setBackColor(0);
    picBack->setForeColor(0x00FFFFFF);
    for (Surface *black : {static_cast<Surface *>(picShortcut(0)), picMoveMe, PicDock})
        black->setBackColor(0);
    setTextColor(lblCaption, foreColor);
    ContainerIcon(0)->setBackColor(ContainerFrame(0)->BackColor());
    setLoadStepDefaults();
    s.HoverExpandedContainer = -1;
    s.DontShrink = false;
    mnuLock->setChecked(false);
    TempUnfoldedContainer = -1;
    s.ContainerCount = 0;
    HasReminders = false;
    s.ExitWithoutSaving = false;
    MainModule::SetWindowOpacity(false, nullptr);
    Windowing::keepTooltipsOpaque();
    Windowing::keepXlibRecordsShort();
    setTag(mnuRecentShortcut(0), -1);
    enableTimer(TimerHide, true);
    MultiLineTooltips::EnableMultiLineTooltips();
    MultiLineTooltips::SetMaxTipWidth(400);
    loaded = true;
}

void frmMain::Form_Activate() {
    RedrawBackground(picBack);
}

void frmMain::Form_Resize() {
    if (state().LoadingWorkspace || !loaded)
        return;
    if (isMinimized()) {
        if (!state().ShowInTaskbar)
            hide();
        return;
    }
    const auto width = static_cast<float>(Twips::width(this));
    const auto height = static_cast<float>(Twips::height(this));
    if (width != LastWidth || height != LastHeight) {
        repaint();
        ResizeForm(false);
        LastWidth = width;
        LastHeight = height;
    }
    if (width < 100 || height < 100) {
        Twips::setHeight(this, 1500);
        Twips::setWidth(this, 1500);
    }
}

void frmMain::ResizeForm(bool Startup) {
    Twips::setGeometry(picBack, 50, 50, Twips::width(this) - 90, Twips::height(this) - 95);
    Twips::setWidth(picMoveMe, Twips::width(picBack) - 1350);
    Twips::setWidth(lblCaption, Twips::width(picMoveMe));
    Twips::setLeft(PicDock, Twips::width(picBack) - Twips::fromPixels(16) - 130);
    Twips::setLeft(PicLockToolbar, Twips::left(PicDock) - 320);
    Twips::setLeft(PicUnLockToolbar, Twips::left(PicDock) - 320);
    if (Startup)
        RedrawWallpaper();
    else
        restartTimer(TimerResizeWallpaper);
    picBack->Cls();
}

void frmMain::ResetCaption() {
    MainModule::ResumeAutoCollapse();
    if (!state().LoadingWorkspace && !state().SelectedShortcuts.isEmpty()) {
        ShowSelectionCount();
        return;
    }
    if (lblCaption->autoFillBackground()) {
        // The draw-to-create prompt is over.
        lblCaption->setAutoFillBackground(false);
        setTextColor(lblCaption, picBack->ForeColor());
        NewKind = 0;
    }
    lblCaption->setText(mnuSuspendSlideOut->isChecked()
                            ? QStringLiteral("AUTO-COLLAPSE SUSPENDED")
                            : Version::Title + QLatin1Char(' ') + Version::Text);
}

void frmMain::Unload() {
    if (unloading)
        return;
    unloading = true;
    Form_Unload();
    if (unloading) // not when the user chose to stay after a failed save
        hide();
}

void frmMain::Form_Unload() {
    ProgramState &s = state();
    s.ExitingProgram = true;
    s.ShrinkBackHeld = false;
    ShrinkBackContainer(false);
    ShellTrayRemove();
    if (s.CollapseEdge != 0)
        Undock(false);
    const WindowLook look(*this);
    if (!SaveAtExit()) {
        // The user stays: the save failed and nothing is lost as long as the program runs.
        s.ExitingProgram = false;
        unloading = false;
        Windowing::setParked(this, false); // slid out for the save, and staying
        look.restore(*this);
        ShowTrayIcon();
        return;
    }
    s.ZOrderList.clear();
    // Saved: the person sees the program gone now, and what follows repaints nothing.
    hide();
    QCoreApplication::processEvents();
    unloadRuntimeControls();
    unloadOtherWindows();
    s.ContainerSlots.clear();
    s.ShortcutSlots.clear();
    s.PictureSlots.clear();
    MultiLineTooltips::DisableMultiLineTooltips();
    if (s.MainWindowHooked) {
        MdlHook::UnhookMainWindow();
        MdlHook::UnregisterGlobalHotkey();
    }
    s.SelectedShortcuts.clear();
    MainModule::EndProgram();
}

namespace {

bool loadedAtRunTime(const QObject *o) {
    return o->property("ArrayMember").toBool() && o->property("ArrayIndex").toInt() != 0;
}

// A control inside another one loaded at run time (a shortcut in its container) goes with it:
// deleted one by one, each would first be taken out of its parent, thousands of times.
bool insideOneLoadedAtRunTime(const QObject *o, const QObject *window) {
    for (const QObject *p = o->parent(); p && p != window; p = p->parent())
        if (loadedAtRunTime(p))
            return true;
    return false;
}

} // namespace

void frmMain::unloadRuntimeControls() {
    // Every control that an array loaded after the design; element 0 of each stays.
    QList<QPointer<QObject>> runtime;
    for (QObject *o : findChildren<QObject *>())
        if (loadedAtRunTime(o) && !insideOneLoadedAtRunTime(o, this))
            runtime.append(o);
    for (const QPointer<QObject> &o : runtime)
        delete o.data(); // one may have gone with another already
}

void frmMain::unloadOtherWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget *w = *it;
        if (w == this || w->objectName() == objectName())
            continue;
        w->hide();
        if (!w->parent())
            w->deleteLater();
    }
}

void frmMain::mnuExitMainWin_Click() {
    Unload();
}

void frmMain::mnuExitApp_Click() {
    mnuExitMainWin_Click();
}

void frmMain::EndSession() {
    const ProgramState &s = state();
    if (s.ProcessEnded)
        return;
    SessionEnding = true;
    if (s.ExitingProgram) {
        // An exit is under way, and may wait on a box (the question after a failed save): the
        // box is answered with Cancel, and the exit, which now knows the session ends, goes on
        // to its end.
        closeDialogsAndMenus();
        QTimer::singleShot(50, this, &frmMain::EndSession);
        return;
    }
    if (readyToEnd()) {
        Unload();
        return;
    }
    // The unload would pull the program's state away from under the code that waits for the
    // dialog or the menu: they are answered with Cancel, and the unload follows once they are
    // gone.
    closeDialogsAndMenus();
    QTimer::singleShot(50, this, &frmMain::EndSession);
}

bool frmMain::readyToEnd() const {
    return !state().LoadingWorkspace && QThread::currentThread()->loopLevel() <= 1 &&
           !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

void frmMain::closeDialogsAndMenus() {
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }
}

void frmMain::DisableTabStops() {
    if (tabStopsDisabled)
        return;
    tabStopsDisabled = true;
    for (QWidget *w : findChildren<QWidget *>())
        TakeOutOfTabOrder(w);
}

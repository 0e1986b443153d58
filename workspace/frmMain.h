#pragma once
// The workspace window: the program's main window and the owner of its controls. Each
// subsystem defines its own members in its own folder, in files named by topic; this header
// declares them in one section per subsystem.
#include "core/ControlArray.h"
#include "core/Surface.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>

class QSystemTrayIcon;
#include <vector>

class frmMain : public QWidget {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // ---- Workspace window: lifecycle (workspace/lifecycle.cpp) ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void ResizeForm(bool Startup);
    void ResetCaption();
    void Unload(); // runs Form_Unload once, which ends the program
    void Form_Unload();
    void mnuExitMainWin_Click();
    void mnuExitApp_Click();
    void DisableTabStops();
    bool IsLoaded() const { return loaded; }
    int32_t BackColor() const { return backColor; } // the margin around the work surface
    void setBackColor(int32_t bgr);
    int32_t ForeColor() const { return foreColor; }
    float LastWidth = 0; // twips: the size at the last layout
    float LastHeight = 0;
    int16_t TempUnfoldedContainer = -1;
    int16_t TipTarget = -1;
    bool HasReminders = false;
    int32_t UpdateCheckTicks = 0;
    int16_t NewKind = 0;

    // ---- Workspace window: docking, collapse and slide-out (workspace/docking.cpp,
    // heartbeat.cpp, positionmenu.cpp) ----
    void DockMe(int16_t WhereToDock, bool OvverideAnimation);
    void DockNow(bool OvverideAnimation);
    void AnimateCollapse();
    bool Undock(bool IgnoreCenter);
    void HideCollapsedBorder();
    void PreLaunch();
    void TimerHide_Timer();
    void TimerShow_Timer();
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void mnuDockNow_Click();
    void mnuSuspendSlideOut_Click();
    void mnuDockTop_Click();
    void mnuDockLeft_Click();
    void mnuDockRight_Click();
    void mnuDockBottom_Click();
    void PicDock_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void PicDock_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    int32_t CollapsedLeft = 0; // twips: where the last collapse left the window
    int32_t CollapsedTop = 0;
    bool TopMostDropped = false;
    bool SlideOutArmed = false;
    bool SlideOutPressed = false;
    QPoint CursorPos; // screen pixels
    bool collapseAnimating() const { return animatingCollapse; }

    // ---- Workspace window: edges, maximise, centre and opacity (workspace/edges.cpp,
    // windowcommands.cpp) ----
    void KeepAboveTaskbar();
    void lblCaption_DblClick();
    void mnuMaximize_Click();
    void mnuCenterWorkspace_Click();
    void mnuCenterWorkspace2_Click();
    void ToggleTransparent();
    bool Maximized = false;
    int32_t RestoreLeft = 0; // twips: the place before maximising
    int32_t RestoreTop = 0;
    int32_t RestoreWidth = 0;
    int32_t RestoreHeight = 0;

    // ---- Workspace window: tray icon and global hotkey (workspace/tray.cpp) ----
    void ShowTrayIcon();
    void ShellTrayAdd();
    void ShellTrayRemove();
    // The icon's callback: the notification (514 left click, 516 right press) arrives as X.
    void PicTray_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void mnuHideAlterDesk_Click();
    QSystemTrayIcon *TrayIconData = nullptr; // the notification-area icon while it is added

    // ---- Workspace window: keys and wheel (workspace/keys.cpp, wheel.cpp) ----
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);
    bool TextHasFocus = false;

    // ---- Workspace window: background and wallpaper (workspace/background.cpp) ----
    void RedrawBackground(Surface *target);
    void RedrawWallpaper();
    void TimerResizeWallpaper_Timer();

    // ---- Application core on the workspace form (core/*.cpp) ----
    void ShowSplashStatus(const QString &text);
    int32_t PickDistinctColor(int32_t otherColor, int32_t color);
    QString ShowBrowseForFolder(const QString &strTitle, QWidget *hwnd);
    int32_t DeleteFileFromDisk(const QString &path);
    void QuickSortByNumber(std::vector<int16_t> &keys, std::vector<int16_t> &companion, int low,
                           int high);
    void QuickSortByNumber(std::vector<float> &keys, std::vector<int16_t> &companion, int low,
                           int high);
    void QuickSortStringsAsc(QStringList &keys, std::vector<int16_t> &companion, int low, int high,
                             bool swapCompanion);
    void QuickSortStringsDesc(QStringList &keys, std::vector<int16_t> &companion, int low,
                              int high);
    void SetDblClickDelay();
    void TimerDblClickLabelDelay_Timer();
    void AddToZorderCollection(QWidget *Ctrl, bool SendToBack);
    template <class T> static void RemoveArrayItem(std::vector<T> &array, int k) {
        if (k < 0 || k >= static_cast<int>(array.size()))
            return;
        array.erase(array.begin() + k);
    }
    static bool IsControlArrayMember(const QWidget *control);
    void mnuAbout_Click();
    void mnuTips_Click();

    // ---- Shortcuts and launching (shortcuts/*.cpp) ----
    void ShowSelectionCount();

    // ---- Container frames (containers/*.cpp) ----
    void ShrinkBackContainer(bool Animate);
    void AutoFoldContainer(int16_t Index);
    void RevealContainer(int16_t Index); // Container(Index) shown again after an effect

    // ---- Workspace persistence (persistence/*.cpp) ----
    void LoadSettings();
    void InitDefaultSettings();
    void SaveWorkspace(bool temp, bool Exiting);

    // ---- Online library and update check (library/*.cpp) ----
    void CheckForUpdate(bool quiet);

    // ---- Settings and themes (settings/*.cpp) ----
    void ShowSettingsDialog(int16_t ActiveTab, bool GlobalHotKeyBox);

    // ---- Neighbours the docking calls (notes/, launcher/, detached/, feeds/, shortcuts/) ----
    void CheckReminders();
    void AdvanceAutoSlideShows();
    void HideLauncherBox();
    void ShowPicJumpTo(const QString &start);
    void FillDetachedContainersMenu(bool tray);
    void CloseMiniToolbar();
    void MouseHWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);

    // ---- Controls ----
    Surface *picBack = nullptr;   // the work surface, 50 twips in from the window's edges
    Surface *picMoveMe = nullptr; // the caption strip
    QLabel *lblCaption = nullptr;
    Surface *PicRSSRefreshALL = nullptr;
    Surface *PicLockToolbar = nullptr;
    Surface *PicUnLockToolbar = nullptr;
    Surface *PicDock = nullptr;
    ControlArray<QLabel> lblShortcut;
    ControlArray<Surface> picShortcut;
    ControlArray<Surface> ContainerFrame;
    ControlArray<Surface> ContainerIcon;

    QTimer TimerHide;               // the heartbeat, 1000 ms
    QTimer TimerShow;               // the slide-out check, 250 ms
    QTimer TimerResizeWallpaper;    // 300 ms after the last resize
    QTimer TimerDblClickLabelDelay; // 500 ms after a double-click
    QTimer TimerExpandContainer;
    QTimer TimerExpandUnfoldOnDrag;
    QTimer TimerTip;

    // Menu items of the workspace's pop-up menus
    QAction *mnuLock = nullptr;             // "Lock Editing"
    QAction *mnuSuspendSlideOut = nullptr;  // "&Suspend Auto-Collapse"
    QAction *mnuExitMainWin = nullptr;      // "E&xit"
    QAction *mnuExitApp = nullptr;          // tray menu "Exit"
    QAction *mnuAbout = nullptr;            // "&About"
    QAction *mnuTips = nullptr;             // "&Online Tour"
    QMenu *mnuDock = nullptr;               // "&Position"
    QAction *mnuDockTop = nullptr;          // "&Top"
    QAction *mnuDockLeft = nullptr;         // "&Left"
    QAction *mnuDockRight = nullptr;        // "&Right"
    QAction *mnuDockBottom = nullptr;       // "&Bottom"
    QAction *mnuDockNow = nullptr;          // "Collapse &Now (Esc)"
    QAction *mnuMaximize = nullptr;         // "Ma&ximize" / "Restor&e"
    QAction *mnuCenterWorkspace2 = nullptr; // Position menu "&Center Workspace"
    QMenu *mnuTray = nullptr;               // the tray icon's menu
    QMenu *mnuTrayDetached = nullptr;       // "&Detached Containers"
    QAction *mnuCenterWorkspace = nullptr;  // tray menu "&Center Workspace"
    QAction *mnuHideAlterDesk = nullptr;    // "&Hide Workspace"
    ControlArray<QAction> mnuRecentShortcut;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void createControls();
    void unloadRuntimeControls();
    void unloadOtherWindows();
    bool tabStopsDisabled = false;
    void createMenuItems();
    void hookControlEvents();
    void createPositionMenu();
    void createTrayMenu();
    void setupTimers();
    void moveToCollapsedPlace();
    void dockAt(double left, double top);
    bool animatingCollapse = false;
    bool loaded = false;
    bool unloading = false;
    int32_t backColor = 0x00808080;
    int32_t foreColor = 0x00FFFFFF;
};

// The workspace window, made (not yet loaded) by its first use.
frmMain &MainForm();

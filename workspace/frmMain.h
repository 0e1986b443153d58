#pragma once
// The workspace window: the program's main window and the owner of its controls. Each
// subsystem defines its own members in its own folder, in files named by topic; this header
// declares them in one section per subsystem.
#include "core/ControlArray.h"
#include "core/Surface.h"
#include "persistence/SettingsFile.h"

#include <QAction>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <vector>

struct LoadHeld; // what the loading keeps until its end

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

    // ---- Workspace window: docking, collapse and slide-out (workspace/docking.cpp) ----
    void PreLaunch();
    bool Undock(bool IgnoreCenter);
    bool Maximized = false;

    // ---- Workspace window: tray icon and global hotkey (workspace/tray.cpp) ----
    void ShellTrayRemove();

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

    // ---- Workspace persistence (persistence/*.cpp) ----
    void LoadSettings();
    void InitDefaultSettings();
    // The saves return false when they failed (state().LastSaveError says why).
    bool SaveWorkspace(bool temp, bool Exiting);
    bool SaveContainers(bool temp);
    bool SaveAtExit(); // false: the save failed and the user chose not to quit
    void KillContainers(const QString &pattern);
    void mnuSave_Click();
    void RestoreRecentShortcuts(const std::array<RecentShortcutRecord, 11> &records, int16_t count);
    void AddRecentSearchItem(int16_t index, const QString &text);
    void ReadLinkRecord(const LinkRecord &record, QWidget *parent);
    void ReadPictureRecord(const PictureRecord &record, int16_t parent);
    std::vector<ItemRecord> WriteItemRecords(const QString &parentName, int16_t index);
    QAction *mnuSave = nullptr; // "&Save Workspace"

    // ---- Online library and update check (library/*.cpp) ----
    void CheckForUpdate(bool quiet);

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
    QAction *mnuLock = nullptr;            // "Lock Editing"
    QAction *mnuSuspendSlideOut = nullptr; // "&Suspend Auto-Collapse"
    QAction *mnuExitMainWin = nullptr;     // "E&xit"
    QAction *mnuExitApp = nullptr;         // tray menu "Exit"
    QAction *mnuAbout = nullptr;           // "&About"
    QAction *mnuTips = nullptr;            // "&Online Tour"
    ControlArray<QAction> mnuRecentShortcut;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Workspace persistence
    void readSettingsFile(LoadHeld &held);
    void applySettings(SettingsFileContent &content, LoadHeld &held);
    void readContainerFiles();
    void finishLoading(const LoadHeld &held);
    bool saveFiles(bool temp, bool hidden, bool exiting);
    QByteArray settingsFileBytes(bool hidden, bool exiting);
    std::vector<QByteArray> containerFileBytes();
    std::vector<RecentShortcutEntry> recentShortcutEntries();

    void createControls();
    void unloadRuntimeControls();
    void unloadOtherWindows();
    bool tabStopsDisabled = false;
    void createMenuItems();
    void setupTimers();
    bool loaded = false;
    bool unloading = false;
    int32_t backColor = 0x00808080;
    int32_t foreColor = 0x00FFFFFF;
};

// The workspace window, made (not yet loaded) by its first use.
frmMain &MainForm();

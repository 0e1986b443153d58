#pragma once
// The window of a detached container: a copy of its shortcuts, its note or its news feed, on
// a borderless window of its own that docks at a screen edge behind a strip or a tab.
#include "core/ControlArray.h"
#include "core/Slots.h"
#include "shortcuts/ShortcutIcon.h"
#include "shortcuts/ShortcutLabel.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class Shape;
class ShortcutMouse;
class Surface;
class UserControl1;
class clsContainer;
class clsReader;
class frmContainerLabel;

class frmContainer : public QWidget {
    Q_OBJECT
public:
    frmContainer();
    ~frmContainer() override;

    // Every detached window that is loaded, in the order they were loaded.
    static std::vector<frmContainer *> loadedWindows();
    // The windows loaded with the workspace come up in front of it: raised once the window
    // manager has brought the workspace, started by the person, to the front.
    static void comeUpInFrontOf(QWidget *workspace);
    // The loaded window whose handle (its window id as decimal text) is given.
    static frmContainer *windowWithHandle(const QString &handle);
    QString handleText() const;
    clsContainer *containerObject() const; // the object of slot G_GroupIndex
    // Runs the unload once and closes the window for good.
    void Unload();
    bool isUnloaded() const { return unloaded; }

    // ---- Public fields ----
    int16_t G_GroupIndex = -1;
    std::unique_ptr<clsReader> DetachedFeed;
    int32_t ContainerDockedWhere = 0;
    bool IsCollapsed = false;
    bool DontUndockAgain = false;
    bool JustUsedHotKey = false;
    bool CanFade = true;
    bool TabShown = false;
    QPointer<frmContainerLabel> TabWindow;

    // ---- Make-up and shortcut copies (window.cpp) ----
    void CopyLinkArray(int16_t i);
    std::vector<ShortcutEntry> LinkArray;
    int16_t LinkCount = 0;

    // ---- Frame: load, layout, sizing, wheel, unload (frame.cpp) ----
    void Form_Load();
    Q_INVOKABLE void Form_Resize();
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    Q_INVOKABLE void MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);
    Q_INVOKABLE void MouseHWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);
    void Form_Unload();
    float LastWidth = 0;
    float LastHeight = 0;

    // ---- Docking, hiding and fading (docking.cpp) ----
    void DockMe(int32_t WhereToDock);
    void dockNow();
    Q_INVOKABLE void Undock();
    void RemoveTransparency();
    void EnableHideTimer(bool on);
    void TimerHide_Timer();
    void TimerShow_Timer();
    void TimerFadeOut_Timer();
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void GroupBorder_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void GroupBorder_DblClick();
    void mnuDockPos_Click(int Index);
    void mnuEnableFadeOut_Click();
    void mnuUndockOnClick_Click();
    void mnuCollapseOnClick_Click();
    void mnuOnTop_Click();
    void mnuTransparent_Click();
    QString TimerFadeOutTag; // what follows the fade: "Dock" or "Unload"
    int32_t FadeLevel = 0;
    bool TopmostDropped = false;
    int32_t CollapsedLeft = 0;
    int32_t CollapsedTop = 0;
    bool ShowArmed = false;
    QPoint ArmPoint; // screen pixels

    // ---- Docking tab (tab.cpp) ----
    void ShowTab(int32_t edge, bool IgnoreStoredPosition);
    Q_INVOKABLE void UnloadFormLabel();
    void mnuTab_Click();

    // ---- Content: shortcuts, note and keys (content.cpp) ----
    Q_INVOKABLE void PreLaunch();
    void LaunchShortcut(int16_t Index, bool Forced);
    void DrawShortcutIcon(int16_t Index);
    void SelectShortcut(int16_t Index);
    void UnselectShortcut(int16_t Index);
    void UnselectAllShortcuts();
    void LayoutShortcut(int16_t Index);
    void DisableTabStops();
    void lblShortcut_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void lblShortcut_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void lblShortcut_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void lblShortcut_DblClick(int16_t Index);
    void mnuStartSelected_Click();
    void mnuStartAllWTag_Click();
    void lblNewNote_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void txtNote_Change();
    void txtNote_LostFocus();
    bool Form_KeyDown(int KeyCode, int16_t Shift); // true: the key was used
    int16_t SelectedLink = 0;

    // ---- Attaching back (attaching.cpp) ----
    // Puts the container back on the workspace; `snapshot` writes the snapshot of that edit
    // (a caller that attaches many, or clears the workspace, writes its own or none).
    void AttachMe(bool snapshot = true);
    void lblClose_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void mnuAttach_Click();

    // ---- Menu and its commands (commands.cpp) ----
    Q_INVOKABLE void GroupBorder_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void mnuColors_Click();
    void mnuFontSize_Click();
    void mnuRename_Click();
    void mnuCloseAndDelete_Click();

    // ---- The window's own feed: refresh and automatic refresh (feeds/) ----
    void RefreshFeed();
    void SetAutoRefresh(int16_t minutes);
    void lblRSSRefresh_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void mnuRefreshNewsFeed_Click();
    void mnu30_Click();
    void mnu10_Click();
    void mnu5_Click();
    void mnuCancel_Click();
    void lblSetUpdateTime_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void lblRSSLastUpdate_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void TimerRefreshRSS_Timer();
    QString LastFeedUpdate;          // the local time of the last successful fill, as text
    int16_t AutoRefreshMinutes = 0;  // the chosen interval; 0 none
    int16_t MinutesSinceRefresh = 0; // ticks counted towards it
    QAction *mnu30 = nullptr;        // "&30 Minutes"
    QAction *mnu10 = nullptr;        // "&10 Minutes"
    QAction *mnu5 = nullptr;         // "&5 Minutes"
    QAction *mnuCancel = nullptr;    // "&Cancel Auto-Refresh"

    // ---- Controls ----
    Surface *GroupBorder;
    QLabel *lblName;
    QLabel *lblClose;
    QLabel *lblNewNote;
    Shape *ShapeNewNote;
    QPlainTextEdit *txtNote;
    UserControl1 *LstRSS;
    QLabel *lblRSSRefresh;
    QLabel *lblSetUpdateTime;
    QLabel *lblRSSLastUpdate;
    ControlArray<ShortcutLabel> lblShortcut;
    ControlArray<ShortcutIcon> PicIcon;
    QTimer TimerShow;
    QTimer TimerFadeOut;
    QTimer TimerHide;
    QTimer TimerRefreshRSS;
    QMenu *mnuMain;
    QAction *mnuAttach;
    QMenu *mnuDock;
    std::array<QAction *, 4> mnuDockPos{}; // "&Top", "&Left", "&Right", "&Bottom"
    QAction *mnuTab;
    QAction *mnuEnableFadeOut;
    QAction *mnuUndockOnClick;
    QAction *mnuCollapseOnClick;
    QAction *mnuOnTop;
    QAction *mnuTransparent;
    QAction *mnuColors;
    QAction *mnuFontSize;
    QAction *mnuRename;
    QAction *mnuRefreshNewsFeed;
    QAction *mnuCloseAndDelete;
    QMenu *mnuLink;
    QAction *mnuStartSelected;
    QAction *mnuStartAllWTag;
    QMenu *mnuRefreshRSS;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void saveOption(); // an option of the window changed: the snapshot keeps it (docking.cpp)
    void SetAutoRefreshInterval(int16_t minutes);
    void ClearAutoRefreshChecks();
    void StoreAutoRefresh(int16_t minutes);
    void createControls();
    void createMenus();
    void hookControls();
    ShortcutLabel *makeShortcutLabel(int index);
    void hookShortcutMouse();
    ShortcutMouse *shortcutMouse = nullptr; // the mouse events of every shortcut label
    ShortcutIcon *makeIconBox(int index);
    bool IsActiveOrHovered() const;
    bool IsCursorOverTab() const;
    void KeepAboveTaskbar();
    void Collapse();
    void SaveWindowRect();
    void setParkedPlace(bool parked);
    // Slid out at the edge where a panel of the desktop sits.
    void standAgainstPanel(int32_t edge, bool tab);
    // A drag on the window's own mouse events: the title band moves it, a side sizes it.
    enum class Drag : uint8_t { None, Title, Move, Size };
    void beginDrag(Drag kind, int hitCode);
    void followDrag();
    void endDrag();
    void finishTitleDrag();
    int zoneHitCode(float X, float Y) const;
    Qt::CursorShape zoneCursor(float X, float Y) const;
    Drag drag = Drag::None;
    int dragHit = 0;
    QPoint pressPoint;  // cursor at the last press, screen pixels
    QPoint dragStart;   // cursor, screen pixels
    QRect dragGeometry; // the window when the drag began, pixels
    bool unloaded = false;
    bool formUnloadRan = false;
};

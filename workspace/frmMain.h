#pragma once
// The workspace window: the program's main window and the owner of its controls. Each
// subsystem defines its own members in its own folder, in files named by topic; this header
// declares them in one section per subsystem.
#include "containers/UndoEntry.h"
#include "core/ControlArray.h"
#include "core/CoreState.h"
#include "core/Shape.h"
#include "core/Slots.h"
#include "core/Surface.h"
#include "feeds/UserControl1.h"
#include "feeds/clsHeadLine.h"
#include "launcher/LauncherIndex.h"
#include "notes/PictureImage.h"
#include "notes/SlideShowButton.h"
#include "persistence/format/FormatTypes.h"
#include "shortcuts/ShortcutIcon.h"
#include "shortcuts/ShortcutLabel.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;
class QMimeData;
class QMouseEvent;
class QSystemTrayIcon;
class ShortcutMouse;
class Label_UNL;
class frmContainer;
class frmEditLink;
class frmExplode;
class frmPicPreview;
class InWindowDrag;
struct DroppedData;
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
    // The session ends (log-out, shutdown, the signals that end a process): leaves as "E&xit"
    // does, without a question, as soon as no dialog, menu or loading is under way.
    void EndSession();
    bool SessionEnding = false;
    void DisableTabStops();
    bool IsLoaded() const { return loaded; }
    int32_t BackColor() const { return backColor; } // the margin around the work surface
    void setBackColor(int32_t bgr);
    int32_t ForeColor() const { return foreColor; }
    float LastWidth = 0; // twips: the size at the last layout
    float LastHeight = 0;
    int16_t TempUnfoldedContainer = -1;
    bool HasReminders = false;
    int32_t UpdateCheckTicks = 0;
    int16_t NewKind = 0;

    // ---- Workspace window: docking, collapse and slide-out (workspace/docking.cpp,
    // heartbeat.cpp, positionmenu.cpp) ----
    void DockMe(int16_t WhereToDock, bool OvverideAnimation);
    void DockNow(bool OvverideAnimation);
    void AnimateCollapse();
    bool Undock(bool IgnoreCenter);
    // Out and in front at the use of its taskbar button (workspace/taskbarbutton.cpp).
    void showFromTaskbar();
    void HideCollapsedBorder();
    Q_INVOKABLE void PreLaunch(); // also called by name on the launching form
    void TimerHide_Timer();
    void TimerShow_Timer();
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

    // ---- Workspace window: editing lock (workspace/lock.cpp) and the pictures of the
    // caption strip's buttons (workspace/buttons.cpp) ----
    void LockEditing();
    void UnlockEditing();
    void mnuLock_Click();
    void PicLockToolbar_Click();
    void PicUnLockToolbar_Click();
    void BrieflyUnlock();
    void PlayLockSound();
    void ShowLockedHint(QWidget *Object, bool Flash, bool Shifted);
    void ImgLock_Click();
    void TimeLock_Timer();
    void TimerBrieflyUnlock_Timer();
    void InitButtons(const QString &SetName);
    Surface *ImgLock = nullptr; // the lock icon beside a refused edit
    QTimer TimeLock;            // 3500 ms: hides the lock icon
    QTimer TimerBrieflyUnlock;  // 11000 ms: locks again after a click on the lock icon

    // ---- Workspace window: the mouse on the bare surface, the window's margin and the
    // caption strip (workspace/surfacemouse.cpp, drawing.cpp, margin.cpp) ----
    void picBack_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void picBack_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void picBack_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    bool DrawMode() const; // the "New" command waits for a drawn rectangle
    void StretchBand(float X, float Y);
    void SelectInBand(const QRectF &Band, int16_t Shift); // Band: twips on the screen
    void DrawNewContainer(const QRectF &Band);
    void ShowFloatingToolbar(float X, float Y);
    void Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void Form_OLEDragOver(int16_t Button, int16_t Shift, float X, float Y);
    void picMoveMe_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    // The window system's resize loop from these borders, or its move loop without any, once
    // the pointer moves far enough with the button held: a click leaves the window in place.
    void BeginWindowDrag(Qt::Edges Edges, QPoint PressAt);
    int32_t SelX = -1; // twips: the last press point; -1 in SelX keeps a band from starting
    int32_t SelY = -1;

    // ---- Workspace window: tray icon and global hotkey (workspace/tray.cpp) ----
    void ShowTrayIcon();
    void ShellTrayAdd();
    void ShellTrayRemove();
    // The icon's callback: the notification (514 left click, 516 right press) arrives as X.
    void PicTray_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void mnuHideAlterDesk_Click();
    QSystemTrayIcon *TrayIconData = nullptr; // the notification-area icon while it is added

    // ---- Workspace window: keys, keyboard focus among shortcuts and the wheel
    // (workspace/keys.cpp, keytable.cpp, launcherkeys.cpp, focus.cpp, wheel.cpp) ----
    void Form_KeyDown(int16_t KeyCode, int16_t Shift);
    void Form_KeyPress(int16_t &KeyAscii);
    bool IsTextBoxKey(int16_t KeyCode, int16_t Shift) const; // kept by a focused text box
    void TextBoxKeys(int16_t KeyCode, int16_t Shift);
    void LaunchFromLauncher(); // Enter in the launcher box
    bool LauncherOpen() const;
    void HandleArrowKey(int16_t KeyCode);
    void MoveShortcutFocus(int16_t KeyCode);
    bool FocusNextShortcutHorizontally(int16_t Index, bool Direction);
    void FocusNextShortcutVertically(int16_t Index, bool Direction);
    void FocusShortcut(int16_t Index);
    void MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos);
    bool TextHasFocus = false; // a text box of the workspace has the keyboard
    // A control hidden, shrunk or folded away keeps the keyboard no longer: the keys typed next
    // go to the workspace itself.
    void ReleaseKeyboardFrom(QWidget *control);

    // ---- Workspace window: the workspace menu (workspace/mainmenu.cpp) ----
    void ShowMainMenu(bool reduced);
    void OfferPaste(); // the paste item, as the clipboard's content allows
    static QString MenuCaption(const QAction *item); // without the key it shows
    void mnuSpeedLaunch_Click();
    void mnuCheckForUpdate_Click();
    QMenu *mnuMain = nullptr;
    QMenu *mnuNewMenu = nullptr;                // "&New"
    QAction *mnuAddRSS = nullptr;               // "R&SS News Feed"
    QAction *mnuNewNote = nullptr;              // "&Note"
    QAction *mnuAddReminder = nullptr;          // "&Reminder"
    QAction *mnuAddFileLink = nullptr;          // "&File Shortcut"
    QAction *mnuAddFolderLink = nullptr;        // "&Directory Shortcut"
    QAction *mnuAddLink = nullptr;              // "&Web URL"
    QAction *mnuNewCommand = nullptr;           // "&System Command"
    QAction *mnuAddPicture = nullptr;           // "&Picture"
    QMenu *mnuRecentShortcuts = nullptr;        // "&Recent Shortcuts"
    QMenu *mnuTags = nullptr;                   // "&Tags"
    QAction *mnuTagsFlip = nullptr;             // "&Flip"
    QAction *mnuUnhideTags = nullptr;           // "Show &All"
    QAction *mnuEditTags = nullptr;             // "&Edit..."
    ControlArray<QAction> mnuTagsItem;          // the workspace's tags, "[No Tags]" without any
    QMenu *mnuOrganize = nullptr;               // "&Arrange"
    QMenu *mnuAttach = nullptr;                 // "A&ttach..."
    QAction *mnuAttachAll = nullptr;            // "&Attach All"
    ControlArray<QAction> mnuDetachedContainer; // "[No Detached Containers]" without any
    QAction *mnuVerifyShortcuts = nullptr;      // "&Verify Shortcuts"
    QAction *mnuRemindersDelete = nullptr;      // "Delete &Reminders"
    QAction *mnuRefreshIcons = nullptr;         // "Refresh &Icons"
    QAction *mnuPaste = nullptr;                // "Paste Text..." or "Paste Shortcuts..."
    QAction *mnuSep18 = nullptr;
    QAction *mnuSpeedLaunch = nullptr;       // "Speed Launc&h"
    QAction *mnuContainerLibrary = nullptr;  // "Container &Library..."
    QAction *mnuProgramSettings = nullptr;   // "&Settings"
    QAction *mnuProgramAppearance = nullptr; // "&Appearance"
    QAction *mnuCheckForUpdate = nullptr;    // "Check for &Updates"
    QAction *mnuBackup = nullptr;            // "&Backup"

    // ---- Workspace window: background and wallpaper (workspace/background.cpp) ----
    void RedrawBackground(Surface *target);
    void RedrawWallpaper();
    void TimerResizeWallpaper_Timer();
    void LoadWallpaper(); // the "[Wallpaper]" file into imgBack or picBack's picture
    QImage imgBack;       // the wallpaper while it is stretched

    // ---- Application core on the workspace form (workspace/startup.cpp, about.cpp,
    // colours.cpp, folderbrowser.cpp, filedeletion.cpp, sorting.cpp, dblclick.cpp,
    // stacking.cpp, tooltips.cpp) ----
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
    // The program's own tooltips (tooltips.cpp)
    void ScheduleTooltip(const QString &text, QWidget *control, int32_t colour);
    void TimerTip_Timer();
    void HideTooltip();
    void ClearTipTarget();
    QPointer<QWidget> TipTarget;  // the control whose tip was shown last; none at load
    QPointer<QWidget> TipPending; // the control of the tip that TimerTip shows
    // Container decorations (workspace/decorations.cpp)
    void DoRoundGradResizeSym(int16_t Index, bool drawLine);
    void DrawResizeSymbol(int16_t Index);
    void DrawLabelSeparator(int16_t Index);

    // ---- Shortcuts and launching (shortcuts/*.cpp) ----
    // Creating shortcuts and laying out their labels (creating.cpp, labels.cpp); `Parent` is
    // picBack or a ContainerFrame(n)
    void AddFile(QString &sPath, QWidget *Parent, float Left, float Top);
    // Whether another shortcut fits into the slots; when none does, says so (while the
    // workspace loads, counts the record for ReportShortcutsNotLoaded instead).
    bool RoomForShortcut();
    // The slot the next shortcut takes: the lowest one that a deleted shortcut freed, else a
    // new one at the end; -1 when every slot holds a shortcut.
    int16_t FreeShortcutSlot();
    void ReportShortcutsNotLoaded();
    void AddURL(QString &sPath, const QString &strCaption, QWidget *Parent, float Left, float Top,
                const QString &Icon);
    void SetNewLinkHeight(int16_t Index);
    void MoveLinkIcon(int16_t Index, bool bSkipDraw);
    void PlaceLinkIcon(int16_t index);
    void KeepShortcutInside(int16_t index); // a new one, its icon with it
    int16_t GetSiblingFontSize(int16_t containerIndex, int16_t shortcutIndex);
    static QString StripLaunchExtension(const QString &FileName);
    // Selection (selection.cpp) and its order (ordering.cpp)
    void SetSelection(ShortcutLabel *CtlLink, bool sel);
    bool GetSelection(const ShortcutLabel *CtlLink) const;
    bool UnselectShortcuts(bool IncludeCurrent, int16_t SpareContainer, int16_t OnlyContainer);
    void ShowSelectionCount();
    void mnuSelectAll_Click();
    void mnuUnselectAll_Click();
    void mnuLinkSelect_Click();
    void RestoreKeyboardShortcutFocus();
    static void ClearShortcutUnderlines(int16_t index, ControlArray<ShortcutLabel> &labels);
    void SelectLabel(bool SelectLbl, QLabel *label);
    int16_t GetTopmostSelectedShortcut() const;
    int32_t GetLeftmostSelectedX() const;
    void SortSelectionByCaption(int count, bool Ascending);
    void SortSelectionByTop(int count);
    // Drive-relative paths (relativepaths.cpp)
    void mnuRelativePath_Click();
    // Icons (icons.cpp)
    QString ShortcutIconSource(const ShortcutEntry &entry, bool UseCustomIcon) const;
    // `picturesToo`: a picture file (a shortcut's own icon) shows its picture, not its kind's.
    void DrawFileIcon(const QString &file, Surface *box, bool large, bool picturesToo = false);
    void RedrawShortcutIcon(int16_t index);
    void DrawShortcutIcon(const ShortcutEntry &entry, Surface *target, int32_t X, int32_t Y);
    static constexpr int32_t LargeIcon = 0; // GetFileIconPicture's size flag
    QPixmap GetFileIconPicture(const QString &path, int32_t sizeFlag);
    void RefreshLinksAndShrinkIcons();
    void ShowAllShortcutIcons();
    void mnuRefreshIcons_Click();
    void mnuConRefreshIcons_Click();
    const QImage &NoIconBig();
    const QImage &NoIconSmall();
    // Launching (launching.cpp) and the recent shortcuts (recent.cpp)
    void LinkClick(QWidget *TheForm, bool Confirm, const QString &FullCaptionIfConfirm,
                   const QString &Parameters, const QString &Path, const QString &StartIn,
                   int16_t RunIn, bool Command, bool Admin, bool IgnoreError);
    void StartShortcut(int16_t index, bool IgnoreTagStart, const QString &ParameterOverride,
                       bool StartAsAdmin);
    bool SpeedLaunchByKey(int16_t KeyCode);
    void lblShortcut_DblClick(int16_t Index);
    void picShortcut_DblClick(int16_t Index);
    void mnuRecentShortcut_Click(int16_t Index);
    void CompactRecentShortcutsMenu();
    // Pressing, releasing and moving labels (pressing.cpp, dragging.cpp)
    void lblShortcut_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void lblShortcut_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void lblShortcut_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void MoveSelectedShortcutsAlong(int16_t Index, float X, float Y, bool Finish);
    int16_t ClickShortcut = 0; // the label a release may start; -1 once the press moved
    bool PressMoved = false;   // the held label was dragged: its release starts nothing
    float GrabX = 0;           // twips: the press point on the pressed label
    float GrabY = 0;
    int32_t PressLeft = 0; // twips: where the pressed label stood
    int32_t PressTop = 0;
    // Deleting (deleting.cpp)
    void DeleteShortcut(int16_t Index);
    void DeleteIconFromCache(int16_t slot);
    // The pointer over a container body and its release there (bodymouse.cpp)
    void ContainerFrame_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerFrame_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    // Dragging a label, and its hand-over to the workspace's own drag between parents or to
    // the drag out as files (dragging.cpp)
    void BeginShortcutDrag(int16_t Index);
    QPointer<InWindowDrag> ControlDrag; // the drag between parents while one is under way
    // Moving between parents (parents.cpp) and stacking the selection in columns (columns.cpp);
    // `Source` is a shortcut label or a picture frame
    void ContainerFrame_DragOver(int16_t Index, QWidget *Source, float X, float Y, int16_t State);
    void ContainerFrame_DragDrop(int16_t Index, QWidget *Source, float X, float Y);
    void picBack_DragOver(QWidget *Source, float X, float Y, int16_t State);
    void picBack_DragDrop(QWidget *Source, float X, float Y);
    void DropShortcutOnContainer(QWidget *Parent, QWidget *Source);
    void SetShortcutParent(int16_t Index, int16_t Parent);
    void ArrangeSelectionBelow(QWidget *Anchor, bool SortFirst);
    // Sorting (sorting.cpp)
    void SortShortcuts(bool Ascending);
    void mnuAtoZ_Click();
    void mnuZtoA_Click();
    QAction *mnuAtoZ = nullptr; // "Sort &A to Z"
    QAction *mnuZtoA = nullptr; // "Sort &Z to A"
    // Adding through menus and dialogs (adding.cpp, folderitems.cpp), the web address dialog
    // (frmInternetShortcut) and the site icon it asks for (siteicons.cpp)
    void AddFileShortcutDialog(QWidget *Parent);
    void AddFolderShortcutDialog(QWidget *Parent);
    void AddSystemCommand(QWidget *Parent);
    void AddWebURLDialog(bool AddToContainer);
    bool CheckShortcutExists(const QWidget *Parent, const QString &Path) const;
    void mnuAddFileLink_Click();
    void mnuAddFolderLink_Click();
    void mnuAddLink_Click();
    void mnuNewCommand_Click();
    void mnuConFileShortcut_Click();
    void mnuConDirectoryShortcut_Click();
    void mnuConWebURL_Click();
    void mnuConCommand_Click();
    void DownloadFavicon(int16_t Index); // the icon arrives later; the shortcut exists at once
    // Drops from other programs (drops.cpp, dropsonbodies.cpp) and the dropped desktop files
    // (desktopfiles.cpp)
    void ContainerFrame_OLEDragOver(int16_t Index, const DroppedData &Data, int32_t &Effect,
                                    int16_t Button, int16_t Shift, float X, float Y, int16_t State);
    void ContainerFrame_OLEDragDrop(int16_t Index, const DroppedData &Data, int32_t &Effect,
                                    int16_t Button, int16_t Shift, float X, float Y);
    void picBack_OLEDragOver(const DroppedData &Data, int32_t &Effect, int16_t Button,
                             int16_t Shift, float X, float Y, int16_t State);
    void picBack_OLEDragDrop(const DroppedData &Data, int32_t &Effect, int16_t Button,
                             int16_t Shift, float X, float Y);
    void DeleteDroppedDesktopShortcuts(const QStringList &made);
    // Shortcut periphery: verifying targets and opening a target's folder (verifying.cpp),
    // desktop shortcut files (desktopfiles.cpp), sizes, fonts and colours (sizes.cpp) and the
    // hover tip (hovertip.cpp)
    void VerifyShortcuts();
    void mnuOpenFileLocation_Click();
    void CreateDesktopShortcut(int16_t Slot);
    void mnuDesktopShortcut_Click();
    void MakeIconsSizeDifferent();
    void ToggleBoldFont();
    void mnuChooseColor_Click();
    void mnuColorFromIcon_Click();
    void SetShortcutColorFromIcon(int16_t Index);
    void HoverShortcut(int16_t Index, int16_t Shift);
    // The shortcut menu (shortcutmenu.cpp), the mini toolbar (minitoolbar.cpp) and the
    // properties dialog (properties.cpp)
    void ShowShortcutMenu(int16_t Index);
    void ShowMiniToolbar(int32_t color, bool AnchorAtCurrent);
    void EditShortcutProperties(const QString &ErrorText, bool IsNew, int16_t Index);
    // Adding through menus: a folder's entries into a container (folderitems.cpp), and the
    // container menu's entries (containermenu.cpp)
    bool AddFolderItems(int16_t MaxCount, int16_t Index, QString FolderPath);
    void mnuConPasteFiles_Click();
    void mnuStartAll_Click();
    void mnuConItem_Click(int16_t Index);
    // Menu commands and selection commands of later shortcut work (commands.cpp)
    void mnuPaste_Click();
    void mnuVerifyShortcuts_Click();
    void mnuShortcutProperties_Click();
    void DeleteSelectedShortcuts();
    void MakeIconsLarger();
    void MakeIconsSmaller();
    void lblShortcut_DragOver(int16_t Index, QWidget *Source, float X, float Y, int16_t State);
    void lblShortcut_DragDrop(int16_t Index, QWidget *Source, float X, float Y);
    void picShortcut_DragOver(int16_t Index, QWidget *Source, float X, float Y, int16_t State);
    void picShortcut_DragDrop(int16_t Index, QWidget *Source, float X, float Y);
    void lblShortcut_OLEDrag(int16_t Index);
    // The icon box beside a label as a control of its own (iconmouse.cpp): its press and
    // release (X and Y in twips inside the box); its double-click stays its own. A label
    // dropped on it switches places: Source takes Target's place and Target the place where
    // Source was pressed.
    void picShortcut_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void picShortcut_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void SwapShortcutPlaces(ShortcutLabel *Source, ShortcutLabel *Target);
    // The drag out as files (dragout.cpp): what the label offers (the resolved files of the
    // dragged file or folder shortcut, then those of the other selected ones of its container,
    // each once; copy, move and link), the end of the drag whatever the drop answered, and the
    // container `Index` brought in line with its folder (a snapshot when shortcuts went).
    void lblShortcut_OLEStartDrag(int16_t Index, QMimeData &Data, Qt::DropActions &AllowedEffects);
    void lblShortcut_OLECompleteDrag(int16_t Index, Qt::DropAction Effect);
    void SyncFolderAfterDrag(int16_t Index);
    // The shortcut menu "link", made at its first pop-up (shortcutmenu.cpp), and its commands:
    // starting the selection (commands.cpp), copying and pasting (copypaste.cpp), the style
    // reset (styles.cpp)
    void CreateShortcutMenu();
    QMenu *mnuLink = nullptr;
    QMenu *mnuShortcutArrange = nullptr; // "&Arrange"
    QAction *mnuStartWithoutParameters = nullptr;
    QAction *mnuSepIgnoreParams = nullptr;
    QAction *mnuStartSelected = nullptr;
    QAction *mnuStartAllWithTag = nullptr;
    QAction *mnuStartAdmin = nullptr;
    QAction *mnuCopy = nullptr;
    QAction *mnuCopyPath = nullptr;
    QAction *mnuUseIcon = nullptr;
    QAction *mnuDesktopShortcut = nullptr;
    QAction *mnuOpenFileLocation = nullptr;
    QAction *mnuRelativePath = nullptr;
    QAction *mnuDownloadFavIcon = nullptr;
    QAction *mnuSepLink3 = nullptr;
    QAction *mnuLinkSortSep = nullptr;
    QAction *mnuResizeShortcuts = nullptr; // "&Set Size"
    QAction *mnuLinkReset = nullptr;       // "&Reset"
    QAction *mnuDeleteShortcut = nullptr;
    QAction *mnuShortcutProperties = nullptr;
    void StartSelected(bool startAdmin);
    void mnuStartWithoutParameters_Click();
    void mnuStartAllWithTag_Click();
    void mnuDeleteShortcut_Click();
    void mnuCopy_Click();
    void mnuCopyPath_Click();
    void PasteFiles(QWidget *Container);
    void mnuLinkReset_Click();
    void ResetSelectedShortcutStyles(frmEditLink *EditLinkForm);
    // 0 trashed, 1 the file stays, 999 stop the removal; else the failure it reported
    int32_t ConfirmDeleteFileFromDisk(const QString &path);

    // ---- Keyboard launcher, speed launch and tags (launcher/*.cpp) ----
    void StartAllWithTag(const QString &Tags);
    void HideLauncherBox();
    bool LauncherOpenPath(const QString &Text);
    bool LauncherOpenURL(const QString &Text);
    void ShowCalculatorResult(const QString &Expression);
    void ShowQuickLaunch();
    void FlipTags();
    void mnuUnhideTags_Click();
    void mnuEditTags_Click();
    QComboBox *cboSearch = nullptr; // its text field and list
    void AddTagToSelectedShortcuts(int16_t Index);
    void AddTagToShortcut(int16_t Index, int16_t shortcutIndex);
    bool TagViewShown() const; // the tag view is on while FrameLinkGroup is shown
    void SetTagMarkColor(bool ShowingOwnTag, int16_t Index);
    void FillTagsMenu(int16_t Index);
    void UhideTags();
    void AddExistingTagsToList(QComboBox *cboTags); // the properties dialog's tag list
    void ClearTagsMenu();
    int16_t TagViewContainer = -1;    // the container whose tag menu was filled last; -1 all
    Surface *PicJumpToLink = nullptr; // the launcher box: open while shown
    // The launcher box's matching and hints (launchermatch.cpp), its list and keys
    // (launcherlist.cpp)
    void FindLauncherMatch(QString &find, int16_t &index);
    int16_t FindShortcutByCaption(const QString &text);
    void ShowLauncherMatchText(const QString &text);
    void FillSearchList();
    bool IsNotInLauncherList(int16_t slot) const;
    void ApplyLauncherColors();
    void cboSearch_Change();
    void cboSearch_Click();
    void cboSearch_DropDown();
    void cboSearch_GotFocus();
    void cboSearch_KeyDown(int16_t KeyCode, int16_t Shift);
    void cboSearch_KeyUp(int16_t KeyCode, int16_t Shift);
    void cboSearch_LostFocus();
    void lblGo_Click();
    void lblClosePicJumpTo_Click();
    QString LauncherMatchText;          // the last match shown, before any shortening
    int16_t LauncherShownShortcut = -1; // the shortcut whose match the box shows, -1 none
    LauncherIndex LauncherCaptions;     // the captions as compared, read once per opening
    Surface *PicJumpToLinkTop = nullptr;
    Surface *PicJumpToIcon = nullptr;
    QLabel *lblJumpToLink = nullptr;
    QLabel *lblJumpToTip = nullptr;
    QLabel *lblGo = nullptr;
    QLabel *lblClosePicJumpTo = nullptr;
    // Tag views (tagview.cpp), the Tags menu (tagmenu.cpp), tag start (tags.cpp), the tag
    // editor (tageditor.cpp)
    void mnuTagsItem_Click(int16_t Index);
    void ShowTagView(const QString &Tag, int16_t Index); // Index -1: the whole workspace
    void ClearContainerTagView();
    void ShowAllPictures();
    void LblLinkGroup_MouseUp(int16_t Button);
    void LinkAdaptableLaunch(int16_t index); // Tag Start for a shortcut marked so
    QLabel *LblLinkGroup = nullptr;          // the tag view's banner on FrameLinkGroup
    int16_t FlipTagsPosition = 0;            // the next item Flip shows

    // ---- Container frames (containers/*.cpp) ----
    // Creating (creating.cpp) and shrink icons (shrinkicons.cpp)
    bool NewGroup(bool Reminder);
    bool CreateContainer(const QString &title, const QString &iconFile); // false: refused
    void InitNewContainer(int16_t Index);
    void StoreContainerGeometry(int16_t slot);
    void mnuNew_Click();
    void mnuNewFolderLink_Click();
    void PrepareContainerInsertPoint();
    void AddDefaultShrinkIcon(QString &file);
    void AddShrinkIcon(QString &sPath, int16_t Index); // trims the caller's path
    void SetShrinkIconFromShortcut(int16_t shortcutIndex);
    void SetEmptyShrinkIcon(int16_t Index);
    // Layout (layout.cpp)
    void SetObjectRelativeSize(int16_t Index);
    void PlaceContainerToolbar(bool AtBottom, int16_t Index);
    void PlaceContainerToolbarOnTop(int16_t Index);
    void ApplyContainerSize(int16_t Index);
    void ShowContainerToolbar(bool visible, int16_t Index);
    void mnuContainerHideToolbar_Click();
    void RoundContainerCorners(int16_t Index);
    void DrawContainerShortcutIcons(int16_t Index, bool replace);
    void ResetContainerIconsDrawn(int16_t slot);
    // Colours and selection (colours.cpp)
    void SetColors(int16_t Index, int32_t Color);
    void SetLabelColors(int16_t Index, int32_t Color);
    void SetFolderContainerLabel(int16_t Index, const QString &text, int16_t backStyle);
    void SelectContainer(int16_t Index);
    void UnselectContainer(int16_t Index);
    bool UnselectContainers();
    // Title hints, drag-over (hints.cpp) and the container and reminder menus (menus.cpp)
    QString GetContainerMouseHints(int16_t Index);
    void ContainerLabel_DragOver(int16_t Index);
    void ContainerIcon_DblClick(int16_t Index);
    void ShowContainerMenu(int16_t Index);
    void ShowReminderMenu(int16_t Index);
    // Commands (commands.cpp, arranging.cpp) and the rename box (rename.cpp)
    int16_t CountContainerShortcuts(int16_t Index);
    int16_t GetSelectedContainersCount();
    void BuildContainerItemsMenu(int16_t Index);
    void ShowCannotDropTip(int16_t Index);
    void TimerRestoreOldColor_Timer();
    void mnuConRename_Click();
    void ContainerTextName_Change();
    void ContainerTextName_GotFocus();
    void ContainerTextName_KeyDown(int16_t KeyCode, int16_t Shift);
    void ContainerTextName_LostFocus();
    void mnuConSelectIcon_Click();
    void mnuUseIcon_Click();
    void mnuConSwitchPlaces_Click();
    void mnuSetContainerSize_Click();
    void mnuSetContainerTop_Click();
    void mnuSetContainerLeft_Click();
    void mnuFontSize_Click();
    void mnuConInvertSelection_Click();
    void mnuConUnselectAll_Click();
    // The colours dialog (colourdialog.cpp; the dialog is containers/frmConColors)
    void mnuContainerColors_Click();
    int32_t ColorFromPicture(const QImage &picture);
    // Spacebar flip (spacebarflip.cpp)
    bool SpacebarFlipNext(int16_t Limit, int16_t Step); // true when it showed a container
    void SpacebarFlipForward();
    void SpacebarFlipBackward();
    void mnuConSpacebarFlip_Click();
    int16_t SpacebarFlipIndex = 0; // the slot the next search begins at
    // The tag button on the title strip (tagbutton.cpp)
    bool IsOverTagButton(float X, float Y, int16_t Index);
    bool HoverContainerTagButton(int16_t Index, float X, float Y);
    bool ContainerTagButtonClick(int16_t Index, float X, float Y);
    // Folder containers (folders.cpp)
    QString AskContainerFolderPath();
    void RefreshFolderContainer(int16_t Index);
    void mnuRefreshFolder_Click();
    void mnuOpenFolder_Click();
    int32_t CopyFileToFolderContainer(const QString &path);
    bool CreateContainerFromFolder(const QString &path);
    // The grid and the parent's boundaries (placing.cpp)
    void AlignToGrid(QWidget *ctl);
    // Moves a new control back from its parent's right and bottom edges onto the parent, as far
    // as leaves `besideLeft` twips on its left (a shortcut's icon), and off a negative left or
    // top.
    void KeepInside(QWidget *ctl, double besideLeft = 0);
    bool CheckBoundaries(QWidget *Ctrl, bool AttachingContainerBack, float X, float Y, float W,
                         float H);
    void mnuAlign_Click();
    // Moving by the title, and the undo stack (moving.cpp)
    void ContainerLabel_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerLabel_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerLabel_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerLabel_DblClick(int16_t Index);
    void Container_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Container_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Container_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerIcon_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerIcon_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerIcon_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void MoveSelectedContainersAlong(int16_t Index, float DX, float DY);
    void MoveCursorToContainer(int16_t Index);
    void AddUndoEntry(int16_t Index, float Left, float Top);
    void UndoContainerMove();
    std::array<UndoEntry, 30> UndoMoves; // oldest first
    int16_t UndoCount = 0;               // entries held; the place of the next one
    // Resizing by the grip, and the body's own press and double-click (resizing.cpp)
    bool BeginContainerResize(int16_t Index, float X, float Y);
    bool DragContainerResize(int16_t Index, int16_t Button, float X, float Y);
    bool EndContainerResize(int16_t Index);
    void ContainerFrame_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void ContainerFrame_DblClick(int16_t Index);
    bool Resizing = false;
    // Folding (folding.cpp)
    void FoldUnfoldContainer(int16_t Index, bool EnableAnimation);
    void AutoFoldContainer(int16_t Index);
    void AutoUnfoldContainer(int16_t Index);
    void FoldBackOthers(int16_t Index);
    void FocusOpenedContainer(int16_t Index);
    void lblFoldUnfold_Click(int16_t Index);
    void lblFoldUnfold_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void mnuFoldAll_Click();
    // Shrinking and expanding (shrinking.cpp) and hover expansion (hover.cpp)
    void ShrinkExpandContainer(int16_t Index, bool EnableAnimation);
    void SetContainerShrinkSize(int16_t Index, int32_t width, int32_t height);
    void mnuShrinkAll_Click();
    void mnuSHSize_Click(int16_t Index);
    void mnuConKeepExpanded_Click();
    void ShrinkBackContainer(bool EnableAnimation);
    void HoldShrinkBack();
    void ExpandOnHover(int16_t Index);
    bool HoverShrunkContainer(int16_t Index, float X, float Y);
    bool IsOverShrinkButton(float X, float Y, int16_t Index);
    void DelayExpandOnDrag(int16_t Index);
    void ExpandOrUnfold(int16_t Index, bool EnableAnimation);
    void ExpandAndHold(int16_t Index, bool EnableAnimation);
    void ExpandAndShowContainer(int16_t Index);
    void TimerExpandContainer_Timer();
    void TimerExpandUnfoldOnDrag_Timer();
    void TimerDontShrink_Timer();
    void TimerSuspendAutoExpand_Timer();
    // Effects over containers (effects.cpp): the effect window begins over the container as
    // it stands when it is prepared and ends over it as it stands when the effect is played
    ExplodeRect ContainerEffectRect(int16_t Index); // the container's rectangle on the screen
    frmExplode *PrepareContainerEffect(int16_t Index);
    void ExplodeContainer(frmExplode *window, int16_t Index);
    void ImplodeContainer(frmExplode *window, int16_t Index);
    void PlayShrinkEffect(frmExplode *window, int16_t Index);
    void BlastOverContainer(int16_t Index, int16_t Interval, bool Anyways);
    void RevealContainer(int16_t Index); // Container(Index) shown again after an effect
    // Deleting (deleting.cpp)
    void DeleteContainer(int16_t Index, bool AllowExplosion);
    void UnloadContainerControls(int16_t Index);
    void mnuConRemove_Click();
    // The ten controls of each container, indexed by its slot
    ControlArray<Surface> Container;      // the edge and title strip
    ControlArray<Surface> ContainerFrame; // the body
    ControlArray<QLabel> ContainerLabel;  // the title; bold while selected
    ControlArray<QLabel> lblFoldUnfold;   // "-" unfolded, "+" folded
    ControlArray<QLabel> lblPinNote;      // "N": shows and hides the note
    ControlArray<Shape> shapeShrink;
    ControlArray<Shape> shapeTags;
    ControlArray<Shape> shapeNoteIndicator; // the note holds text
    ControlArray<Surface> ContainerIcon;    // shown while shrunk
    ControlArray<QPlainTextEdit> ContainerNote;
    QAction *mnuNew = nullptr;                  // "&Container"
    QAction *mnuNewFolderLink = nullptr;        // "Fo&lder Container"
    QAction *mnuContainerHideToolbar = nullptr; // "Hide T&oolbar"
    QAction *mnuFoldAll = nullptr;              // "&Fold/Unfold All"
    QAction *mnuShrinkAll = nullptr;            // "S&hrink/Expand All"
    ControlArray<QAction> mnuSHSize;            // "S&hrink Size": Normal, Small, Tiny
    QAction *mnuConKeepExpanded = nullptr;      // "&Keep Expanded"
    QAction *mnuConRemove = nullptr;            // "&Remove Containers"
    // The container menu (a right press on a title) and the reminder menu
    QMenu *mnuContainer = nullptr;
    QAction *mnuConPasteFiles = nullptr; // "&Paste Files..." / "&Paste Shortcuts..."
    QAction *mnuOpenFolder = nullptr;
    QAction *mnuRefreshFolder = nullptr;
    QMenu *mnuConNew = nullptr; // "&New"
    QAction *mnuConFileShortcut = nullptr;
    QAction *mnuConDirectoryShortcut = nullptr;
    QAction *mnuConWebURL = nullptr;
    QAction *mnuConCommand = nullptr;
    QAction *mnuConPicture = nullptr;
    QMenu *mnuConShortcuts = nullptr; // "&Shortcuts": Start All and one item per shortcut
    QAction *mnuStartAll = nullptr;
    ControlArray<QAction> mnuConItem; // captions with "&" doubled; the caption in the data
    QAction *mnuConMenuSep = nullptr;
    QAction *mnuDetachContainer = nullptr;
    QAction *mnuTurnToReminder = nullptr;
    QAction *mnuAddToLibrary = nullptr;
    QAction *mnuSepRSS2 = nullptr;
    QAction *mnuRSSRefreshSelected = nullptr;
    QAction *mnuRSSOpenWebsite = nullptr;
    QAction *mnuRSSCopyURL = nullptr;
    QAction *mnuRSSBuiltInViewer = nullptr;
    QAction *mnuRSSArticleTooltip = nullptr;
    QAction *mnuRSSResetIcon = nullptr;
    QAction *mnuSepRSS = nullptr;
    QMenu *mnuConView = nullptr; // "&View"
    QAction *mnuContainerColors = nullptr;
    QAction *mnuFontSize = nullptr;
    QAction *mnuConSelectIcon = nullptr;
    QAction *mnuSepConView = nullptr;
    QMenu *mnuShrunkenSize = nullptr; // "S&hrink Size": mnuSHSize
    QMenu *mnuConArrange = nullptr;   // "&Arrange"
    QAction *mnuConInvertSelection = nullptr;
    QAction *mnuConUnselectAll = nullptr;
    QAction *mnuConSwitchPlaces = nullptr;
    QAction *mnuSetContainerSize = nullptr;
    QAction *mnuSetContainerTop = nullptr;
    QAction *mnuSetContainerLeft = nullptr;
    QAction *mnuConRefreshIcons = nullptr;
    QAction *mnuConSpacebarFlip = nullptr;
    QAction *mnuConRename = nullptr;
    QMenu *mnuReminder = nullptr;
    QAction *mnuReminderKeepExpanded = nullptr; // "Keep &Expanded"
    QAction *mnuEditReminder = nullptr;
    QAction *mnuTurnToNote = nullptr;
    QAction *mnuReminderRename = nullptr;
    QAction *mnuReminderColors = nullptr;
    QAction *mnuDeleteReminder = nullptr;
    QLineEdit *ContainerTextName = nullptr; // the rename box: a child of the work surface
    int16_t RenamedContainer = -1;          // the container whose title the box edits
    QTimer TimerDontShrink;
    QTimer TimerSuspendAutoExpand;
    QTimer TimerRestoreOldColor;

    // ---- Notes, pictures and reminders (notes/*.cpp) ----
    // Notes: the "N" toggle, the mark, note containers (notes.cpp) and the note box's own
    // events (noteevents.cpp)
    void NewNote(const QString &Text, const QString &title, bool CalledFromDetached);
    void NewNoteFromTextFile(const QString &file);
    void PasteTextFromClipboard(const QString &text, const QString &title);
    void lblPinNote_Click(int16_t Index);
    void UpdateNoteIndicator(int16_t Index);
    void mnuNewNote_Click();
    void ContainerNote_GotFocus(int16_t Index);
    void ContainerNote_KeyUp(int16_t Index);
    void ContainerNote_LostFocus(int16_t Index);
    void ContainerNote_MouseDown(int16_t Index);
    void ContainerNote_MouseMove(int16_t Index);
    void ContainerNote_MouseUp(int16_t Index);
    void TimerNoteSnapshot_Timer();
    // A key typed into a note, in the workspace or in a detached window: its snapshot waits for
    // a pause in the typing, but not past a ceiling after the first key that no snapshot holds.
    void NoteTyped();
    QTimer TimerNoteSnapshot; // the pause after the last key, or the ceiling; one-shot
    std::optional<int64_t> FirstUnsavedKey; // tick count of that first key
    // New reminders and the reminder dialog's openers (reminderdialog.cpp); AddReminder is
    // false when the container limit refused the container
    bool AddReminder(float X, float Y, const QString &ReminderText, const QString &TimeStr,
                     const QString &DateStr, int32_t BackColor, int32_t ForeColor,
                     const QString &ReadbleTimeString);
    void mnuAddReminder_Click();
    void mnuEditReminder_Click();
    // The due check, which its own timer runs whatever holds the automatic collapse, and the
    // alarm windows (reminders.cpp, reminderflags.cpp)
    void CheckReminders();
    void CheckHasReminders();
    void TimerCheckReminders_Timer();
    void TimerFadeInReminder_Timer();
    bool ReminderAlarmOpen(int16_t Index) const; // a fired reminder, saved as still active
    QTimer TimerCheckReminders;                  // 1000 ms, from the window's making to its end
    QTimer TimerFadeInReminder;                  // 20 ms while an alarm window fades in
    // The reminder menu (remindercommands.cpp)
    void mnuRemindersDelete_Click();
    void mnuTurnToReminder_Click();
    void mnuTurnToNote_Click();
    void mnuDeleteReminder_Click();
    void mnuReminderRename_Click();
    void mnuReminderColors_Click();
    void mnuReminderKeepExpanded_Click();
    // Pictures: creating, placing and deleting (pictures.cpp); Index -1 is the workspace
    bool AddPicture(QString sPath, const QString &sComment, int16_t Index);
    void PictureInitDefaults(int16_t Index, float X, float Y);
    static bool IsPictureFile(const QString &FileName);
    QString AskPictureFile();
    void AddPictureDialog(int16_t Index);
    void SetPictureNaturalSize();
    void DeletePicture(int16_t Index);
    void mnuAddPicture_Click();
    void mnuConPicture_Click();
    // The picture's mouse (picturemouse.cpp) and the window's own drag that carries a frame
    // between the workspace and container bodies (picturedrops.cpp)
    void PicImage_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void PicImage_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void PicImage_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    QRect PressedPictureFrame; // whole twips: the pressed picture's frame as it stood
    void PicImage_DblClick(int16_t Index);
    void HandPictureToDrag(int16_t Index);
    void DropPictureFrame(QWidget *Target, Surface *Source, float X, float Y);
    // Resizing by the edges (pictureresizing.cpp)
    void TrackPictureResize(PictureImage *image, float X, float Y);
    void BeginPictureResize(Surface *frame);
    void EndPictureResize(Surface *frame);
    QString ResizeEdge;     // "L", "T", "R", "B", "TL", "TR", "BL" or "BR"
    float ResizeStartX = 0; // twips: the cursor on the screen at the press
    float ResizeStartY = 0;
    // The picture menu (picturemenu.cpp)
    void ShowPictureMenu(int16_t Index);
    void mnuPicOpen_Click();
    void mnuPicComment_Click();
    void mnuPicFroward_Click();
    void mnuPicSendToBack_Click();
    void mnuPicReplace_Click();
    void mnuPicOriginalSize_Click();
    void mnuPicConvertShortcut_Click();
    void mnuPicRelativePath_Click();
    void mnuPicDelete_Click();
    // Slideshows (slideshows.cpp)
    void ShowNextSlide(int16_t k);
    void ShowSlide(int16_t k, const QString &path);
    void AdvanceAutoSlideShows();
    void AttachSlideShowButtons(int16_t k);
    void ShowSlideShowButtons(bool visible);
    void SlideShowNav_Click(int16_t Index);
    void SlideShowStop_Click();
    void mnuSlideshowNav_Click(int16_t Index);
    void mnuSlideshowStartStop_Click();
    // The preview of picture files under the pointer, and the pictures' tips
    // (picturepreview.cpp)
    void SchedulePicturePreview(int16_t i);
    void TimerShowPicPreview_Timer();
    void ShowPictureTip(int16_t k, const QString &comment);
    static QString PictureTipText(const QString &path, const QString &comment);
    // The controls of pictures, indexed by the picture's slot; element 0 is the template
    ControlArray<Surface> PicContainer;         // the frame
    ControlArray<PictureImage> PicImage;        // the image inside it, which takes the mouse
    ControlArray<SlideShowButton> SlideShowNav; // 0 Next ("Play"), 1 Back
    SlideShowButton *SlideShowStop = nullptr;
    QMenu *mnuPicture = nullptr;
    QAction *mnuPicOpen = nullptr;            // "&Open"
    QMenu *mnuPicSlideshow = nullptr;         // "&Slideshow"
    QAction *mnuSlideshowStartStop = nullptr; // "Start Slideshow" / "Stop"
    ControlArray<QAction> mnuSlideshowNav;    // "&Next", "&Back"
    QAction *mnuPicComment = nullptr;         // "&Comment..."
    QAction *mnuPicFroward = nullptr;         // "Bring &Forward"
    QAction *mnuPicSendToBack = nullptr;      // "Send to &Back"
    QAction *mnuPicReplace = nullptr;         // "R&eplace"
    QAction *mnuPicOriginalSize = nullptr;    // "&Original Size"
    QAction *mnuPicConvertShortcut = nullptr; // "Convert to S&hortcut"
    QAction *mnuPicRelativePath = nullptr;    // "Change to Relative &Path"
    QAction *mnuPicDelete = nullptr;          // "&Remove"
    QTimer TimerShowPicPreview;               // 400 ms, one-shot; its Tag: the shortcut
    QPointer<frmPicPreview> PicPreview;       // the preview window while it is loaded

    // ---- Detached containers (detached/*.cpp) ----
    // Detaching (detaching.cpp, containermenu.cpp); the window is detached/frmContainer
    bool DetachContainer(int16_t Index, float X, float Y); // false: the container stayed
    void DetachNewNote(int16_t Index);
    void DetachSelectedContainer(int16_t Index);
    void DetachedContainerChangeColor(frmContainer *detachedCon, int16_t Index);
    void mnuDetachContainer_Click();
    // Attaching back and the lists of detached windows (attachmenus.cpp)
    void AttachAllDetached();
    void ClearDetachedMenu(bool IsTray);
    void mnuAttachAll_Click();

    // ---- News feeds (feeds/*.cpp) ----
    // Refresh All, Refresh and Go to URL (refresh.cpp)
    void mnuRSSRefreshAll_Click();
    void mnuRSSRefreshSelected_Click();
    void mnuRSSOpenWebsite_Click();
    void ShowProgressInCaption(const QString &caption, int n, int total);
    bool RefreshingFeeds = false; // while a refresh command's downloads are under way
    // The workspace's feed commands (commands.cpp), the feed button and its menu
    // (feedbutton.cpp), the last-update label (lastupdate.cpp)
    void mnuAddRSS_Click();
    void mnuRSSViewer_Click();
    void ShowFeedViewerFor(int16_t slot);
    void mnuRSSBuiltInViewer_Click();
    void mnuRSSArticleTooltip_Click();
    void mnuRSSCopyURL_Click();
    void mnuRSSResetIcon_Click();
    void mnuRSSSearch_Click();
    void ShowRSSViewer(const clsHeadLine &headline, bool quiet);
    void PicRSSRefreshALL_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void PicRSSRefreshALL_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void lblRSSLastUpdate_DblClick(int16_t Index);
    void lblRSSLastUpdate_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void lblRSSLastUpdate_MouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void lblRSSLastUpdate_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    // Feed icons (feedicons.cpp) and the age of the last fill (lastupdate.cpp)
    void DeleteCachedFeedIcon(int16_t Index);
    int32_t HeadlineCount(int16_t Index); // of container Index's reader
    Surface *PicFeedTip = nullptr;        // the headline tip panel on the surface
    QString FeedLastUpdateText(const QString &text) const;
    // Controls, indexed by a feed container's RSSListIndex (controls.cpp)
    ControlArray<UserControl1> LstRSS;               // the feed view of a feed container's body
    ControlArray<QLabel> lblRSSLastUpdate;           // its "Last Update" label
    QMenu *mnuRSSNewsFeeds = nullptr;                // "R&SS News Feeds": the feed button's menu
    QAction *mnuRSSRefreshAll = nullptr;             // "&Refresh All" (F11)
    QMenu *mnuRSSSearchTerms = nullptr;              // "Recen&t Search Terms"
    QAction *mnuRSSSearch = nullptr;                 // "&Search..." (Ctrl+S)
    QAction *mnuRSSViewer = nullptr;                 // "&Viewer" (F12)
    QAction *mnuRSSSettingsAddNew = nullptr;         // "&New RSS..."
    QStringList FeedHeadlines(int16_t RSSListIndex); // of Readers(RSSListIndex), in order
    // The headline tip panel's lines (tippanel.cpp)
    Label_UNL *txtHeadline = nullptr;    // "n. headline"
    Label_UNL *txtDescription = nullptr; // the first words of its description
    QLabel *lblTipShiftOpen = nullptr;   // "Ctrl+Click to open on site"
    // The article viewer (viewer.cpp), the headline search and its recent terms (search.cpp)
    bool HasBrowserComponent();
    void WarnNoBrowserComponent();
    QPointer<QWidget> RSSView; // the article viewer while it is loaded
    void mnuRSSSearchItem_Click(int16_t Index);
    void mnuClearRecentSearchTerms_Click();
    void mnuHighlightRSS_Click();
    void AddRecentSearchTerm(const QString &term);
    QAction *mnuHighlightRSS = nullptr;           // "&Highlight Search Terms"
    QAction *mnuClearRecentSearchTerms = nullptr; // "&Edit..."

    // ---- Workspace persistence (persistence/*.cpp) ----
    void LoadSettings();
    void InitDefaultSettings();
    // The saves return false when they failed (state().LastSaveError says why).
    bool SaveWorkspace(bool temp, bool Exiting);
    bool SaveContainers(bool temp);
    bool SaveAtExit(); // false: the save failed and the user chose not to quit
    // The user hears once that saving fails (with the folder and the reason) and once that it
    // works again, never at every edit (savingnotice.cpp). Gives `saved` back.
    bool NoteSaveOutcome(bool saved, bool temp);
    void TellSavingRefused(); // at the end of the loading, when no save may replace the files
    void KillContainers(const QString &pattern);
    void mnuSave_Click();
    void mnuBackup_Click();
    bool BackupToZip(); // false: it failed and said so
    void ClearWorkspace();
    void RestoreRecentShortcuts(const std::array<RecentShortcutRecord, 11> &records, int16_t count);
    void AddRecentSearchItem(int16_t index, const QString &text);
    void ReadLinkRecord(const LinkRecord &record, QWidget *parent);
    void ReadPictureRecord(const PictureRecord &record, int16_t parent);
    std::vector<ItemRecord> WriteItemRecords(const QString &parentName, int16_t index);
    QAction *mnuSave = nullptr; // "&Save Workspace"

    // ---- Online library and update check (library/*.cpp) ----
    void createLibraryControls(); // the start-up check's timer (updatecheck.cpp)
    void CheckForUpdate(bool quiet);
    void TimerUpdateCheck_Timer();
    void ShowConnectionFailed();
    void mnuContainerLibrary_Click();   // "Container &Library..." (F6): the library window
    void mnuAddToLibrary_Click();       // "&Submit to Library...": checks, then the dialog
    QTimer TimerUpdateCheck;            // 2000 ms: the quiet check after the first collapse
    QPointer<QObject> QuietUpdateCheck; // the quiet check under way; one at a time
    int LibraryWaitMs = 200000;         // the longest wait for the web server's reply

    // ---- Settings and themes (settings/*.cpp) ----
    void ShowSettingsDialog(int16_t ActiveTab, bool GlobalHotKeyBox);
    void mnuProgramSettings_Click();
    void mnuProgramAppearance_Click();

    // ---- Neighbours the docking calls (notes/, launcher/, detached/, feeds/, shortcuts/) ----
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
    ControlArray<ShortcutLabel> lblShortcut;
    ControlArray<ShortcutIcon> picShortcut;
    Surface *FrameLinkGroup = nullptr; // "Show All Links": the tag view's bar

    QTimer TimerHide;               // the heartbeat, 1000 ms
    int AutoCollapseHolds = 0;      // dialogs, boxes and toolbars holding the heartbeat
    QTimer TimerShow;               // the slide-out check, 250 ms
    QTimer TimerResizeWallpaper;    // 300 ms after the last resize
    QTimer TimerDblClickLabelDelay; // 500 ms after a double-click
    QTimer TimerExpandContainer;
    QTimer TimerExpandUnfoldOnDrag;
    QTimer TimerTip;

    // Menu items of the workspace's pop-up menus
    QAction *mnuLock = nullptr;              // "Lock Editing"
    QAction *mnuSuspendSlideOut = nullptr;   // "&Suspend Auto-Collapse"
    QAction *mnuExitMainWin = nullptr;       // "E&xit"
    QAction *mnuExitApp = nullptr;           // tray menu "Exit"
    QAction *mnuAbout = nullptr;             // "&About"
    QAction *mnuTips = nullptr;              // "&Online Tour"
    QMenu *mnuDock = nullptr;                // "&Position"
    QAction *mnuDockTop = nullptr;           // "&Top"
    QAction *mnuDockLeft = nullptr;          // "&Left"
    QAction *mnuDockRight = nullptr;         // "&Right"
    QAction *mnuDockBottom = nullptr;        // "&Bottom"
    QAction *mnuDockNow = nullptr;           // "Collapse &Now (Esc)"
    QAction *mnuMaximize = nullptr;          // "Ma&ximize" / "Restor&e"
    QAction *mnuCenterWorkspace2 = nullptr;  // Position menu "&Center Workspace"
    QMenu *mnuTray = nullptr;                // the tray icon's menu
    QMenu *mnuTrayDetached = nullptr;        // "&Detached Containers"
    QAction *mnuCenterWorkspace = nullptr;   // tray menu "&Center Workspace"
    QAction *mnuHideAlterDesk = nullptr;     // "&Hide Workspace"
    QAction *mnuAlign = nullptr;             // "&Align": snap to a grid of 100 twips
    ControlArray<QAction> mnuRecentShortcut; // "&Recent Shortcuts", newest first

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Workspace persistence
    void readSettingsFile(LoadHeld &held);
    void applySettings(SettingsFileContent &content, LoadHeld &held);
    void readContainerFiles();
    bool readContainer(const ContainerFileContent &content);
    void finishContainer(int16_t k, const ContainerFileContent &content);
    ContainerFileOutput containerOutput(int16_t c);
    void finishLoading(const LoadHeld &held);
    bool saveFiles(bool temp, bool hidden, bool exiting);
    QByteArray settingsFileBytes(bool hidden, bool exiting);
    std::vector<QByteArray> containerFileBytes();
    std::vector<RecentShortcutEntry> recentShortcutEntries();
    void applyLinkValues(int16_t n, const LinkRecord &record);

    void createControls();
    void createShortcutControls();
    // A new shortcut's label and icon box, made in the surface they stand on with the look of
    // element 0 (controls.cpp).
    ShortcutLabel *makeShortcutLabel(QWidget *Parent);
    ShortcutIcon *makeShortcutIcon(QWidget *Parent);
    ShortcutMouse *shortcutMouse = nullptr; // the mouse events of every label and icon box
    int16_t newShortcutSlot(QWidget *Parent);
    void AddToRecentShortcuts(int16_t s);
    void RemoveFromRecentShortcuts(int16_t Index); // the first entry naming the shortcut
    void ReportLaunchResult(int result, bool Admin, int16_t shortcut, const QString &target);
    QImage noIconBig, noIconSmall;
    void unloadRuntimeControls();
    void unloadOtherWindows();
    bool readyToEnd() const;
    void closeDialogsAndMenus();
    bool tabStopsDisabled = false;
    void createMenuItems();
    void hookControlEvents();
    void createPositionMenu();
    // The workspace's own input and chrome (workspace/)
    void createMainMenu();
    void connectMainMenu();
    void refreshRecentShortcutsMenu();
    void createLockControls();
    void createCaptionButtonPictures();
    void hookMarginMouse();
    struct WindowDrag {
        // Pressed: the button is down and the pointer has not yet moved far enough to drag.
        // Following: the window follows the pointer itself, where no window manager drags it.
        enum Stage { None, Pressed, Following } stage = None;
        Qt::Edges edges; // none: a move
        QPoint pressAt;  // screen pixels
        QRect start;
    } windowDrag;
    bool followWindowDrag(const QMouseEvent *e);
    bool handWindowDragToManager();
    void endWindowDrag();
    QPointer<QObject> lockIconHome; // in the lock icon's parent: hands it back before it goes
    void createLauncherControls();  // launcher/launcherbox.cpp
    void createTrayMenu();
    void setupTimers();
    void moveToCollapsedPlace();
    bool minimizedNow() const;
    bool animatingCollapse = false;
    void createPictureControls(); // notes/picturecontrols.cpp
    void createPictureMenu();
    void hookPictureImage(PictureImage *image);
    void createContainerControls(); // containers/controls.cpp
    void createFeedControls();      // feeds/controls.cpp
    void createContainerMenuItems();
    void createContainerMenus(); // containers/menus.cpp
    void createRenameBox();      // containers/rename.cpp
    void setupContainerTimers();
    void hookContainerControl(QWidget *control); // containers/mouse.cpp
    void hookSurfaceMouse();                     // workspace/surfacemouse.cpp
    // Notes and reminders: their menu items and timers (notes/remindercommands.cpp), and the
    // alarm window that the fade-in serves with the opacity it has reached
    void setupNotes();
    void hookNoteEvents(QWidget *note); // notes/noteevents.cpp
    void setupNoteSnapshot();
    QPointer<QWidget> fadingAlarm;
    int fadeAlpha = 0;
    void hookDropTarget(Surface *target); // shortcuts/drops.cpp
    void coverPass(int16_t Index);        // shortcuts/dragging.cpp
    void createAddingMenuItems();         // shortcuts/adding.cpp
    void ExpandContainer(int16_t Index, bool EnableAnimation);
    void ShrinkContainer(int16_t Index, bool EnableAnimation);
    bool loaded = false;
    bool unloading = false;
    int32_t backColor = 0x00808080;
    int32_t foreColor = 0x00FFFFFF;
};

// The workspace window, made (not yet loaded) by its first use.
frmMain &MainForm();

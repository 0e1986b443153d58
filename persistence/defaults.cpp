// The second layer of defaults: every setting that the workspace window's load leaves alone,
// applied before the settings file is read and again by the settings dialog's Defaults.
// The wallpaper and the dark gradient are never reset, and neither is the web server's address:
// a person sets it by hand in the settings file, and the dialog has no field to set it back.
#include "core/ProgramState.h"
#include "workspace/frmMain.h"

void frmMain::InitDefaultSettings() {
    SettingsValues &s = state();
    s.Animate = true;
    s.VisibleBorderCollapsed = true;
    s.UndockImmediately = false;
    s.UndockOnClick = false;
    s.CenterMouse = false;
    s.GrabFocus = false;
    s.OnTop = true;
    s.AboveTaskbar = false;
    s.Translucent = false;
    s.Opacity = 210;
    s.ShowTime = false;
    s.ShowInTaskbar = false;
    s.TrayIconEnabled = true;
    s.GlobalHotkey = true;
    s.GlobalHotkeyChar = QStringLiteral("S");
    s.GlobalHotkeyMod = 8;
    s.GlobalHotkeyDetached = false;
    s.ShowKBLauncher = false;
    s.FloatingToolbar = true;
    s.GradientFill = true;
    s.CheckForUpdatesOnStartup = true;
    s.MaxContainers = 50;
    s.ConfirmDelete = true;
    s.AutoExpand = true;
    s.AutoExpandDelay = 1;
    s.ExplodeEffect = true;
    s.ExplodeEffectMode = 0;
    s.FoldUnfoldEffect = true;
    s.DrawToCreate = false;
    s.FoldOnClick = true;
    s.FocusOnExpand = true;
    s.DblClickToStartAll = false;
    s.SpacebarFlipMode = 1;
    s.ConShrinkW = 700;
    s.ConShrinkH = 950;
    s.DragToDetach = true;
    s.AutoSlideShow = true;
    s.RSSLoadOnStartup = false;
    s.CheckForBetaVersions = false;
    s.ShowBugReport = true;
    s.ExtractURLs = true;
    s.PreviewPictures = true;
    s.ConfirmOpenWith = true;
    s.DetachNotes = false;
    s.DblClickToStart = false;
    s.LineSpacing = 65;
    s.DeleteDesktopShortcuts = true;
    s.ConfirmStartAllShortcuts = true;
    s.RSSBuiltInViewer = true;
    s.RSSArticleTooltip = true;
    s.RSSchkFullValue = false;
    s.RSSchkHeadlineValue = true;
}

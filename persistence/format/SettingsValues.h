#pragma once
// The settings values: read from "Tavendrel.ini" after the defaults were applied, written
// back by every full save. Also the program-wide flags of loading and saving.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The recent feed-search menu as the settings file carries it: item 0 always exists and
// reads "[No Recent Search]" until a term is stored; the others exist once loaded.
struct RecentSearchMenu {
    static constexpr int Size = 10;
    static inline const QString NoRecentSearch = QStringLiteral("[No Recent Search]");
    std::array<std::optional<QString>, Size> Items = {NoRecentSearch};
    bool operator==(const RecentSearchMenu &) const = default;
};

struct SettingsValues {
    QString DataFolder; // folder of all data files, set at the start of the loading
    bool LoadingWorkspace = false;
    bool ExitWithoutSaving = false;

    bool Animate = false;
    bool VisibleBorderCollapsed = false;
    bool UndockImmediately = false;
    bool UndockOnClick = false;
    bool CenterMouse = false;
    bool GrabFocus = false;
    bool OnTop = false;
    bool AboveTaskbar = false;
    bool Translucent = false;
    int16_t Opacity = 0;
    bool ShowTime = false;
    bool ShowInTaskbar = false;
    bool TrayIconEnabled = false;
    bool GlobalHotkey = false;
    QString GlobalHotkeyChar;
    int32_t GlobalHotkeyMod = 0;
    bool GlobalHotkeyDetached = false;
    bool ShowKBLauncher = false;
    bool FloatingToolbar = false;
    QString Wallpaper;
    bool StretchWallpaper = false;
    bool GradientFill = false;
    bool GradientDark = false;
    bool CheckForUpdatesOnStartup = false;
    int16_t MaxContainers = 0;
    bool ConfirmDelete = false;
    bool AutoExpand = false;
    int16_t AutoExpandDelay = 0;
    bool ExplodeEffect = false;
    uint8_t ExplodeEffectMode = 0;
    bool FoldUnfoldEffect = false;
    bool DrawToCreate = false;
    bool FoldOnClick = false;
    bool FocusOnExpand = false;
    bool DblClickToStartAll = false;
    int16_t SpacebarFlipMode = 0;
    int32_t ConShrinkW = 0;
    int32_t ConShrinkH = 0;
    bool DragToDetach = false;
    bool AutoSlideShow = false;
    bool RSSLoadOnStartup = false;
    bool CheckForBetaVersions = false;
    // "[WebServer]": the maker's web server of the update check and the container library;
    // written only when it differs from the default.
    static inline const QString DefaultWebServer = QStringLiteral("https://www.tavendrel.example/");
    QString WebServer = DefaultWebServer;
    // "[WebSearch]": the search engine the properties dialog hands a shortcut's label to (its
    // "/search?q=" address); written only when it differs from the default.
    static inline const QString DefaultWebSearch = QStringLiteral("https://www.google.com/");
    QString WebSearch = DefaultWebSearch;
    bool ShowBugReport = false; // carried from file to file
    bool ExtractURLs = false;   // "[ExtractURLs]": added link files point at their targets
    bool PreviewPictures = false;
    bool ConfirmOpenWith = false;
    bool DetachNotes = false;
    bool DblClickToStart = false; // "[Dbl-Click]": shortcuts start on a double-click
    int16_t LineSpacing = 0;
    bool DeleteDesktopShortcuts = false;
    bool ConfirmStartAllShortcuts = false;
    bool RSSBuiltInViewer = false;
    bool RSSArticleTooltip = false;
    bool RSSchkFullValue = false;
    bool RSSchkHeadlineValue = false;

    // Menu states that survive a restart, kept here until their menus exist
    bool AlignChecked = true;        // "&Align"
    bool HighlightRSSChecked = true; // feed search terms highlighted
    RecentSearchMenu RecentSearches;

    // Set by the workspace window's load step, not by the defaults of the settings dialog
    QString ButtonSet;
    QString WorkspaceFontName;
    int16_t WorkspaceFontSize = 0;
    int16_t LargeIconSize = 0;
    int32_t ContainerForColor = 0;
    int32_t ContainerLabelColor = 0;
    int32_t ContainerTextBackColor = 0;
    int32_t ContainerTextForColor = 0;
    int32_t DockingColor = 0;
    int16_t RSSViewerOnTop = 0;
    int32_t RSSViewerX = 0;
    int32_t RSSViewerY = 0;
    int32_t RSSViewerW = 0;
    int32_t RSSViewerH = 0;
};

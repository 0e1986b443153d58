// Loading the workspace: the defaults, the promotion of a crash's snapshots, the settings
// file, the container files, then the window placed, laid out and shown.
#include "persistence/Loading.h"
#include "containers/ContainerObjects.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/frmSplash.h"
#include "core/msgboxmodule.h"
#include "persistence/DataFolder.h"
#include "persistence/Persistence.h"
#include "persistence/format/ContainerFile.h"
#include "persistence/format/SettingsFile.h"
#include "platform/clock.h"
#include "settings/SkinFolders.h"
#include "workspace/AutoCollapse.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace TL = TaggedLines;

namespace {

const QString AsideFolder = QStringLiteral("Incomplete snapshots");
constexpr int SetsAsideKept = 3;

// A first start: no settings file. The window is centred at the top of the main monitor,
// in dark grey with white text.
void applyFirstRunValues(frmMain &main) {
    Twips::setWidth(&main, 10065);
    MainModule::CenterOnMainMonitor(&main);
    Twips::setTop(&main, -100);
    state().StretchWallpaper = true;
    main.picBack->setBackColor(0x00292929);
    main.picBack->setForeColor(0x00FFFFFF);
    main.setBackColor(MainModule::ContrastShade(main.picBack->BackColor()));
    main.picMoveMe->setBackColor(0);
}

// Snapshots written in place (as older versions did) can be cut off by a crash; such a set is
// less than the workspace and must not replace the last full save.
SnapshotCheck cutSnapshots() {
    SnapshotCheck check;
    check.settingsCut = [](const QByteArray &bytes) {
        return SettingsFile::read(bytes, SettingsValues{}).Cut;
    };
    check.containerCut = [](const QByteArray &bytes) {
        return ContainerFile::read(bytes).Cut;
    };
    check.asideFolder = AsideFolder + QLatin1Char(' ') +
                        programClock().now().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    return check;
}

// The folders that earlier starts set incomplete sets aside in, oldest first: "<AsideFolder>
// <date and time>", with " (<n>)" after the second and later ones of the same second.
QStringList setAsideFolders(const QString &dataFolder) {
    static const QRegularExpression name(QRegularExpression::anchoredPattern(
        AsideFolder + QStringLiteral(R"( (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)(?: \((\d+)\))?)")));
    std::vector<std::pair<QString, QString>> found; // the order, the name
    for (const QString &folder : QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = name.match(folder);
        if (m.hasMatch())
            found.emplace_back(m.captured(1) + m.captured(2).rightJustified(6, QLatin1Char('0')),
                               folder);
    }
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto &[order, folder] : found)
        out << folder;
    return out;
}

// A crash after each of many starts would fill the data folder with them: the latest few are
// enough to look into, and the user is told that the older ones go.
void keepLatestSetsAside(const QString &dataFolder) {
    QStringList folders = setAsideFolders(dataFolder);
    while (folders.size() > SetsAsideKept)
        QDir(dataFolder + QLatin1Char('/') + folders.takeFirst()).removeRecursively();
}

void promoteSnapshots() {
    ProgramState &s = state();
    DataFolderFiles disk = Persistence::dataFolderFiles();
    if (!disk.promoteSnapshots(cutSnapshots())) {
        // Every snapshot is still there: the next start tries again, and until then no save
        // may replace the files with a workspace loaded from half of them.
        s.SavingRefusedBy = QStringLiteral("The crash-recovery snapshots could not be put in "
                                           "place (") +
                            disk.error() + QStringLiteral("). They are kept for the next start.");
        return;
    }
    if (disk.setAside().isEmpty())
        return;
    keepLatestSetsAside(s.DataFolder);
    s.SetAsideSnapshots =
        QDir::toNativeSeparators(s.DataFolder + QLatin1Char('/') + disk.setAside());
    s.SetAsideMissedContainers =
        disk.setAsideBecause() == DataFolderFiles::Incomplete::MissingContainers;
    s.SetAsideHeld = disk.setAsideHeld();
    s.SetAsideSaved = disk.setAsideSaved();
}

// Said once, over the loaded workspace: the files moved are not looked at again.
void reportSetAside() {
    ProgramState &s = state();
    if (s.SetAsideSnapshots.isEmpty())
        return;
    const QString fault =
        s.SetAsideMissedContainers
            ? QStringLiteral("held %1 container%2 where your saved workspace holds %3, with no "
                             "record that the others were deleted")
                  .arg(s.SetAsideHeld)
                  .arg(s.SetAsideHeld == 1 ? QString() : QStringLiteral("s"))
                  .arg(s.SetAsideSaved)
            : QStringLiteral("was cut off");
    msgboxmodule::MsgBoxOnTopNoCollapse(
        Version::Title +
            QStringLiteral(" did not end properly last time, and the record of your latest "
                           "changes ") +
            fault +
            QStringLiteral(". The workspace was loaded as it was last saved, without those "
                           "changes.\r\n\r\nThe incomplete record was moved to:\r\n") +
            s.SetAsideSnapshots +
            QStringLiteral("\r\n\r\nThe data folder keeps the three latest of these records; "
                           "older ones are removed."),
        48, Version::Title);
    s.SetAsideSnapshots.clear();
}

void showSplash() {
    frmSplash *splash = state().SplashForm.data();
    if (!splash || MainModule::NoSplash())
        return;
    splash->show();
    splash->repaint();
}

// The window's Left, Top, Width and Height, each by itself, from the held texts.
void placeWindow(frmMain &main, const HeldWindowTexts &h) {
    if (const std::optional<float> v = TL::toSingle(h.X))
        Twips::setLeft(&main, *v);
    if (const std::optional<float> v = TL::toSingle(h.Y))
        Twips::setTop(&main, *v);
    if (const std::optional<float> v = TL::toSingle(h.W))
        Twips::setWidth(&main, *v);
    if (const std::optional<float> v = TL::toSingle(h.H))
        Twips::setHeight(&main, *v);
}

// The screen that holds most of the window, or the nearest one when none holds any of it.
const QScreen *screenOf(const QRect &place) {
    const QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shared = screen->geometry().intersected(place);
        const qint64 area = qint64(shared.width()) * shared.height();
        const int distance = (screen->geometry().center() - place.center()).manhattanLength();
        if (area > bestArea || (bestArea == 0 && area == 0 && distance < bestDistance)) {
            best = screen;
            bestArea = area;
            bestDistance = distance;
        }
    }
    return best;
}

// The value moved between low and high unless it is off by no more than a pixel's rounding;
// low wins where the two cross, so that a window too large for the screen keeps its left and
// top edges (and its caption) in view.
double within(double value, double low, double high) {
    constexpr double Rounding = 15;
    if (value > high + Rounding)
        value = high;
    if (value < low - Rounding)
        value = low;
    return value;
}

// A place saved on a monitor that has gone since, or dragged mostly beyond the screen, comes
// back onto the screen: it may stand beyond the screen's edges by as much as a slid-out docked
// workspace does, so that a docked place comes back as it was.
void keepOnAScreen(frmMain &main) {
    const QScreen *screen = screenOf(main.geometry());
    if (!screen)
        return;
    const QRect area = screen->geometry();
    constexpr double Beyond = 200, BeyondTop = 100;
    const double width = Twips::width(&main), height = Twips::height(&main);
    const double minLeft = Twips::fromPixels(area.left()) - Beyond;
    const double maxLeft = Twips::fromPixels(area.right() + 1) + Beyond - width;
    const double minTop = Twips::fromPixels(area.top()) - BeyondTop;
    const double maxTop = Twips::fromPixels(area.bottom() + 1) + Beyond - height;
    const double left = Twips::left(&main), top = Twips::top(&main);
    const double keptLeft = within(left, minLeft, maxLeft);
    const double keptTop = within(top, minTop, maxTop);
    if (keptLeft != left || keptTop != top)
        Twips::move(&main, keptLeft, keptTop);
}

// A hotkey that another program holds is reported, except on a first start.
void registerHotkeyOrAsk(frmMain &main) {
    const SettingsValues &s = state();
    if (!s.GlobalHotkey || MdlHook::RegisterGlobalHotkey(s.GlobalHotkeyChar, s.GlobalHotkeyMod))
        return;
    if (!QFileInfo::exists(s.DataFolder + QStringLiteral("/Tavendrel.ini")))
        return;
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("Could not register the Global Hotkey since it is already in use by the "
                       "system or another application. Press OK and select different key "
                       "combination in the following dialog."),
        48, Version::Title);
    main.ShowSettingsDialog(0, true);
}

} // namespace

void frmMain::LoadSettings() {
    Form_Load();
    ProgramState &s = state();
    InitDefaultSettings();
    s.ExplodeEffect = false;
    LoadHeld held;
    s.DataFolder = MainModule::GetDataFolder();
    SkinFolders::InstallShippedSkin(s.AppPath, s.DataFolder);
    // A crash while a snapshot was staged leaves its staging folder alone, which the promotion
    // throws away too.
    if (QFileInfo::exists(s.DataFolder + QStringLiteral("/Tavendrel.REC")) ||
        QFileInfo::exists(s.DataFolder + QStringLiteral("/Containers/0.REC")) ||
        QFileInfo::exists(s.DataFolder + QStringLiteral("/Tavendrel.journal")) ||
        QFileInfo::exists(s.DataFolder + QStringLiteral("/Tavendrel.staging")))
        promoteSnapshots();
    showSplash();
    if (QFileInfo::exists(s.DataFolder + QStringLiteral("/Tavendrel.ini")))
        readSettingsFile(held);
    else
        applyFirstRunValues(*this);
    readContainerFiles();
    if (s.ProcessEnded || s.ExitWithoutSaving)
        return;
    finishLoading(held);
}

void frmMain::finishLoading(const LoadHeld &held) {
    ProgramState &s = state();
    const HeldWindowTexts &h = held.window;
    if (s.Translucent)
        MainModule::SetWindowOpacity(true, this);
    placeWindow(*this, h);
    keepOnAScreen(*this);
    if (h.Maximized == QLatin1String("1"))
        lblCaption_DblClick();
    if (!h.WindowState.isEmpty() && h.WindowState != QLatin1String("2"))
        if (const std::optional<int16_t> ws = TL::toInt16(h.WindowState); ws && *ws == 1)
            setWindowState(Qt::WindowMinimized);
    InitButtons(s.ButtonSet);
    LastWidth = static_cast<float>(Twips::width(this));
    LastHeight = static_cast<float>(Twips::height(this));
    LoadWallpaper();
    ResizeForm(true);
    for (const int16_t n : LiveContainers()) {
        clsContainer *c = ContainerObj(n);
        if (!c->Detached)
            continue;
        const ContainerRect place = c->GetDetachedSize();
        // One that has to stay (a reminder, a container holding pictures) is a workspace
        // container from now on, and is saved as one.
        if (!DetachContainer(n, static_cast<float>(place.X), static_cast<float>(place.Y)))
            c->Detached = false;
    }
    // The feeds' downloads start here and fill their containers as their replies come in;
    // the window is shown without waiting for them.
    if (s.RSSLoadOnStartup && !MainModule::NoSplash()) {
        if (s.SplashForm)
            s.SplashForm->ImgRSS->show();
        mnuRSSRefreshAll_Click();
    }
    MainModule::SetWindowStyleBits(MainModule::WS_CAPTION, false, this);
    setWindowTitle(Version::Title);
    MainModule::SetTaskbarButton(s.ShowInTaskbar);
    if (h.SuspendAutoCollapse == QLatin1String("1"))
        mnuSuspendSlideOut_Click();
    MainModule::SetDropShadow(this, true);
    // The lock is set before the window shows: a key typed on it from then on finds it set.
    const bool locked = h.Locked == QLatin1String("1");
    mnuLock->setChecked(locked);
    PicLockToolbar->setVisible(locked);
    PicUnLockToolbar->setVisible(!locked);
    if (!isVisible() && h.Hidden != QLatin1String("1"))
        show();
    if (s.AutoExpandDelay == 1)
        TimerExpandContainer.setInterval(100);
    else if (s.AutoExpandDelay == 2)
        TimerExpandContainer.setInterval(400);
    ShowTrayIcon();
    s.ExplodeEffect = TL::toBool(h.Effect.value_or(QStringLiteral("1"))).value_or(false);
    s.DockEdge = MainModule::ScreenEdgeOfForm(this);
    if (s.DockEdge != 0)
        MainModule::SetTopMost(this, true, 3);
    Persistence::endLoading(*this);
    reportSetAside();
    ReportShortcutsNotLoaded();
    TellSavingRefused();
    registerHotkeyOrAsk(*this);
    MdlHook::HookMainWindow(this);
    if (held.recentCount > 0)
        RestoreRecentShortcuts(held.recent, held.recentCount);
    if (s.CheckForUpdatesOnStartup)
        TimerUpdateCheck.start();
}

// Loading the workspace: the window's load step, the defaults, the data folder, then the
// window placed, laid out and shown.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/frmSplash.h"
#include "core/msgboxmodule.h"
#include "persistence/DataFolder.h"
#include "workspace/MdlHook.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A first start: the default colours and a window centred on the main monitor, at the top.
void placeFirstStart(frmMain &main) {
    main.picBack->setBackColor(0x00292929);
    main.picBack->setForeColor(0x00FFFFFF);
    main.setBackColor(MainModule::ContrastShade(main.picBack->BackColor()));
    const double width = 10065;
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    const double left =
        Twips::fromPixels(primary.x()) + (Twips::fromPixels(primary.width()) - width) / 2;
    Twips::setGeometry(&main, left, -100, width, Twips::height(&main));
}

// A hotkey that another program holds is reported, except on a first start.
void registerHotkeyOrAsk(frmMain &main) {
    const SettingsValues &s = state();
    if (!s.GlobalHotkey || MdlHook::RegisterGlobalHotkey(s.GlobalHotkeyChar, s.GlobalHotkeyMod))
        return;
    if (!QFileInfo::exists(s.DataFolder + QStringLiteral("/Tavendrel.ini")))
        return;
    msgboxmodule::MsgBoxOnTop(
        QStringLiteral("Could not register the Global Hotkey since it is already in use by the "
                       "system or another application. Press OK and select different key "
                       "combination in the following dialog."),
        48, Version::Title);
    main.ShowSettingsDialog(0, true);
}

} // namespace

void frmMain::LoadSettings() {
    Form_Load();
    InitDefaultSettings();
    state().DataFolder = MainModule::GetDataFolder();
    QDir().mkpath(state().DataFolder);
    if (frmSplash *splash = state().SplashForm.data(); splash && !MainModule::NoSplash()) {
        splash->show();
        splash->repaint();
    }
    ShowSplashStatus(QStringLiteral("Loading Workspace..."));
    placeFirstStart(*this);
    LastWidth = static_cast<float>(Twips::width(this));
    LastHeight = static_cast<float>(Twips::height(this));
    ResizeForm(true);
    MainModule::SetWindowStyleBits(MainModule::WS_CAPTION, false, this);
    setWindowTitle(Version::Title);
    MainModule::SetDropShadow(this, true);
    if (!isVisible())
        show();
    ShowTrayIcon();
    state().DockEdge = MainModule::ScreenEdgeOfForm(this);
    if (state().DockEdge != 0)
        MainModule::SetTopMost(this, true, 3);
    state().LoadingWorkspace = false;
    registerHotkeyOrAsk(*this);
    MdlHook::HookMainWindow(this);
}

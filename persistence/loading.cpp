// Loading the workspace: the window's load step, the defaults, the data folder, then the
// window placed, laid out and shown.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/frmSplash.h"
#include "persistence/DataFolder.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QDir>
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
    state().DockEdge = MainModule::ScreenEdgeOfForm(this);
    state().LoadingWorkspace = false;
}

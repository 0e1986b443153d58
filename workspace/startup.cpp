// The start-up: the refusals, portable mode, the splash window and the loading of the
// workspace.
#include "workspace/Startup.h"

#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/frmSplash.h"
#include "core/msgboxmodule.h"
#include "detached/frmContainer.h"
#include "platform/folders.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {

void refuse(const QString &reason) {
    msgboxmodule::MsgBoxOnTop(Version::Title + reason, 4112, Version::Title);
    MainModule::EndProgram();
}

bool runsFromRootFolder() {
    return QDir::cleanPath(state().AppPath) == QLatin1String("/");
}

// A plain file "LOCATIONROOT" beside the program; a folder that cannot be searched counts too.
bool markerFilePresent() {
    const Folders::FileTest found = Folders::testPlainFile(state().AppPath + Folders::Separator +
                                                           QStringLiteral("LOCATIONROOT"));
    return found == Folders::FileTest::PlainFile || found == Folders::FileTest::Failed;
}

void prepareSplash() {
    auto *splash = new frmSplash();
    state().SplashForm = splash;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Twips::move(splash,
                Twips::fromPixels(screen.x()) +
                    (Twips::fromPixels(screen.width()) - Twips::width(splash)) / 2,
                Twips::fromPixels(screen.y()) +
                    (Twips::fromPixels(screen.height()) - Twips::height(splash)) / 2);
    splash->setWindowOpacity(200 / 255.0);
}

void unloadSplash() {
    delete state().SplashForm.data();
    state().SplashForm = nullptr;
}

// The person started the program to use it: its workspace comes up in front, and stays out
// until the person turns to something else.
void bringWorkspaceToFront() {
    frmMain &main = MainForm();
    if (main.isVisible() && !main.isMinimized())
        Windowing::activateAsStarted(&main, state().StartupId);
    frmContainer::comeUpInFrontOf(&main);
}

} // namespace

namespace MainModule {

void Main() {
    // Read for the update check and the window decorations. Every kernel that the toolkit
    // runs on is new enough: no version is refused.
    GetWindowsMajorVersion();
    MainForm(); // owns the refusal box, never shown for it
    if (runsFromRootFolder())
        return refuse(QStringLiteral(" cannot run from the root folder of the drive."));
    if (!systemInfo().claimSingleInstance())
        return EndProgram();
    state().PortableMode = markerFilePresent();
    if (!NoSplash())
        prepareSplash();
    MainForm().LoadSettings();
    if (state().ProcessEnded)
        return;
    if (!NoSplash())
        unloadSplash();
    bringWorkspaceToFront();
    if (state().CommandLine == QLatin1String("/?"))
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Command line options:\r\n/nosplash\t[Suppress splash screen]"), 64,
            Version::Title);
}

} // namespace MainModule

void frmMain::ShowSplashStatus(const QString &text) {
    frmSplash *splash = state().SplashForm.data();
    if (MainModule::NoSplash() || !splash)
        return;
    splash->lblLoad->setText(text);
    splash->lblLoad->repaint();
}

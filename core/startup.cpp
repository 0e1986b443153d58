// The start-up: the refusals, portable mode, the splash window and the loading.
#include "core/MainModule.h"
#include "core/MouseCodes.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "core/frmSplash.h"
#include "core/msgboxmodule.h"
#include "platform/folders.h"
#include "workspace/frmMain.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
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

// Swallows the mouse while the queue is emptied.
class MouseSwallower : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override { return MouseCodes::isMouseEvent(e); }
};

} // namespace

namespace MainModule {

void Main() {
    const int16_t major = GetWindowsMajorVersion();
    MainForm(); // owns the refusal boxes, never shown for them
    if (runsFromRootFolder())
        return refuse(QStringLiteral(" cannot run from the root folder of the drive."));
    if (major < 5)
        return refuse(QStringLiteral(" Requires Windows 2000 or above. Sorry."));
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
    if (state().CommandLine == QLatin1String("/?"))
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("Command line options:\r\n/nosplash\t[Suppress splash screen]"), 64,
            Version::Title);
}

bool NoSplash() {
    return state().CommandLine.contains(QLatin1String("/nosplash"));
}

void EndProgram(int code) {
    state().ProcessEnded = true;
    systemInfo().endProcess(code);
}

int16_t GetWindowsMajorVersion() {
    const OsVersion v = systemInfo().osVersion();
    OsVersionRecord &r = state().OsVersionInfo;
    r = OsVersionRecord{};
    r.dwOSVersionInfoSize = 148;
    r.dwMajorVersion = v.major;
    r.dwMinorVersion = v.minor;
    r.dwBuildNumber = v.build;
    r.dwPlatformId = v.platformId;
    r.szCSDVersion = v.servicePack;
    return static_cast<int16_t>(v.major);
}

QString GetSpecialFolder(int32_t csidl) {
    return Folders::specialFolder(csidl);
}

void FlushMouseMessages() {
    MouseSwallower swallower;
    qApp->installEventFilter(&swallower);
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    qApp->removeEventFilter(&swallower);
}

} // namespace MainModule

void frmMain::ShowSplashStatus(const QString &text) {
    frmSplash *splash = state().SplashForm.data();
    if (MainModule::NoSplash() || !splash)
        return;
    splash->lblLoad->setText(text);
    splash->lblLoad->repaint();
}

// The program's entry point.
#include "core/ProgramState.h"
#include "core/Version.h"
#include "persistence/Persistence.h"
#include "platform/display.h"
#include "platform/sessionend.h"
#include "platform/system.h"
#include "workspace/Startup.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    // Before the application object: the toolkit picks its backend when that is made.
    DisplayServer::X11Choice display(argc, argv);
    if (const QString refusal = display.refusal(); !refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(Version::Title + QLatin1Char(' ') + refusal));
        return 1;
    }
    // The toolkit takes the launcher's startup notification id for itself as it starts.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    QApplication app(argc, argv);
    display.release(); // the toolkit holds a connection of its own now
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Tavendrel"));
    state().AppPath = QCoreApplication::applicationDirPath();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    state().CommandLine = args.join(QLatin1Char(' '));
    state().StartupId = startupId;
    // Before anything is loaded: a log-out during the start must not end the process half-way.
    const SessionEnd sessionEnd([] { MainForm().EndSession(); });
    MainModule::Main();
    const int code = state().ProcessEnded ? 0 : QApplication::exec();
    if (state().ProcessEnded) {
        // The program has let go of all it holds: a snapshot still being written is finished,
        // and what is left the system takes back by itself.
        Persistence::waitForSnapshot();
        endProcessAtOnce(code);
    }
    releaseProgramState();
    return code;
}

// The program's entry point.
#include "core/ProgramState.h"
#include "workspace/Startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Tavendrel"));
    state().AppPath = QCoreApplication::applicationDirPath();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    state().CommandLine = args.join(QLatin1Char(' '));
    MainModule::Main();
    const int code = state().ProcessEnded ? 0 : QApplication::exec();
    releaseProgramState();
    return code;
}

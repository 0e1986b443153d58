// Kestrune: waits for Tavendrel to end, starts it again and ends once its window is there.
#include "frmKestrune.h"

#include <QApplication>

namespace {

// Tests shorten the wait before each start; nothing else sets this.
int interval() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KESTRUNE_TEST_INTERVAL", &ok);
    return ok && ms > 0 ? ms : 5000;
}

} // namespace

int main(int argc, char *argv[]) {
    // Kestrune takes no arguments: none reaches Qt either (no -display, no -platform).
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrune"));
    // Kestrune decides itself when it ends: hiding the notice for a message must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    frmKestrune form(interval());
    form.Form_Load();
    return QApplication::exec();
}

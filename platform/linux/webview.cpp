/*
 * Tells whether Qt WebEngine's helper process can run here. A path in QTWEBENGINEPROCESS_PATH goes
 * before Qt's own folder.
 */
#include "platform/webview.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>
#include <unistd.h>

namespace WebView {

QString HelperProgram() {
    const QString chosen = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    return chosen.isEmpty() ? QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                  QStringLiteral("/QtWebEngineProcess")
                            : chosen;
}

bool Available() {
    if (!QFileInfo(HelperProgram()).isExecutable())
        return false;
    // Chromium will not start as root with its sandbox on, so root needs one of these variables to
    // turn it off.
    if (geteuid() != 0)
        return true;
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
               .contains(QLatin1String("--no-sandbox"));
}

} // namespace WebView

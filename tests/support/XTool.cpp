/*
 * Runs the tool in a fresh process for each try and returns what the last try printed, with no
 * sign of failure to the caller.
 */
#include "XTool.h"

#include <QProcess>

namespace {

// Enough for a program that opens and closes windows without pause; each try takes milliseconds.
constexpr int SearchTries = 20;

bool searchesTheTree(const QString &program, const QStringList &args) {
    return program == QLatin1String("xdotool") && args.contains(QLatin1String("search"));
}

} // namespace

QString runXTool(const QString &program, const QStringList &args,
                 const QProcessEnvironment &environment, int timeoutMs) {
    const int tries = searchesTheTree(program, args) ? SearchTries : 1;
    QString printed;
    for (int i = 0; i < tries; ++i) {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(program, args);
        // Also false when the program could not start: the result is then empty, after one try.
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
        }
        printed = QString::fromLocal8Bit(p.readAllStandardOutput());
        // Only this X error leads to another try; a search that merely finds nothing ends here.
        if (!p.readAllStandardError().contains("X Error of failed request"))
            break;
    }
    return printed;
}

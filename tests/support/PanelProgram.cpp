/*
 * Starts the panel program on construction and kills it on destruction. Waiting for the panel
 * polls xdotool for a visible window named exactly "panel" and, when none comes in time, ends the
 * process and starts it again with the same arguments and environment.
 */
#include "PanelProgram.h"
#include "XTool.h"

#include <QTest>

namespace {

// A panel that shows at all shows within this on a loaded machine.
constexpr int ShowMs = 15000;
constexpr int Tries = 4;

} // namespace

PanelProgram::PanelProgram(const QStringList &args, const QProcessEnvironment &env)
    : arguments(args), environment(env) {
    start();
}

PanelProgram::~PanelProgram() {
    stop();
}

bool PanelProgram::started() {
    return process.waitForStarted();
}

bool PanelProgram::shown() {
    // The first round uses the process the constructor started, so 4 tries mean at most 3 restarts
    // and about 4 x 15 s = 60 s of waiting for the window.
    for (int tried = 0; tried < Tries; ++tried) {
        if (tried > 0) {
            stop();
            start();
        }
        if (!started())
            return false;
        if (QTest::qWaitFor([this] { return !panel().isEmpty(); }, ShowMs))
            return true;
    }
    return false;
}

QString PanelProgram::panel() const {
    const QStringList ids =
        tool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral("^panel$")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids.isEmpty() ? QString() : ids.first();
}

void PanelProgram::start() {
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("trayer"), arguments);
}

void PanelProgram::stop() {
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    // The same QProcess may be started again, which it refuses while the old process still runs.
    process.waitForFinished(30000);
}

QString PanelProgram::tool(const QString &program, const QStringList &args) const {
    return runXTool(program, args, environment).trimmed();
}

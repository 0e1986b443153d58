#pragma once
// The real program (build/bin/Tavendrel) on a private X server, in a home of its own, and the
// waits of the end-to-end tests that drive it. Such a test waits for a condition, with a
// deadline that a machine busy building something else still meets, and when the condition
// never comes it says what it saw instead.
#include "XServer.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>

namespace e2e {

using namespace std::chrono_literals;

// Long enough for anything the program does, on a loaded machine.
constexpr std::chrono::milliseconds Deadline = 60s;

// Checks the condition every 50 ms until it holds (true) or the deadline has passed (false).
bool waitUntil(const std::function<bool()> &condition,
               std::chrono::milliseconds deadline = Deadline);
// Checks the condition every 50 ms for the whole period; false as soon as it does not hold.
bool holdsFor(const std::function<bool()> &condition, std::chrono::milliseconds period);
// The message of a wait that failed.
QString saw(const QString &expected, const QString &seen);

} // namespace e2e

// Fails the test unless the condition comes true before the deadline; the message then gives
// what was expected and what `seen` (a QString, worked out at that moment) shows.
#define E2E_WAIT_FOR(condition, expected, seen)                                                    \
    do {                                                                                           \
        if (!e2e::waitUntil([&] { return static_cast<bool>(condition); }))                         \
            QFAIL(qPrintable(e2e::saw(QStringLiteral(expected), (seen))));                         \
    } while (false)

// Fails the test when the condition stops holding before the period is over.
#define E2E_HOLDS_FOR(condition, period, expected, seen)                                           \
    do {                                                                                           \
        if (!e2e::holdsFor([&] { return static_cast<bool>(condition); }, (period)))                \
            QFAIL(qPrintable(e2e::saw(QStringLiteral(expected), (seen))));                         \
    } while (false)

// A home of the program's own on one X server: home, data, configuration and runtime folders.
// Every start in it finds what the starts before it left.
class ProgramHome {
public:
    explicit ProgramHome(const XServer &x);
    const XServer &display() const { return x; }
    QString path() const { return dir.path(); }
    // The program's data folder ("Tavendrel" in the data home).
    QString dataFolder() const;
    QProcessEnvironment environment() const { return env; }

private:
    const XServer &x;
    QTemporaryDir dir;
    QProcessEnvironment env;
};

// One start of the program in a home, with its arguments and more environment; still running
// at the end, it is killed. Its standard error goes to the test's own, or into `errorFile` when
// one is named.
class RunningProgram {
public:
    explicit RunningProgram(const ProgramHome &home,
                            const QStringList &arguments = {QStringLiteral("/nosplash")},
                            const QMap<QString, QString> &environment = {},
                            const QString &errorFile = QString());
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    bool started();
    bool running() const { return process.state() != QProcess::NotRunning; }
    // Waits for the program to end by itself; false when it still runs after the deadline.
    bool ended(std::chrono::milliseconds deadline = e2e::Deadline);
    bool crashed() const { return process.exitStatus() == QProcess::CrashExit; }
    int exitCode() const { return process.exitCode(); }
    // Asks it to end (SIGTERM) and waits; false when it still runs after the deadline.
    bool terminate();
    // Its menus that are open now: its shown windows on the screen (not embedded, as the tray
    // icon is) that stand outside the window manager, have no title and are no tooltip.
    QStringList openMenus() const;

private:
    const XServer &x;
    QProcess process;
};

#include "core/ProgramState.h"

#include "core/InputTime.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// The program ends through releaseProgramState(). When the process is ended from elsewhere
// (Qt leaves through exit() when the display connection is lost), the windows must not be
// torn down by a static destructor against a display that is gone: the object is left alone.
struct Holder {
    std::unique_ptr<ProgramState> the;
    ~Holder() { (void)the.release(); }
};

std::unique_ptr<ProgramState> &instance() {
    static Holder holder;
    return holder.the;
}

// Windows the old state left open (dialogs, the splash window) go with it.
void closeStrayWindows() {
    if (!qApp)
        return;
    // Chosen before any goes: a window takes its own menus and tabs (top-level too) along.
    QList<QPointer<QWidget>> stray;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parent())
            stray.append(w);
    for (const QPointer<QWidget> &w : stray)
        delete w.data();
}

} // namespace

ProgramState::ProgramState() : workspace(std::make_unique<WorkspaceLink>()) {
    platform.installReal();
}

ProgramState::~ProgramState() = default;

ProgramState &state() {
    auto &the = instance();
    if (!the) {
        the = std::make_unique<ProgramState>();
        InputTime::watch();
    }
    return *the;
}

void resetProgramState() {
    releaseProgramState();
    state();
}

void releaseProgramState() {
    auto &the = instance();
    if (the)
        the->MainForm.reset();
    closeStrayWindows();
    the.reset();
}

WorkspaceLink &workspaceLink() {
    return *state().workspace;
}

Shell &shell() {
    return *state().platform.shell;
}
System &systemInfo() {
    return *state().platform.system;
}
Clock &programClock() {
    return *state().platform.clock;
}
Hotkeys &hotkeys() {
    return *state().platform.hotkeys;
}
Sound &sound() {
    return *state().platform.sound;
}

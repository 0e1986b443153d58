#pragma once
// The one program-wide object: every subsystem's shared state, the platform services and
// the workspace window, reached through state(). Each subsystem keeps its part in its own
// header; tests start every case from a fresh object.
#include "containers/ContainerState.h"
#include "core/CoreState.h"
#include "core/Seams.h"
#include "feeds/FeedState.h"
#include "persistence/PersistenceState.h"
#include "persistence/format/SettingsValues.h"
#include "platform/Platform.h"
#include "shortcuts/ShortcutState.h"
#include "workspace/WorkspaceState.h"

#include <QPointer>
#include <memory>

class frmMain;
class frmSplash;

class ProgramState : public CoreState,
                     public SettingsValues,
                     public PersistenceState,
                     public WorkspaceState,
                     public ContainerState,
                     public FeedState,
                     public ShortcutState {
public:
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState &) = delete;
    ProgramState &operator=(const ProgramState &) = delete;

    Platform platform;
    TestSeams seams;
    std::unique_ptr<frmMain> MainForm; // the workspace window, made by its first use
    QPointer<frmSplash> SplashForm;    // while the program starts
};

ProgramState &state();
// Replaces the program-wide object by a fresh one (closing every window of the old one).
void resetProgramState();
// Destroys it at the end of the process.
void releaseProgramState();

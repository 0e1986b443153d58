#pragma once
// The one program-wide object: every subsystem's shared state, the platform services and
// the workspace window, reached through state(). Each subsystem keeps its part in its own
// header; tests start every case from a fresh object.
//
// This header is the one place of core/ that includes the subsystems above it: the object
// holds their states. Nothing else of core/ reaches up; what the core needs of the workspace
// window goes through WorkspaceLink.
#include "containers/ContainerState.h"
#include "core/CoreState.h"
#include "core/Seams.h"
#include "core/WorkspaceLink.h"
#include "detached/DetachedState.h"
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

// The workspace window is destroyed where it is known whole (workspace/frmMain.cpp).
struct DestroyMainForm {
    void operator()(frmMain *form) const;
};

class ProgramState : public CoreState,
                     public SettingsValues,
                     public PersistenceState,
                     public WorkspaceState,
                     public ContainerState,
                     public FeedState,
                     public ShortcutState,
                     public DetachedState {
public:
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState &) = delete;
    ProgramState &operator=(const ProgramState &) = delete;

    Platform platform;
    TestSeams seams;
    std::unique_ptr<WorkspaceLink> workspace; // installed by the workspace window
    std::unique_ptr<frmMain, DestroyMainForm>
        MainForm;                   // the workspace window, made by its first use
    QPointer<frmSplash> SplashForm; // while the program starts
};

ProgramState &state();
// Replaces the program-wide object by a fresh one (closing every window of the old one).
void resetProgramState();
// Destroys it at the end of the process.
void releaseProgramState();

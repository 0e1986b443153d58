#pragma once
// What the core's shared pieces need of the workspace window, which stands above the core: the
// owner of dialogs and message boxes, the hold on its automatic collapse, the top-most band, the
// monitor it stands on, and the bodies of its containers. The workspace installs its own link
// when its window is made (as the platform services are installed); until then this one
// answers: no owner, nothing to hold, no band, no monitor, no body.
#include <QRect>
#include <Qt>
#include <cstdint>

class QWidget;

class WorkspaceLink {
public:
    virtual ~WorkspaceLink() = default;

    // The workspace window: the owner of dialogs, message boxes and effect windows.
    virtual QWidget *window() const { return nullptr; }
    // Holds (false) or releases (true) the automatic collapse while a dialog or box is open.
    virtual void enableAutoCollapse(bool) {}
    // Puts a dialog into the top-most band or out of it, as "[OnTop]" says.
    virtual void setTopMost(QWidget *, bool, int32_t) {}
    // The monitor nearest to the workspace window, whole (not its work area), in twips.
    virtual QRect monitor() const { return {}; }
    // For a control of a container array: the workspace's body of the same container.
    virtual const QWidget *containerBody(const QWidget *) const { return nullptr; }
    // A key pressed in one of the core's small windows, for the workspace's key commands.
    virtual void keyDown(int, Qt::KeyboardModifiers) {}
    // Wheel turns over the window reach its public MouseWheel and MouseHWheel (false: no more).
    virtual void hookWheel(QWidget *, bool) {}
};

// The link in use (ProgramState::workspace).
WorkspaceLink &workspaceLink();

#pragma once
// One hold on the workspace's automatic collapse, owned by a window that keeps it while it is
// shown (the floating toolbars): taken once however often the window is shown again, given
// back once when it goes, and never given back to a workspace other than the one it held.
#include <QObject>
#include <QPointer>

class AutoCollapseHold {
public:
    AutoCollapseHold() = default;
    ~AutoCollapseHold();
    AutoCollapseHold(const AutoCollapseHold &) = delete;
    AutoCollapseHold &operator=(const AutoCollapseHold &) = delete;

    void take();
    void release();
    bool taken() const { return held; }

private:
    // As a plain object: the hold may outlive the workspace window's own part of itself, when the
    // owner is one of its children.
    QPointer<QObject> holder;
    bool held = false;
};

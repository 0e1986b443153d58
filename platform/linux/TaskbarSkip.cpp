/*
 * Looks up a window's taskbar and pager choice by name, creating it when none is found.
 */
#include "platform/linux/TaskbarSkip.h"

#include <QWidget>

namespace {

const char *const TaskbarSkipName = "taskbarSkip";

} // namespace

TaskbarSkip &TaskbarSkip::of(QWidget *w) {
    // Direct children only: a nested widget's own choice must not be taken for this window's.
    if (auto *skip =
            w->findChild<TaskbarSkip *>(QLatin1String(TaskbarSkipName), Qt::FindDirectChildrenOnly))
        return *skip;
    return *new TaskbarSkip(w);
}

TaskbarSkip::TaskbarSkip(QWidget *w)
    : HeldStates(w, TaskbarSkipName,
                 {QByteArrayLiteral("_NET_WM_STATE_SKIP_TASKBAR"),
                  QByteArrayLiteral("_NET_WM_STATE_SKIP_PAGER")},
                 false) {}

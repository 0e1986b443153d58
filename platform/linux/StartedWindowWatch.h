#pragma once
// Shows a started program's first window minimised or maximised: the program cannot be told
// how to show itself, so its first top-level window is looked for among the windows the window
// manager manages (one whose process is the started one or a child of it) for a few seconds,
// and the window manager is asked to iconify or maximise it. It deletes itself when done.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class StartedWindowWatch : public QObject {
public:
    // show: 2 minimised, 3 maximised; any other mode leaves the window as the program shows it.
    static void start(qint64 pid, int show);

private:
    StartedWindowWatch(qint64 pid, int show);
    void look();
    bool fromStartedProcess(qint64 pid) const;

    qint64 started;
    int mode;
    QTimer poll;
    QElapsedTimer watched;
};

#pragma once
// A hand on the real pointer (xdotool on DISPLAY) that plays its moves and presses in a process
// of its own while this program goes on handling events. A drag started by a press runs an
// event loop of its own until the release: pointer moves sent from the test's own thread
// after that press would never be sent.
#include <QPoint>
#include <QProcess>
#include <QStringList>

namespace xpointer {

// Where the pointer is on the screen now.
QPoint pointerNow();

class PointerPath {
public:
    // Starts where the pointer is now.
    PointerPath();
    ~PointerPath();
    PointerPath(const PointerPath &) = delete;
    PointerPath &operator=(const PointerPath &) = delete;

    // In `count` even moves from the last point to `to`, `stepMs` apart.
    PointerPath &moveTo(QPoint to, int count = 1, int stepMs = 30);
    PointerPath &press(int button = 1);
    PointerPath &release(int button = 1);
    PointerPath &pause(int ms);
    // Keys pressed and released one after the other (xdotool's names: "F8", "ctrl+s").
    PointerPath &key(const QString &keys);
    // Plays the path; returns at once.
    void start();
    // Whether the whole path was played (waits up to `deadlineMs` for it).
    bool played(int deadlineMs = 30000);

private:
    QStringList steps;
    QPoint last;
    QProcess player;
};

} // namespace xpointer

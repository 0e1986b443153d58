#pragma once
// The end of the session as the program hears it: the signals that end a process (SIGTERM at
// log-out or shutdown, SIGHUP when its terminal goes, SIGINT for Ctrl+C) and the session
// manager's request to save. Each arrives as one call on the user-interface thread, from its
// event loop, so that the program can save and end in its own time. The first signal of a kind
// no longer ends the process by itself; a second one does, should the program never end.
#include <QObject>
#include <functional>
#include <memory>

class SessionEnd {
public:
    // One in the process at a time, made once the application object exists.
    explicit SessionEnd(std::function<void()> ending);
    ~SessionEnd();
    SessionEnd(const SessionEnd &) = delete;
    SessionEnd &operator=(const SessionEnd &) = delete;

private:
    struct Signals;
    std::function<void()> ending;
    QObject context;
    std::unique_ptr<Signals> watch;
};

#pragma once
// Facts about the running system and the life of the process.
#include <QString>
#include <memory>

struct OsVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int platformId = 0;
    QString servicePack;
};

class System {
public:
    virtual ~System() = default;
    // The running system's version (on Linux the kernel's release).
    virtual OsVersion osVersion() = 0;
    // True when this is the only running instance; the claim holds until the process ends.
    virtual bool claimSingleInstance() = 0;
    // Ends the program: leaves the event loop, or stops the start-up before it runs.
    virtual void endProcess(int code) = 0;
};

System &systemInfo();

// Once the program has let go of all it holds (its event loop left, its files written): ends
// the process at once, the window system's last requests sent, rather than taking the toolkit,
// its plug-ins and the web engine apart piece by piece, which the person would wait for. Where
// that teardown still has work (a clipboard the program owns, for the desktop's clipboard
// keeper to take over) it returns, and the caller ends the usual way.
void endProcessAtOnce(int code);

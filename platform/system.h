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

#pragma once
// A system whose version and instance test the test chooses, and whose end of the process
// is only recorded.
#include "platform/system.h"

class FakeSystem : public System {
public:
    OsVersion osVersion() override { return version; }
    bool claimSingleInstance() override { return firstInstance; }
    void endProcess(int code) override {
        ended = true;
        exitCode = code;
    }

    OsVersion version{6, 1, 0, 2, QString()};
    bool firstInstance = true;
    bool ended = false;
    int exitCode = -1;
};

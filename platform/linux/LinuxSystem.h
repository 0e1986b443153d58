/*
 * Declares the Linux implementation of System, which keeps a lock file object and an ended flag
 * between calls.
 */
#pragma once
#include "platform/system.h"

#include <QLockFile>
#include <memory>

class LinuxSystem : public System {
public:
    OsVersion osVersion() override;
    bool claimSingleInstance() override;
    void endProcess(int code) override;

private:
    std::unique_ptr<QLockFile> lock;
    bool ended = false;
};

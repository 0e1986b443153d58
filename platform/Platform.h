#pragma once
// The platform services in use. The real ones are installed at start; tests replace them
// with the recording fakes of platform/testing.
#include "platform/clock.h"
#include "platform/hotkey.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/system.h"

#include <memory>

struct Platform {
    std::unique_ptr<Shell> shell;
    std::unique_ptr<System> system;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Hotkeys> hotkeys;
    std::unique_ptr<Sound> sound;

    void installReal();
};

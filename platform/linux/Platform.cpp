/*
 * Fills Platform's shell, system, clock, hotkeys and sound with their Linux implementations,
 * created in that order, replacing whatever they held before.
 */
#include "platform/Platform.h"

#include "platform/linux/LinuxClock.h"
#include "platform/linux/LinuxShell.h"
#include "platform/linux/LinuxSound.h"
#include "platform/linux/LinuxSystem.h"
#include "platform/linux/X11Hotkeys.h"

void Platform::installReal() {
    shell = std::make_unique<LinuxShell>();
    system = std::make_unique<LinuxSystem>();
    clock = std::make_unique<LinuxClock>();
    hotkeys = std::make_unique<X11Hotkeys>();
    sound = std::make_unique<LinuxSound>();
}

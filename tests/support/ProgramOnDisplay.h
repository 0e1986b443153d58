#pragma once
// A private X server under a window manager, a home for the program, and the other program
// and the program started from its field in that home, prepared in that order.
#include "support/Desktop.h"
#include "support/RunningProgram.h"
#include "support/XServer.h"

namespace desktop {

struct ProgramOnDisplay {
    explicit ProgramOnDisplay(XServer::WindowManager wm) : x(wm), home(x) {}
    XServer x;
    ProgramHome home;
    StartedFromTheField started;
};

} // namespace desktop

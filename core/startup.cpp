// The start-up's helpers: the command line, the system's version and folders, ending the
// program, and the mouse queue emptied after a dialog. The start-up itself makes and loads the
// workspace (workspace/startup.cpp).
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "platform/folders.h"
#include "platform/mouse.h"

namespace MainModule {

bool NoSplash() {
    return state().CommandLine.contains(QLatin1String("/nosplash"));
}

void EndProgram(int code) {
    state().ProcessEnded = true;
    systemInfo().endProcess(code);
}

int16_t GetWindowsMajorVersion() {
    const OsVersion v = systemInfo().osVersion();
    OsVersionRecord &r = state().OsVersionInfo;
    r = OsVersionRecord{};
    r.dwOSVersionInfoSize = 148;
    r.dwMajorVersion = v.major;
    r.dwMinorVersion = v.minor;
    r.dwBuildNumber = v.build;
    r.dwPlatformId = v.platformId;
    r.szCSDVersion = v.servicePack;
    return static_cast<int16_t>(v.major);
}

QString GetSpecialFolder(int32_t csidl) {
    return Folders::specialFolder(csidl);
}

void FlushMouseMessages() {
    Mouse::dropPendingInput();
}

} // namespace MainModule

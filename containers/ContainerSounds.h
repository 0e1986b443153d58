#pragma once
// The container sounds: files beside the program, played without waiting; a missing file
// plays nothing.
#include "core/ProgramState.h"
#include "platform/folders.h"

#include <QString>

inline void PlayContainerSound(const char *file) {
    sound().play(state().AppPath + Folders::Separator + QLatin1String(file));
}

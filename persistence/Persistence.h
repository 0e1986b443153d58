#pragma once
// Shared pieces of the persistence layers that apply files to the workspace and collect them.
#include "persistence/DataFolderFiles.h"

namespace Persistence {

// The data folder's files, with the hook that the crash tests use to stop the program.
DataFolderFiles dataFolderFiles();

} // namespace Persistence

#pragma once
// Shared pieces of the persistence layers that apply files to the workspace and collect them.
#include "persistence/DataFolderFiles.h"

class SavedFiles;
class frmMain;

namespace Persistence {

// The data folder's files, with the hook that the crash tests use to stop the program.
DataFolderFiles dataFolderFiles();
// What the saves keep from one to the next (made at the first save).
SavedFiles &savedFiles();
// Waits until every snapshot handed to the writer is on disk; false when the last one failed
// (LastSaveError says why).
bool waitForSnapshot();
// Throws the snapshots away with their record of deletions, so that the next start reads the
// last full save; false when some could not be removed.
bool discardSnapshots();
// The workspace is loaded: saves work again, and an edit made while it loaded (its window shows
// before the last steps) has its snapshot written now.
void endLoading(frmMain &workspace);

} // namespace Persistence

#pragma once
// What a start that the shell refused means to the user: the text for each of its results, and
// the error box for a page or document that nothing opened.
#include <QString>

namespace LaunchErrors {

struct LaunchError {
    QString text;
    bool inDialog = true; // in the shortcut's properties dialog, else in an error box
    // The application set up for the target ran and ended with an error: what went wrong is
    // its own to tell, and a box of ours would tell the same failure a second time.
    bool toldByTheApplication = false;
};

// The shell's result, 32 or less, as the user reads it.
LaunchError of(int result, bool Admin);
// The same for a start of `target` (a resolved path or an address): a folder, a web address or
// a document that nothing opens, and a terminal program with no terminal to run in, name what
// the desktop lacks, in an error box, for the shortcut itself is sound. An application that is
// set up for the target's kind but failed is named, with its program where that is missing.
LaunchError of(int result, bool Admin, const QString &target);
// A page or document that the shell did not open (its result 32 or less), told in an error box
// as a shortcut's failed start is; nothing for a start, nor for an application that ran and
// ended with an error.
void reportOpenFailure(int result, const QString &target);

} // namespace LaunchErrors

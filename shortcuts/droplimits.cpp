/*
 * Tells the user that a drop reached the shortcut limit; the drop handlers call it after their
 * loop has added files.
 */
#include "shortcuts/DropLimits.h"

#include "core/msgboxmodule.h"

namespace DropLimits {

void ReportLimit(bool onWorkspace) {
    // The numbers are literal text, so a changed limit must be changed here too.
    msgboxmodule::MsgBoxOnTopNoCollapse(
        onWorkspace ? QStringLiteral("There's a limit of 350 shortcuts in the workspace. Please "
                                     "use containers instead.")
                    : QStringLiteral("There's a limit of 250 shortcuts per container (much less "
                                     "is recommended!)"),
        48, QStringLiteral("Error"));
}

} // namespace DropLimits

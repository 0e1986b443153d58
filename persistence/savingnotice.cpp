// What the user hears of saves that fail: once, when saving stops working (a file that could
// not be read at start, a full disk, a data folder that cannot be written), with the folder
// and the reason, and once more when it works again. A snapshot follows almost every edit, and
// a box at every edit would make the workspace unusable exactly when it matters.
#include "core/ProgramState.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <QDir>
#include <QTimer>

namespace {

// A session whose saving is refused (a file it could not read at start, snapshots it could
// not put in place) refuses every save until it is started again: only a restart tries anew.
void tellFailing(const QString &reason, bool refusedForTheSession) {
    if (state().ExitingProgram)
        return;
    const QString outlook =
        refusedForTheSession
            ? QStringLiteral(" saves nothing more until it is started again: put the cause "
                             "right, then restart it. Until then, what you change is lost "
                             "when it ends.")
            : QStringLiteral(" keeps trying with every change and tells you when saving works "
                             "again. Until then, what you change is lost when it ends.");
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("Your changes to the workspace cannot be saved.\r\n\r\n") + reason +
            QStringLiteral("\r\n\r\nData folder: ") + QDir::toNativeSeparators(state().DataFolder) +
            QStringLiteral("\r\n\r\n") + Version::Title + outlook,
        48, Version::Title);
}

void tellWorking() {
    if (state().ExitingProgram)
        return;
    msgboxmodule::MsgBoxOnTopNoCollapse(
        QStringLiteral("The workspace is saved again; no change is lost."), 64, Version::Title);
}

} // namespace

bool frmMain::NoteSaveOutcome(bool saved, bool temp) {
    ProgramState &s = state();
    // The box waits until the edit that asked for the save is over. A full save that fails
    // says so itself, and has the user's attention at that moment. These come up while the user
    // types on: the next key is no answer to a box they have not read.
    if (saved && s.SavingFailureTold) {
        s.SavingFailureTold = false;
        QTimer::singleShot(0, this, [] {
            const Windowing::UnaskedBox unasked;
            tellWorking();
        });
    } else if (!saved && temp && !s.SavingFailureTold) {
        s.SavingFailureTold = true;
        QTimer::singleShot(0, this,
                           [reason = s.LastSaveError, refused = !s.SavingRefusedBy.isEmpty()] {
                               const Windowing::UnaskedBox unasked;
                               tellFailing(reason, refused);
                           });
    }
    return saved;
}

void frmMain::TellSavingRefused() {
    ProgramState &s = state();
    if (s.SavingRefusedBy.isEmpty() || s.SavingFailureTold)
        return;
    s.SavingFailureTold = true;
    tellFailing(s.SavingRefusedBy, true);
}

// Launching: the one road every start of a shortcut takes (sound, confirmation, the calling
// window's pre-launch step, the shell, the recent menu, the error report), and the starts by
// click, double-click and speed-launch digit.
#include "core/ProgramState.h"
#include "core/Tag.h"
#include "core/msgboxmodule.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/windowing.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/LaunchErrors.h"
#include "shortcuts/LauncherFiles.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFileInfo>

namespace {

// The pre-launch step of whichever window starts the shortcut, found by its name.
void runPreLaunch(frmMain &main, QWidget *TheForm) {
    if (!TheForm || TheForm == &main)
        main.PreLaunch();
    else
        QMetaObject::invokeMethod(TheForm, "PreLaunch", Qt::DirectConnection);
}

// Nothing opened the target after all: the desktop lacks what opens it, and the shortcut is
// sound, so it is told in a box.
std::function<void(int)> reportedLater(const QString &target) {
    return [target](int result) {
        LaunchErrors::reportOpenFailure(result, target);
    };
}

// A start that failed brings back the workspace that its pre-launch step collapsed: the person
// answers the report there, and the keys go back there after it.
void backForTheReport(frmMain &main, QWidget *TheForm) {
    if ((!TheForm || TheForm == &main) && main.Undock(true))
        Windowing::bringForward(&main);
}

} // namespace

void frmMain::LinkClick(QWidget *TheForm, bool Confirm, const QString &FullCaptionIfConfirm,
                        const QString &Parameters, const QString &Path, const QString &StartIn,
                        int16_t RunIn, bool Command, bool Admin, bool IgnoreError) {
    ProgramState &s = state();
    if (TheForm == this && ClickShortcut == -1)
        return; // the press became a drag
    const int16_t reported = s.CurrentShortcut;
    sound().play(s.AppPath + QStringLiteral("/click.wav"));
    if (Confirm && msgboxmodule::MsgBoxOnTopNoCollapse(
                       QStringLiteral("Start ") + FullCaptionIfConfirm + QLatin1Char('?'), 52,
                       QStringLiteral("Launch Confirmation")) != msgboxmodule::Answer::Yes)
        return;
    runPreLaunch(*this, TheForm);
    const QString directory =
        StartIn.isEmpty() ? StartIn : MainModule::ResolveDriveRelative(StartIn);

    int result = 0;
    QString target;
    QString launcherFailure; // a launcher file's own failure, told as it stands
    if (Command) {
        result = shell().execute({Admin ? QStringLiteral("runas") : QStringLiteral("open"),
                                  QStringLiteral("cmd.exe"), QStringLiteral("/c ") + Parameters,
                                  directory, RunIn});
    } else {
        const QString file = MainModule::ResolveDriveRelative(Path);
        target = file;
        if (Folders::isNetworkPath(file) && !QFileInfo::exists(file)) {
            result = ShellCode::FileNotFound; // a missing share is not waited for
        } else if (LauncherFiles::isLauncherFile(file)) {
            const LauncherFiles::Outcome started =
                LauncherFiles::start({file, Parameters, directory, RunIn, Admin, !IgnoreError});
            result = started.result;
            launcherFailure = started.failure;
        } else if (Admin) {
            result = shell().execute({QStringLiteral("runas"), file, Parameters, directory, RunIn});
        } else {
            result = shell().execute({QString(), file, Parameters, directory, RunIn,
                                      IgnoreError ? nullptr : reportedLater(file)});
        }
    }
    if (IgnoreError)
        return;
    AddToRecentShortcuts(s.CurrentShortcut);
    if (result <= 32 || !launcherFailure.isEmpty())
        backForTheReport(*this, TheForm);
    // The shortcut points at a launcher that is there: what failed is the launcher's or the
    // desktop's, and the shortcut's properties would not mend it.
    if (!launcherFailure.isEmpty())
        msgboxmodule::MsgBoxOnTopNoCollapse(launcherFailure, 16, QStringLiteral("Error"));
    else
        ReportLaunchResult(result, Admin, reported, target);
}

void frmMain::ReportLaunchResult(int result, bool Admin, int16_t shortcut, const QString &target) {
    // Above 32 is a start; 0 is the shell's failure without a reason, reported as such.
    if (result > 32)
        return;
    const LaunchErrors::LaunchError error = LaunchErrors::of(result, Admin, target);
    if (error.inDialog)
        EditShortcutProperties(error.text, false, shortcut);
    else
        msgboxmodule::MsgBoxOnTopNoCollapse(error.text, 16, QStringLiteral("Error"));
}

void frmMain::StartShortcut(int16_t index, bool IgnoreTagStart, const QString &ParameterOverride,
                            bool StartAsAdmin) {
    const ShortcutEntry *entry =
        ShortcutParents::liveEntry(ShortcutParents::slotOf(lblShortcut(index)));
    if (!entry)
        return;
    const clsShortcut shortcut = *entry->Obj; // the error report may edit the shortcut
    if (!IgnoreTagStart && shortcut.TagStart) {
        StartAllWithTag(shortcut.Tags);
        return;
    }
    if (tagOf(picShortcut(index)) == QLatin1String("-1"))
        RedrawShortcutIcon(index); // the drive may be back
    state().CurrentShortcut = index;
    // A start that names its shortcut is no press that became a drag, whatever the last press
    // did.
    ClickShortcut = index;
    LinkClick(this, shortcut.Confirm, shortcut.Confirm ? shortcut.FullCaption : QString(),
              ParameterOverride.isEmpty() ? shortcut.Parameters : ParameterOverride, shortcut.Path,
              shortcut.StartIn, shortcut.RunIn, shortcut.Command, StartAsAdmin || shortcut.Admin,
              false);
}

bool frmMain::SpeedLaunchByKey(int16_t KeyCode) {
    const int digit = KeyCode - '0';
    if (digit < 1 || digit > 9)
        return false;
    for (const ShortcutEntry &entry : state().ShortcutSlots) {
        if (entry.Index == -1 || !entry.Obj || entry.Obj->SpeedLaunch != digit)
            continue;
        StartShortcut(entry.Index, false, QString(), false);
        return true;
    }
    return false;
}

void frmMain::lblShortcut_DblClick(int16_t Index) {
    if (state().DblClickToStart)
        StartShortcut(Index, false, QString(), false);
}

void frmMain::picShortcut_DblClick(int16_t Index) {
    StartShortcut(Index, false, QString(), false);
}

// Reminders falling due: the check once a second, the alarm window that fades in at the lower
// right of the screen, and the alarm windows still open when the workspace is saved.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "notes/ReminderTexts.h"
#include "notes/frmShowReminder.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/sound.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QScreen>
#include <cmath>

namespace {

constexpr double FadeStep = 12.8;

// The lower right corner of the primary screen, clear of a taskbar at the bottom.
void placeAlarm(QWidget *alarm) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect();
    Twips::move(alarm, Twips::fromPixels(r.x() + r.width()) - Twips::width(alarm) - 200,
                Twips::fromPixels(r.y() + r.height()) - Twips::height(alarm) - 700);
}

} // namespace

void frmMain::TimerCheckReminders_Timer() {
    const ProgramState &s = state();
    if (!HasReminders || !loaded || s.LoadingWorkspace || s.ExitingProgram)
        return;
    // A dialog or message box holds the reminders as it holds the automatic collapse: what
    // falls due meanwhile fires once it is closed. The suspended collapse holds nothing.
    if (QApplication::activeModalWidget())
        return;
    CheckReminders();
}

void frmMain::CheckReminders() {
    const QDateTime now = programClock().now();
    for (const int16_t n : LiveContainers()) {
        clsContainer *obj = ContainerObj(n);
        const ReminderRecord r = obj->GetReminder();
        if (!r.IsReminder || !Visible(Container(n)))
            continue;
        // Texts that do not read (a damaged or hand-edited file) are passed over and kept as
        // they are, so that the reminders after them still fire.
        const std::optional<QDateTime> due = ReminderTexts::ReadMoment(r.DateStr, r.TimeStr);
        if (!due || !ReminderTexts::IsDue(*due, now))
            continue;
        sound().play(state().AppPath + Folders::Separator + QStringLiteral("alarm.wav"));
        auto *alarm = new frmShowReminder;
        alarm->ShowReminderOf(n);
        if (fadingAlarm) // one fading in still: it is shown whole at once
            fadingAlarm->setWindowOpacity(1.0);
        fadeAlpha = 0;
        fadingAlarm = alarm;
        alarm->setWindowOpacity(0);
        Windowing::showAsNotice(alarm);
        placeAlarm(alarm);
        TimerFadeInReminder.start();
        MainModule::SetTopMost(alarm, true, 3);
        obj->SetReminder(false, QString(), QString(), QString());
        Container(n)->hide();
        return;
    }
}

void frmMain::TimerFadeInReminder_Timer() {
    const double x = fadeAlpha + FadeStep;
    int alpha = 255;
    if (x < 256) {
        fadeAlpha = static_cast<int>(std::nearbyint(x));
        alpha = fadeAlpha;
    } else {
        TimerFadeInReminder.stop();
        fadeAlpha = 0;
    }
    if (fadingAlarm)
        fadingAlarm->setWindowOpacity(alpha / 255.0);
}

bool frmMain::ReminderAlarmOpen(int16_t Index) const {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (const auto *alarm = qobject_cast<frmShowReminder *>(w))
            if (alarm->HoldsContainer(Index))
                return true;
    return false;
}

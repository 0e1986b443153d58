// The workspace's one-second heartbeat and the slide-out check of the collapsed strip.
#include "containers/ContainerState.h"
#include "core/ForceFore.h"
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Twips.h"
#include "platform/clock.h"
#include "platform/windowing.h"
#include "workspace/ScreenEdges.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QLocale>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t TicksBetweenQuietChecks = 172800; // 48 hours of counted ticks

QString clockCaption() {
    const QDateTime now = programClock().now();
    return QLocale::system().toString(now.date(), QLocale::LongFormat) + QStringLiteral(" | ") +
           now.time().toString(QStringLiteral("hh:mm AP"));
}

bool movedFromCollapsedPlace(const frmMain &main) {
    return std::nearbyint(Twips::left(&main)) != main.CollapsedLeft ||
           std::nearbyint(Twips::top(&main)) != main.CollapsedTop;
}

} // namespace

void frmMain::TimerHide_Timer() {
    ProgramState &s = state();
    // The reminders have a timer of their own (TimerCheckReminders): this one stands still
    // while the automatic collapse is suspended, and a reminder must fire all the same.
    if (!isVisible())
        return;
    // A refresh's progress keeps the title strip until the refresh is over.
    if (!TagViewShown() && s.ShowTime && !RefreshingFeeds && !mnuSuspendSlideOut->isChecked())
        lblCaption->setText(clockCaption());
    if (!minimizedNow() && !MainModule::IsCursorOverWindow(this)) {
        if (MainModule::ForegroundFormHwnd() == this || Windowing::comingToFront(this))
            return;
        if (s.AnimatedContainer != -1)
            return;
        // The edge it collapses at is read from its place: decided once that is right.
        if (Windowing::mendPlaceRecord(this))
            return;
        if (s.CollapseEdge != 0 && movedFromCollapsedPlace(*this)) {
            s.CollapseEdge = 0;
            clearMask();
            Windowing::setParked(this, false);
        }
        if (s.CollapseEdge == 0) {
            const int16_t edge = MainModule::ScreenEdgeOfForm(this);
            if (edge != ScreenEdge::None) {
                // Its question comes while the person works in another window.
                const Windowing::UnaskedBox unasked;
                DockMe(edge, true);
            } else if (!TopMostDropped) {
                MainModule::SetTopMost(this, false, 3);
                TopMostDropped = true;
            }
        } else {
            KeepAboveTaskbar();
        }
    }
    if (!s.CheckForUpdatesOnStartup)
        return;
    if (UpdateCheckTicks >= TicksBetweenQuietChecks) {
        UpdateCheckTicks = 0;
        CheckForUpdate(true);
    } else {
        ++UpdateCheckTicks;
    }
}

bool frmMain::minimizedNow() const {
    // The window manager may make another window active before the toolkit hears that it
    // minimised this one: the workspace, no longer in front, is not to collapse then.
    return isMinimized() || Windowing::minimizedByManager(this);
}

void frmMain::TimerShow_Timer() {
    bool stop = true;
    SlideOutArmed = false;
    if (MainModule::IsCursorOverWindow(this)) {
        const QPoint cursor = QCursor::pos();
        bool slidOut = false;
        if (SlideOutPressed) {
            slidOut = Undock(false);
        } else if (std::abs(cursor.x() - CursorPos.x()) <= 3 &&
                   std::abs(cursor.y() - CursorPos.y()) <= 3) {
            slidOut = Undock(false);
        } else {
            CursorPos = cursor;
            stop = false;
        }
        if (slidOut && state().GrabFocus)
            ForceFore::ForceForeground(this);
    }
    if (stop)
        enableTimer(TimerShow, false);
}

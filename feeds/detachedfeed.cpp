// The feed of a detached window: its own reader and view, the refresh image and menu entry,
// the last-update label, and the automatic refresh every 5, 10 or 30 minutes.
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/clsContainer.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/StripHtml.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "platform/clock.h"
#include "workspace/frmMain.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace {

// The headlines of the window's reader, read marks and highlights as in a docked container.
void fillLines(frmContainer &w) {
    UserControl1 *v = w.LstRSS;
    const clsReader &R = *w.DetachedFeed;
    const bool highlight = state().HighlightRSSChecked;
    int16_t i = 0;
    for (const clsHeadLine &h : R.NewsFeed()) {
        QString text = h.HeadLine;
        v->AddHeadLine(MainModule::StripHtml(text), i);
        QString term;
        const HeadlineLabel *line = v->LblHeadline(i);
        // The comparison uses the text the view shows, so it has to come before a search term is
        // appended to the line. It looks for the text anywhere within sOpenedHeadlines, and a
        // headline already read is not highlighted even if a term matches.
        if (line && !v->sOpenedHeadlines.isEmpty() && v->sOpenedHeadlines.contains(line->text())) {
            v->SetRead(i);
        } else if (highlight && MainModule::FindHighlightTerm(h, term)) {
            v->HighlightHeadline(i);
            // The matching term follows the headline in brackets, spelled as it was stored: "Rain
            // ahead" with the search "rain" reads "Rain ahead [rain]".
            v->ChangeHeadLine(h.HeadLine + QLatin1Char(' ') + term, i);
        }
        if (++i == MainModule::MaxFeedLines)
            break;
    }
}

// The view must already be empty, because the message lines are numbered from 0; downloadDone
// clears it first.
void showError(frmContainer &w) {
    UserControl1 *v = w.LstRSS;
    w.lblRSSLastUpdate->setText(QStringLiteral("Loading Failed"));
    w.lblRSSLastUpdate->adjustSize();
    const clsReader &reader = *w.DetachedFeed;
    QStringList lines{reader.TimedOut() ? MainModule::FeedTimedOutLine()
                                        : QStringLiteral("Error opening RSS news feed")};
    // This line appears only when the reader knows more about the failure. A status of 404 gives
    // four lines, with "HTTP status 404 from the server." second; without such an answer there are
    // three.
    if (const QString answer = MainModule::FeedAnswerLine(reader); !answer.isEmpty())
        lines << answer;
    lines << QStringLiteral("Check your internet connection and/or the Proxy Server address")
          << QStringLiteral("Click the Refresh button to try again");
    for (int16_t i = 0; i < lines.size(); ++i)
        v->AddHeadLine(lines[i], i);
    v->ShowLinesAsMessage(255);
}

// Runs when the reader has finished, with or without headlines. LastFeedUpdate changes only on
// success, so after a failure it still holds the time of the last good download.
void downloadDone(frmContainer &w) {
    UserControl1 *v = w.LstRSS;
    v->Clear();
    if (w.DetachedFeed->Count() == 0) {
        showError(w);
    } else {
        fillLines(w);
        v->HideLineUnderline();
        const QString now = MainModule::FeedTimeText(programClock().now());
        w.lblRSSLastUpdate->setText(now);
        w.lblRSSLastUpdate->adjustSize();
        w.LastFeedUpdate = now;
    }
    v->RSS_Resize();
    v->SetScrolls();
}

// Starts the window's refresh; `after` runs once it is over (at once when none starts).
void startRefresh(frmContainer &w, std::function<void()> after) {
    UserControl1 *v = w.LstRSS;
    clsReader *R = w.DetachedFeed.get();
    if (!v || !R) {
        if (after)
            after();
        return;
    }
    // A single line, such as a lone notice, is replaced by the downloading text. A longer list
    // stays readable until downloadDone clears it.
    if (v->iListCount == 1)
        v->ChangeHeadLine(MainModule::DownloadingHeadline, 0);
    // The reader itself tells whether its download runs: the line can be rewritten meanwhile
    // by the pointer over the window or over "R".
    if (R->Downloading()) {
        if (after)
            after();
        return;
    }
    w.lblRSSLastUpdate->setText(MainModule::DownloadingHeadline);
    w.lblRSSLastUpdate->adjustSize();
    // The window may be closed before the reply arrives, so the callback holds a guarded pointer.
    // If the window is destroyed or unloaded, or its reader is gone, the reply is dropped and
    // `after` does not run.
    QPointer<frmContainer> window(&w);
    // The reader is started directly, not through FeedDownloads, so this download neither waits in
    // the docked feeds' queue nor counts towards its limit.
    R->Refresh([window, after = std::move(after)] {
        if (!window || window->isUnloaded() || !window->DetachedFeed)
            return;
        downloadDone(*window);
        if (after)
            after();
    });
}

} // namespace

// Refreshes without a follow-up step, leaving the window's title and refresh controls as they are.
void frmContainer::RefreshFeed() {
    startRefresh(*this, {});
}

// The title reads "Refreshing..." and the refresh controls are away until the download is in.
void frmContainer::lblRSSRefresh_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button != 1 || (DetachedFeed && DetachedFeed->Downloading()))
        return; // the download under way ends what an earlier refresh began
    // The title is saved after the check for a running download; otherwise a second click could
    // save "Refreshing..." and later restore that as the window's name.
    const QString title = lblName->text();
    lblName->setText(QStringLiteral("Refreshing..."));
    lblSetUpdateTime->hide();
    lblRSSRefresh->hide();
    QPointer<frmContainer> window(this);
    // The controls come back after a failed download too, and at once if the window has no reader
    // or view, because startRefresh then calls this directly.
    startRefresh(*this, [window, title] {
        if (!window)
            return;
        window->lblRSSRefresh->show();
        window->lblName->setText(title);
        window->lblSetUpdateTime->show();
    });
}

void frmContainer::mnuRefreshNewsFeed_Click() {
    lblRSSRefresh_MouseUp(1, 0, 0, 0);
}

void frmContainer::lblRSSLastUpdate_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    // Moving over the label brings back the time of the last good download, even over "Loading
    // Failed" or the downloading text. Before the first success there is no time, and the text
    // stays.
    if (!LastFeedUpdate.isEmpty()) {
        lblRSSLastUpdate->setText(LastFeedUpdate);
        lblRSSLastUpdate->adjustSize();
    }
}

// ---- Automatic refresh ----

void frmContainer::ClearAutoRefreshChecks() {
    mnu10->setChecked(false);
    mnu30->setChecked(false);
    mnu5->setChecked(false);
}

// The interval is kept in the container object as well, with 0 for no automatic refresh. Without
// such an object, only the window knows it.
void frmContainer::StoreAutoRefresh(int16_t minutes) {
    if (clsContainer *c = containerObject())
        c->AutoRefresh = minutes;
}

// The count restarts at zero, so the first automatic refresh comes a full interval after the
// choice. The bold label is more than decoration: TimerRefreshRSS_Timer reads it as the sign that
// automatic refresh is on.
void frmContainer::SetAutoRefreshInterval(int16_t minutes) {
    ClearAutoRefreshChecks();
    AutoRefreshMinutes = minutes;
    StoreAutoRefresh(minutes);
    MinutesSinceRefresh = 0;
    setFontBold(lblSetUpdateTime, true);
    lblSetUpdateTime->adjustSize();
    TimerRefreshRSS.start();
}

void frmContainer::mnu30_Click() {
    SetAutoRefreshInterval(30);
    // The tick has to follow SetAutoRefreshInterval, which clears all three.
    mnu30->setChecked(true);
}

void frmContainer::mnu10_Click() {
    SetAutoRefreshInterval(10);
    mnu10->setChecked(true);
}

void frmContainer::mnu5_Click() {
    SetAutoRefreshInterval(5);
    mnu5->setChecked(true);
}

// AutoRefreshMinutes keeps its old value here; the stopped timer and the plain label are what mark
// the refresh as off.
void frmContainer::mnuCancel_Click() {
    setFontBold(lblSetUpdateTime, false);
    lblSetUpdateTime->adjustSize();
    TimerRefreshRSS.stop();
    ClearAutoRefreshChecks();
    StoreAutoRefresh(0);
}

// The left button opens the interval menu, and any other button cancels automatic refresh straight
// away.
void frmContainer::lblSetUpdateTime_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
    Q_UNUSED(Shift);
    Q_UNUSED(X);
    Q_UNUSED(Y);
    if (Button == 1)
        mnuRefreshRSS->popup(QCursor::pos());
    else
        mnuCancel_Click();
}

// Accepts 5, 10 or 30 and goes through the matching menu handler, so ticks, stored value and timer
// agree. Any other number, 0 included, just leaves the label plain.
void frmContainer::SetAutoRefresh(int16_t minutes) {
    setFontBold(lblSetUpdateTime, true);
    switch (minutes) {
    case 10:
        mnu10_Click();
        break;
    case 30:
        mnu30_Click();
        break;
    case 5:
        mnu5->setChecked(true);
        mnu5_Click();
        break;
    default:
        setFontBold(lblSetUpdateTime, false);
        break;
    }
    lblSetUpdateTime->adjustSize();
}

void frmContainer::TimerRefreshRSS_Timer() {
    if (AutoRefreshMinutes == 0 || !FontBold(lblSetUpdateTime))
        return;
    ++MinutesSinceRefresh;
    // Each tick counts as one minute: at an interval of 5, four ticks only count and the fifth
    // refreshes. If a download is still running then, the refresh call returns at once and the
    // next attempt comes a full interval later.
    if (MinutesSinceRefresh >= AutoRefreshMinutes) {
        MinutesSinceRefresh = 0;
        lblRSSRefresh_MouseUp(1, 0, 0, 0);
    }
}

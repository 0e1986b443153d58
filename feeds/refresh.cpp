// The refresh commands: Refresh All (F11, also at the end of loading), Refresh of the selected
// feed containers, and Go to URL. A refresh starts every download and returns; the progress
// stands in the title strip while the downloads run, and what ends a command (the caption,
// RefreshingFeeds, and with it the clock) comes when its last download is in, however each one
// ended.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "detached/frmContainer.h"
#include "feeds/FeedContainers.h"
#include "feeds/FeedPage.h"
#include "feeds/clsReader.h"
#include "workspace/frmMain.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The clock, the caption and the flag come back once no refresh is under way any more.
void endRefresh() {
    ProgramState &s = state();
    if (--s.RefreshesUnderWay > 0 || !s.MainForm || s.ExitingProgram)
        return;
    if (!s.LoadingWorkspace)
        s.MainForm->ResetCaption();
    s.MainForm->RefreshingFeeds = false;
}

// Starts a command of `downloads` downloads. The function it gives is called once as each
// download ends and once more when the command has started them all; the last call ends the
// command, so no early answer can end it.
std::function<void()> beginRefresh(frmMain &main, int downloads) {
    ProgramState &s = state();
    ++s.RefreshesUnderWay;
    // The clock stays out of the title strip while RefreshingFeeds holds; its setting is the
    // user's and may change meanwhile.
    main.RefreshingFeeds = true;
    auto left = std::make_shared<int>(downloads + 1);
    return [left] {
        if (--*left == 0)
            endRefresh();
    };
}

// A command's downloads under way, each with the way it shows its progress. The title strip
// shows the one started last; when that one ends before the others (a feed container removed
// while it downloads), the latest one still under way takes its place.
class ProgressUnderWay {
public:
    void started(int n, std::function<void()> show) {
        steps.emplace_back(n, std::move(show));
        showLast();
    }
    void ended(int n) {
        const auto it = std::find_if(steps.begin(), steps.end(),
                                     [n](const auto &step) { return step.first == n; });
        if (it == steps.end())
            return; // never started
        const bool shown = std::next(it) == steps.end();
        steps.erase(it);
        if (shown)
            showLast();
    }

private:
    void showLast() const {
        if (!steps.empty() && state().RefreshesUnderWay > 0)
            steps.back().second();
    }
    std::vector<std::pair<int, std::function<void()>>> steps;
};

// Refreshes feed r in container c as step n of a command: its progress shows as its download
// starts, and the step counts as done when it ends.
void refreshStep(int16_t r, int16_t c, int n, const std::shared_ptr<ProgressUnderWay> &underWay,
                 const std::function<void()> &oneDone, std::function<void()> showProgress) {
    MainModule::RefreshRSSFeed(
        r, c,
        [underWay, oneDone, n] {
            underWay->ended(n);
            oneDone();
        },
        [underWay, n, show = std::move(showProgress)] { underWay->started(n, show); });
}

} // namespace

void frmMain::ShowProgressInCaption(const QString &caption, int n, int total) {
    const QString text = caption + QStringLiteral(" [") + QString::number(n) + QLatin1Char('/') +
                         QString::number(total) + QLatin1Char(']');
    if (state().LoadingWorkspace)
        ShowSplashStatus(QStringLiteral("Loading ") + text);
    else
        lblCaption->setText(text);
}

void frmMain::mnuRSSRefreshAll_Click() {
    ProgramState &s = state();
    std::vector<int16_t> docked;
    for (const int16_t n : LiveContainers()) {
        const clsContainer *obj = ContainerObj(n);
        if ((s.LoadingWorkspace || Visible(Container(n))) && obj->RSS && !obj->Detached)
            docked.push_back(n);
    }
    std::vector<QPointer<frmContainer>> detached;
    for (frmContainer *w : frmContainer::loadedWindows())
        if (const clsContainer *obj = w->containerObject(); obj && obj->Detached && obj->RSS)
            detached.emplace_back(w);
    const int total = static_cast<int>(docked.size() + detached.size());
    const std::function<void()> oneDone = beginRefresh(*this, total);
    if (!s.LoadingWorkspace)
        UnselectContainers();
    const auto underWay = std::make_shared<ProgressUnderWay>();
    int n = 0;
    for (const int16_t c : docked) {
        if (!LiveContainer(c)) { // gone while window messages ran
            oneDone();
            continue;
        }
        s.CurrentContainer = c;
        ++n;
        const QString title = ContainerLabel(c)->text();
        ShowProgressInCaption(title, n, total);
        QCoreApplication::processEvents();
        refreshStep(ContainerObj(c)->RSSListIndex, c, n, underWay, oneDone,
                    [this, title, n, total] { ShowProgressInCaption(title, n, total); });
    }
    // A detached window's refresh runs on its own: it counts as done once started.
    for (const QPointer<frmContainer> &w : detached) {
        if (w && !w->isUnloaded() && LiveContainer(w->G_GroupIndex)) {
            ++n;
            if (const QLabel *title = ContainerLabel(w->G_GroupIndex))
                ShowProgressInCaption(title->text(), n, total);
            w->RefreshFeed();
        }
        oneDone();
    }
    oneDone();
}

void frmMain::mnuRSSRefreshSelected_Click() {
    ProgramState &s = state();
    if (lblCaption->text().contains(QLatin1String("Loading")))
        return; // a single refresh is under way
    SelectContainer(s.CurrentContainer);
    std::vector<int16_t> chosen;
    for (const int16_t n : LiveContainers())
        if (Visible(Container(n)) && FontBold(ContainerLabel(n)) && ContainerObj(n)->RSS)
            chosen.push_back(n);
    const int k = static_cast<int>(chosen.size());
    const std::function<void()> oneDone = beginRefresh(*this, k);
    if (k > 0)
        UnselectContainers();
    const auto underWay = std::make_shared<ProgressUnderWay>();
    int j = 0;
    for (const int16_t c : chosen) {
        ++j;
        const QString title = ContainerLabel(c)->text();
        const QString caption = k == 1
                                    ? QStringLiteral("Loading ") + title + QStringLiteral("...")
                                    : title + QStringLiteral(" [") + QString::number(j) +
                                          QLatin1Char('/') + QString::number(k) + QLatin1Char(']');
        lblCaption->setText(caption);
        s.CurrentContainer = c;
        refreshStep(ContainerObj(c)->RSSListIndex, c, j, underWay, oneDone,
                    [this, caption] { lblCaption->setText(caption); });
    }
    oneDone();
}

// Only a web address is opened, in the browser; another one is not handed on, and the user is
// told why nothing opens.
void frmMain::mnuRSSOpenWebsite_Click() {
    const clsContainer *obj = ContainerObj(state().CurrentContainer);
    const clsReader *reader = obj && obj->RSS ? MainModule::Reader(obj->RSSListIndex) : nullptr;
    if (!reader)
        return;
    if (!FeedLinks::IsWebPage(reader->FeedURL)) {
        msgboxmodule::MsgBoxOnTopNoCollapse(
            QStringLiteral("This feed's address is not a web address."), 64,
            QStringLiteral("Tavendrel"));
        return;
    }
    PreLaunch();
    FeedLinks::OpenInBrowser(reader->FeedURL);
}

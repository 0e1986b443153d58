#pragma once
// Feed containers: a container whose body shows the headlines of one feed in a feed view,
// with a last-update label under it. Feed r has its reader Readers(r), its view LstRSS(r) and
// its label lblRSSLastUpdate(r); its container's RSSListIndex is r. Downloads never hold the
// workspace: each runs on its own and fills its container when its reply is in, when that
// container, its view and its reader are all still there.
#include "feeds/clsHeadLine.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

class clsReader;
class frmMain;

namespace MainModule {

// The headline a feed view shows while its feed downloads.
inline const QString DownloadingHeadline = QStringLiteral("Downloading...");

// A feed view, docked or detached, lists at most this many headlines.
constexpr int MaxFeedLines = 31;

// The workspace's headline tip panel, hidden.
void CreateFeedTipPanel(frmMain &main);

// Reader r, or nullptr when there is none.
clsReader *Reader(int r);

// Makes the reader, the container and its feed view for the trimmed address (trimmed in
// place); downloads unless the workspace is loading or the library imports. False when the
// address is refused ("Invalid URL: ") or no container can be made.
bool AddRSSContainer(QString &url);
// Downloads feed r again and refills container c. `finished` runs once the refresh is over
// (at once when the feed is already downloading); `started` when its download begins.
void RefreshRSSFeed(int16_t r, int16_t c, std::function<void()> finished = {},
                    std::function<void()> started = {});
// After a download with headlines: last update, title, icon, at most 31 lines, read marks and
// highlights.
void FillRSSContainer(int16_t c);
// The error lines of feed r, in red; the first one says so when its server did not answer in
// time, and the second what the server answered, where it answered.
void ShowRSSError(int16_t r);
// The first error line of a feed whose server did not answer within the feeds' time limit.
QString FeedTimedOutLine();
// The line that says what the server answered when the reader's last download brought no
// headlines: its status, or an answer that is no feed or holds none; "" when it did not answer.
QString FeedAnswerLine(const clsReader &reader);
// The first recent search term found in the headline or its description, as "[term]".
bool FindHighlightTerm(const clsHeadLine &h, QString &term);
// The container's shrink icon: the one it has, else its site's icon once downloaded, else the
// program's feed icon. `address` is replaced by the icon's path when it is known at once.
void SetRSSShrinkIcon(QString &address, int16_t slot);

// The local date and time in the system's short form with a four-digit year, and back.
QString FeedTimeText(const QDateTime &when);
QDateTime FeedTimeOfText(const QString &text);

} // namespace MainModule

namespace FeedDownloads {
// Runs reader r's Refresh in its turn: a few run at once, the others wait.
void Start(int16_t r, std::function<void()> started, std::function<void()> done);
// Whether feed r downloads or waits for its turn.
bool Pending(int16_t r);
// Ends feed r's download at once, whether it waits for its turn or runs: its `done` runs from
// the event loop as after a failed download, and its `started` never runs.
void Stop(int16_t r);
} // namespace FeedDownloads

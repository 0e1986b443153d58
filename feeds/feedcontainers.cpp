// Feed containers: making them from an address, downloading and refilling them, their error
// lines and the highlight terms.
#include "feeds/FeedContainers.h"

#include "containers/ContainerColors.h"
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "feeds/StripHtml.h"
#include "feeds/clsReader.h"
#include "platform/clock.h"
#include "workspace/frmMain.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The parts of feed r in container c, when the program still runs and every one of them is
// still there; a reply that finds any of them gone is dropped.
struct FeedParts {
    frmMain *main = nullptr;
    clsContainer *obj = nullptr;
    clsReader *reader = nullptr;
    UserControl1 *view = nullptr;
    QLabel *label = nullptr;
    explicit operator bool() const { return main && obj && reader && view && label; }
};

FeedParts feedParts(int16_t r, int16_t c) {
    ProgramState &s = state();
    FeedParts p;
    if (s.ExitingProgram || !s.MainForm || !LiveContainer(c))
        return p;
    clsContainer *obj = ContainerObj(c);
    if (!obj->RSS || obj->RSSListIndex != r)
        return p;
    p.main = s.MainForm.get();
    p.obj = obj;
    p.reader = MainModule::Reader(r);
    p.view = p.main->LstRSS(r);
    p.label = p.main->lblRSSLastUpdate(r);
    return p;
}

// A reply for a container that is gone leaves its reader empty.
void dropReply(int16_t r) {
    if (clsReader *reader = MainModule::Reader(r))
        reader->Clear();
}

// Whether the text occurs in the record, the way the string search of the forms finds it:
// anything occurs in a record that is not empty, nothing in an empty one.
bool occursIn(const QString &record, const QString &text) {
    return !record.isEmpty() && record.contains(text);
}

// A URL names its scheme (two characters or more) before its first colon.
bool passesUrlTest(const QString &url) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
    return scheme.match(url).hasMatch();
}

bool namesDirectory(const QString &url) {
    return url.endsWith(QLatin1Char('/')) || url.endsWith(QLatin1Char('\\'));
}

// The system's short date and time, with the year in full so that it reads back.
QString feedTimeFormat() {
    QString format = QLocale::system().dateTimeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

void setBusy(frmMain &main, int16_t c, bool busy) {
    if (QWidget *box = main.Container(c)) {
        if (busy)
            box->setCursor(Qt::BusyCursor);
        else
            box->unsetCursor();
    }
}

// Where the view and its label go: into the container's body.
void placeFeedControls(frmMain &main, int16_t c, UserControl1 *view, QLabel *label) {
    const ProgramState &s = state();
    Surface *body = main.ContainerFrame(c);
    view->setParent(body);
    view->setGroupIndex(c);
    view->setFontName(s.WorkspaceFontName);
    view->show();
    view->setFocus();
    view->setFontSize(9);
    label->setParent(body);
    label->setText(QStringLiteral("Last Update"));
    label->show();
    label->raise();
}

// A download under way shows on its container as a refresh does, the first one included: the
// busy pointer over it and "Downloading..." in its label.
void markDownloading(frmMain &main, int16_t c, QLabel *label) {
    setBusy(main, c, true);
    label->setText(MainModule::DownloadingHeadline);
}

// After the first download of a new feed container; the label is back at "Last Update" when
// it failed.
void firstDownloadDone(int16_t r, int16_t c) {
    const ProgramState &s = state();
    if (s.ExitingProgram || !s.MainForm)
        return;
    setBusy(*s.MainForm, c, false);
    const FeedParts p = feedParts(r, c);
    if (!p) {
        dropReply(r);
        return;
    }
    if (p.reader->Count() < 1) {
        p.label->setText(QStringLiteral("Last Update"));
        MainModule::ShowRSSError(r);
    } else {
        MainModule::FillRSSContainer(c);
    }
}

void refreshDone(int16_t r, int16_t c, const std::function<void()> &finished) {
    const ProgramState &s = state();
    if (s.ExitingProgram || !s.MainForm) // the program is closing: nothing is left to finish
        return;
    frmMain &main = *s.MainForm;
    setBusy(main, c, false);
    const FeedParts p = feedParts(r, c);
    if (!p) {
        dropReply(r);
    } else {
        p.view->Clear();
        if (p.reader->Count() < 1) {
            p.label->setText(QStringLiteral("Loading Failed"));
            MainModule::ShowRSSError(r);
        } else {
            p.view->HideLineUnderline();
            MainModule::FillRSSContainer(c);
        }
    }
    if (finished)
        finished();
}

} // namespace

namespace MainModule {

clsReader *Reader(int r) {
    const auto &readers = state().Readers;
    if (r < 0 || static_cast<size_t>(r) >= readers.size())
        return nullptr;
    return readers[static_cast<size_t>(r)].get();
}

bool AddRSSContainer(QString &url) {
    ProgramState &s = state();
    frmMain &main = MainForm();
    url = TrimBlanks(url);
    if (!passesUrlTest(url) || namesDirectory(url)) {
        msgboxmodule::MsgBoxOnTop(QStringLiteral("Invalid URL: ") + url, 48,
                                  QStringLiteral("Tavendrel"));
        return false;
    }
    const int16_t r = s.ReaderCount;
    if (s.Readers.size() < static_cast<size_t>(r) + 1)
        s.Readers.resize(static_cast<size_t>(r) + 1);
    s.Readers[static_cast<size_t>(r)] = std::make_unique<clsReader>();
    s.Readers[static_cast<size_t>(r)]->FeedURL = url;
    if (!main.NewGroup(false))
        return false;
    const auto c = static_cast<int16_t>(s.ContainerCount - 1);
    clsContainer &obj = *ContainerObj(c);
    main.shapeTags(c)->setBorderStyle(Shape::SolidBorder);
    main.shapeTags(c)->setShapeKind(Shape::Rectangle);
    obj.RSS = true;
    obj.CopyPath = url;
    UserControl1 *view = main.LstRSS.load(r);
    QLabel *label = main.lblRSSLastUpdate.load(r);
    if (!view || !label)
        return false;
    placeFeedControls(main, c, view, label);
    obj.RSSListIndex = r;
    if (!s.LoadingWorkspace) {
        if (!s.ImportingFromLibrary) {
            ApplyContainerColors(c, s.ContainerForColor, s.ContainerLabelColor,
                                 s.ContainerTextBackColor, s.ContainerTextForColor);
            s.CurrentContainer = c;
            main.SetObjectRelativeSize(c);
            main.DoRoundGradResizeSym(c, true);
        }
        view->setArticleTooltip(s.RSSArticleTooltip);
        view->setBuiltInViewer(s.RSSBuiltInViewer);
    }
    Twips::move(view, 40, 60);
    QCoreApplication::processEvents();
    if (s.LoadingWorkspace || s.ImportingFromLibrary) {
        view->AddHeadLine(QStringLiteral("Download headlines [F5]"), 0);
        if (!s.LoadingWorkspace)
            view->RSS_Resize();
        view->SetScrolls();
    } else {
        markDownloading(main, c, label);
        FeedDownloads::Start(r, {}, [r, c] { firstDownloadDone(r, c); });
    }
    s.ReaderCount = static_cast<int16_t>(r + 1);
    return true;
}

void RefreshRSSFeed(int16_t r, int16_t c, std::function<void()> finished,
                    std::function<void()> started) {
    frmMain &main = MainForm();
    clsReader *reader = Reader(r);
    QLabel *label = main.lblRSSLastUpdate(r);
    UserControl1 *view = main.LstRSS(r);
    // A feed already downloading is left to the download under way.
    if (!reader || !label || !view || label->text() == MainModule::DownloadingHeadline ||
        FeedDownloads::Pending(r)) {
        if (finished)
            finished();
        return;
    }
    // The busy pointer and the label mark the download: a selection would be the user's, and
    // every command on the selected containers would take the feed with it. The reader keeps
    // the headlines on screen until the new ones are in.
    markDownloading(main, c, label);
    FeedDownloads::Start(r, std::move(started),
                         [r, c, finished = std::move(finished)] { refreshDone(r, c, finished); });
}

void FillRSSContainer(int16_t c) {
    frmMain &main = MainForm();
    const clsContainer *obj = ContainerObj(c);
    if (!obj)
        return;
    const int16_t r = obj->RSSListIndex;
    clsReader *reader = Reader(r);
    UserControl1 *v = main.LstRSS(r);
    if (!reader || !v)
        return;
    const QString now = FeedTimeText(programClock().now());
    reader->LastUpdate = now;
    if (QLabel *label = main.lblRSSLastUpdate(r))
        label->setText(now);
    if (QLabel *title = main.ContainerLabel(c);
        title && title->text() == QLatin1String("Container"))
        title->setText(reader->ChannelTitle());
    QString address = reader->FeedURL;
    SetRSSShrinkIcon(address, c);
    v->setFeedReaderIndex(r);
    const bool highlight = state().HighlightRSSChecked;
    int16_t i = 0;
    for (const clsHeadLine &h : reader->NewsFeed()) {
        QString text = h.HeadLine;
        v->AddHeadLine(StripHtml(text), i);
        QString term;
        if (const HeadlineLabel *line = v->LblHeadline(i);
            line && occursIn(v->sOpenedHeadlines, line->text())) {
            v->SetRead(i);
        } else if (highlight && FindHighlightTerm(h, term)) {
            v->HighlightHeadline(i);
            v->ChangeHeadLine(h.HeadLine + QLatin1Char(' ') + term, i);
        }
        if (++i == MainModule::MaxFeedLines)
            break;
    }
    v->RSS_Resize();
    v->SetScrolls();
}

QString FeedTimedOutLine() {
    const int limit = state().FeedTimeoutMs;
    return QStringLiteral("The RSS news feed timed out: its server did not answer within ") +
           QString::number(limit / 1000.0) +
           (limit == 1000 ? QStringLiteral(" second.") : QStringLiteral(" seconds."));
}

QString FeedAnswerLine(const clsReader &reader) {
    switch (reader.LastFailure()) {
    case clsReader::Failure::Status:
        return QStringLiteral("HTTP status ") + QString::number(reader.LastStatus()) +
               QStringLiteral(" from the server.");
    case clsReader::Failure::NotAFeed:
        return QStringLiteral("The server's answer is not a feed.");
    case clsReader::Failure::NoHeadlines:
        return QStringLiteral("The feed holds no headlines.");
    default:
        return QString();
    }
}

void ShowRSSError(int16_t r) {
    UserControl1 *v = MainForm().LstRSS(r);
    if (!v)
        return;
    const clsReader *reader = Reader(r);
    QStringList lines{reader && reader->TimedOut() ? FeedTimedOutLine()
                                                   : QStringLiteral("Error opening RSS news feed")};
    if (const QString answer = reader ? FeedAnswerLine(*reader) : QString(); !answer.isEmpty())
        lines << answer;
    lines << QStringLiteral("Check your internet connection, firewall settings and/or the Proxy "
                            "Server address.")
          << QStringLiteral("The feed might be temporarily offline or the current headlines "
                            "can't be loaded correctly.")
          << QStringLiteral("Click the Refresh button to try again.");
    for (int16_t i = 0; i < lines.size(); ++i)
        v->AddHeadLine(lines[i], i);
    v->RSS_Resize();
    v->ShowLinesAsMessage(255);
    v->SetScrolls();
}

bool FindHighlightTerm(const clsHeadLine &h, QString &term) {
    const QString headline = h.HeadLine.toLower();
    const QString description = h.Description.toLower();
    for (const std::optional<QString> &item : state().RecentSearches.Items) {
        if (!item)
            continue;
        const QString caption = item->toLower();
        if (occursIn(headline, caption) || occursIn(description, caption)) {
            term = QLatin1Char('[') + *item + QLatin1Char(']');
            return true;
        }
    }
    return false;
}

QString FeedTimeText(const QDateTime &when) {
    return QLocale::system().toString(when, feedTimeFormat());
}

QDateTime FeedTimeOfText(const QString &text) {
    return QLocale::system().toDateTime(text, feedTimeFormat());
}

} // namespace MainModule

QStringList frmMain::FeedHeadlines(int16_t RSSListIndex) {
    const ProgramState &s = state();
    QStringList headlines;
    if (RSSListIndex < 0 || static_cast<size_t>(RSSListIndex) >= s.Readers.size() ||
        !s.Readers[static_cast<size_t>(RSSListIndex)])
        return headlines;
    for (const clsHeadLine &item : s.Readers[static_cast<size_t>(RSSListIndex)]->NewsFeed())
        headlines << item.HeadLine;
    return headlines;
}

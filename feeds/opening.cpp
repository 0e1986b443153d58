// Opening a feed view's items, in the built-in viewer or on their web site, the read marks,
// and the headline menu's Create Note and Open on Website.
#include "core/MainModule.h"
#include "core/ProgramState.h"
#include "core/msgboxmodule.h"
#include "detached/frmContainer.h"
#include "feeds/FeedPage.h"
#include "feeds/StripHtml.h"
#include "feeds/UserControl1.h"
#include "feeds/clsReader.h"
#include "platform/http.h"
#include "platform/shell.h"
#include "shortcuts/LaunchErrors.h"
#include "workspace/frmMain.h"

#include <QPlainTextEdit>

namespace {

// The record of read headlines is emptied once it has grown this long.
constexpr qsizetype ReadRecordLimit = 35000;

} // namespace

namespace FeedLinks {

bool IsWebPage(const QString &link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    return url.isValid() && Http::isWebAddress(url) && !url.host().isEmpty();
}

// Only a web address reaches the browser: a feed's "file:", "javascript:" or program path
// would otherwise be handed to the desktop to open or run. A link that nothing opens is told.
bool OpenInBrowser(const QString &link) {
    const int result =
        IsWebPage(link)
            ? shell().execute(ShellRequest{QString(), link.trimmed(), QString(), QString(), 1})
            : ShellCode::NoAssociation;
    LaunchErrors::reportOpenFailure(result, link.trimmed());
    return result > 32;
}

namespace {

// A web address goes to the browser; for anything else the user reads why nothing opens.
bool OpenOrTell(const QString &link, const QString &whyNot) {
    if (IsWebPage(link))
        return OpenInBrowser(link);
    msgboxmodule::MsgBoxOnTopNoCollapse(whyNot, 64, QStringLiteral("Tavendrel"));
    return false;
}

} // namespace

bool OpenHeadlineLink(const QString &link) {
    return OpenOrTell(link, QStringLiteral("This headline has no web page."));
}

bool OpenPageLink(const QString &link) {
    return OpenOrTell(link, QStringLiteral("This link is not a web address (http or https), and "
                                           "only web addresses are opened from a feed page.") +
                                QStringLiteral("\r\n\r\n") + link.trimmed());
}

} // namespace FeedLinks

void UserControl1::SetRead(int16_t Index) {
    if (HeadlineLabel *l = line(Index)) {
        QFont f = l->font();
        f.setStrikeOut(true);
        l->setFont(f);
    }
}

void UserControl1::AddToOpenedHeadlines(int16_t Index) {
    const HeadlineLabel *l = line(Index);
    if (!l)
        return;
    if (sOpenedHeadlines.size() >= ReadRecordLimit) {
        sOpenedHeadlines.clear();
        return;
    }
    if (!sOpenedHeadlines.contains(l->text()))
        sOpenedHeadlines += l->text();
}

void UserControl1::lblSetAllAsRead_Click() {
    const clsReader *reader = Reader();
    if (!reader || reader->Count() < 1)
        return;
    for (int i = lineCount() - 1; i >= 0; --i) {
        SetRead(static_cast<int16_t>(i));
        AddToOpenedHeadlines(static_cast<int16_t>(i));
    }
}

void UserControl1::OpenFeed(int16_t Index, bool Website) {
    frmContainer *w = DetachedHost();
    if (!w && !HasHeadlines())
        return;
    SetRead(Index);
    AddToOpenedHeadlines(Index);
    const clsReader *reader = Reader();
    if (!reader || Index < 0 || Index >= reader->Count())
        return;
    const clsHeadLine item = reader->NewsFeed()[static_cast<size_t>(Index)];
    if (w)
        w->PreLaunch();
    else if (frmMain *main = state().MainForm.get())
        main->PreLaunch();
    OpenHeadline(item, !(!Website && builtInViewer));
}

void UserControl1::OpenHeadline(const clsHeadLine &headline, bool OnSite) {
    if (OnSite) {
        FeedLinks::OpenHeadlineLink(headline.ArticleLink);
        return;
    }
    if (frmMain *main = state().MainForm.get())
        main->ShowRSSViewer(headline, true);
}

void UserControl1::CreateNoteFromHeadline(const QString &description) {
    QString text = description;
    const QString body = MainModule::StripHtml(text);
    if (body.trimmed().isEmpty()) {
        msgboxmodule::MsgBoxOnTopNoCollapse(QStringLiteral("The feed description is empty"), 64,
                                            QStringLiteral("Tavendrel"));
        return;
    }
    frmMain *main = state().MainForm.get();
    const HeadlineLabel *l = line(iUnderlinedLabel);
    const clsReader *reader = Reader();
    if (!main || !l || !reader || iUnderlinedLabel >= reader->Count())
        return;
    const QString link = reader->NewsFeed()[static_cast<size_t>(iUnderlinedLabel)].ArticleLink;
    main->PasteTextFromClipboard(body, l->text());
    if (QPlainTextEdit *note =
            main->ContainerNote(static_cast<int16_t>(state().ContainerCount - 1)))
        note->setPlainText(note->toPlainText() + QStringLiteral("\r\n\r\nLink: ") + link);
    main->ShrinkBackContainer(true);
    main->SaveContainers(true); // the new note outlives a crash from now on
}

void UserControl1::mnuCreateNote_Click() {
    const clsReader *reader = Reader();
    if (!reader || iUnderlinedLabel < 0 || iUnderlinedLabel >= reader->Count() ||
        !line(iUnderlinedLabel))
        return;
    CreateNoteFromHeadline(reader->NewsFeed()[static_cast<size_t>(iUnderlinedLabel)].Description);
}

void UserControl1::mnuOpenInBrowser_Click() {
    const clsReader *reader = Reader();
    if (!reader || iUnderlinedLabel < 0 || iUnderlinedLabel >= reader->Count() ||
        !line(iUnderlinedLabel))
        return;
    LblHeadline_MouseUp(iUnderlinedLabel, 1, 2, 0, 0);
}

// The update check: the web server says whether a newer version exists. A loud check (the
// user asked) waits for its answer and reports failures; a quiet one never holds the program
// up: its answer is handled when it comes.
#include "core/ProgramState.h"
#include "core/Timers.h"
#include "core/Version.h"
#include "core/msgboxmodule.h"
#include "library/LibraryProtocol.h"
#include "library/LibraryWait.h"
#include "platform/shell.h"
#include "platform/windowing.h"
#include "workspace/frmMain.h"

#include <optional>

namespace {

using LibraryProtocol::UpdateWord;

void openPage(const QString &address) {
    shell().execute({QString(), address, QString(), QString(), 1});
}

// An answer other than Yes, including a closed box, counts as no.
bool askToDownload(const QString &firstLine) {
    const QString text = firstLine + QStringLiteral("\r\n\r\nWould you like to download it now?");
    return msgboxmodule::MsgBoxOnTopNoCollapse(text, 68, Version::Title) ==
           msgboxmodule::Answer::Yes;
}

} // namespace

void frmMain::createLibraryControls() {
    setupTimer(TimerUpdateCheck, 2000);
    connect(&TimerUpdateCheck, &QTimer::timeout, this, &frmMain::TimerUpdateCheck_Timer);
}

// While CollapseEdge is 0 the timer keeps running and the question is put again at the next tick.
// Once it is set, the timer stops first, so the startup check runs once.
void frmMain::TimerUpdateCheck_Timer() {
    if (state().CollapseEdge == 0)
        return;
    TimerUpdateCheck.stop();
    CheckForUpdate(true);
}

void frmMain::ShowConnectionFailed() {
    msgboxmodule::MsgBoxOnTop(QStringLiteral("Connection failed. Please try again later in case "
                                             "the connection is temporarily down."),
                              48, Version::Title);
}

// Builds one request and one handler for both kinds of check. A loud check calls the handler on
// the reply that send waits for; a quiet one leaves it with the transfer and returns at once.
void frmMain::CheckForUpdate(bool quiet) {
    const ProgramState &s = state();
    const QString server = Version::WebServerBase(s.WebServer);
    HttpRequest request;
    request.url = server.isEmpty() ? QString()
                                   : LibraryProtocol::updateAddress(server, s.CheckForBetaVersions,
                                                                    s.OsVersionInfo.dwMajorVersion,
                                                                    s.OsVersionInfo.dwMinorVersion,
                                                                    s.OsVersionInfo.dwBuildNumber);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.maxBytes = LibraryProtocol::ReplyCap;
    request.maxRedirects = 0;

    // server and quiet are captured by value because a quiet reply comes after CheckForUpdate has
    // returned and its locals are gone.
    const auto handle = [this, server, quiet](const HttpReply &reply) {
        // A quiet check answers while the person works on: its box comes up by itself.
        std::optional<Windowing::UnaskedBox> unasked;
        // Held in an optional outside the if, the object lives until the handler ends and so
        // covers whichever box is shown below.
        if (quiet)
            unasked.emplace();
        if (LibraryWait::lost(reply)) {
            if (!quiet)
                ShowConnectionFailed();
            return;
        }
        if (reply.status != 200)
            return;
        const QString text = LibraryWait::text(reply);
        switch (LibraryProtocol::readUpdateReply(text)) {
        case UpdateWord::NeedUpdate:
            if (askToDownload(QStringLiteral("A new version of Tavendrel is available!")))
                openPage(server + QStringLiteral("tavendrelupdate.html"));
            break;
        case UpdateWord::Message: {
            LibraryBox box;
            // The result needs no test: readUpdateReply gives Message just when text follows the
            // mark, which is when serverMessage fills the box.
            LibraryProtocol::serverMessage(text, box);
            msgboxmodule::MsgBoxOnTopNoCollapse(box.text, box.style, box.title);
            break;
        }
        case UpdateWord::Failed:
            if (!quiet)
                ShowConnectionFailed();
            break;
        case UpdateWord::Cancel:
            // The server can switch off the startup check through this word, and a loud check
            // obeys it too.
            state().CheckForUpdatesOnStartup = false;
            break;
        case UpdateWord::Good:
            // Being up to date opens a page for the user who asked; a quiet check stays silent.
            if (!quiet) {
                PreLaunch();
                openPage(server + QStringLiteral("tavendrelupdate.html?") + Version::Text);
            }
            break;
        case UpdateWord::Beta:
            if (askToDownload(QStringLiteral("A new BETA version of Tavendrel is available!")))
                openPage(server + QStringLiteral("tavendrelupdate.html"));
            break;
        case UpdateWord::None:
            break;
        }
    };

    if (!quiet) {
        handle(LibraryWait::send(request));
        return;
    }
    // One quiet check runs at a time. Without a server address it ends here silently, while a loud
    // check has already gone through send and the handler.
    if (QuietUpdateCheck || request.url.isEmpty())
        return;
    request.timeoutMs = LibraryWaitMs;
    QuietUpdateCheck = HttpTransfer::start(
        request,
        [this, handle](const HttpReply &reply) {
            // Cleared before the handler runs, because a box in the handler can stay open for long
            // and the finished transfer should not block a later check meanwhile.
            QuietUpdateCheck = nullptr;
            handle(reply);
        },
        this);
}

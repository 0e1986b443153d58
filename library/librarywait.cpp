/*
 * Sends requests to the web server and makes the caller wait for the answer without freezing the
 * windows. post wraps a form body into a request and hands it to send, which runs a nested event
 * loop until the reply comes or the user presses Esc. During that loop InputGate swallows the
 * user's input, so no other action can start in the middle of the wait.
 */
#include "library/LibraryWait.h"

#include "core/PointerOverride.h"
#include "core/ProgramState.h"
#include "core/Version.h"
#include "workspace/frmMain.h"

#include "core/Twips.h"
#include "platform/windowing.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>

namespace LibraryWait {

namespace {

// Drops the user's input while a reply is awaited; Esc gives up the wait.
class InputGate : public QObject {
public:
    // Installed on the application object, the filter sees events before the widgets they are
    // meant for.
    explicit InputGate(QEventLoop &l) : loop(l) { qApp->installEventFilter(this); }
    ~InputGate() override { qApp->removeEventFilter(this); }
    bool escaped = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && !escaped) {
                escaped = true;
                loop.quit();
            }
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        // Close is held back as well, so a window cannot be closed by the user under the waiting
        // caller.
        case QEvent::Close:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }

private:
    QEventLoop &loop;
};

} // namespace

// An unknown server gives an empty address, which send answers with an error without starting a
// transfer.
QString address(const QString &page) {
    const QString base = Version::WebServerBase(state().WebServer);
    return base.isEmpty() ? QString() : base + page;
}

HttpReply post(const QString &url, const QByteArray &body, qint64 maxBytes) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = body;
    request.maxBytes = maxBytes;
    return send(request);
}

HttpReply send(HttpRequest request) {
    HttpReply out;
    if (request.url.isEmpty()) {
        out.error = QStringLiteral("no web server");
        return out;
    }
    // The time limit and the redirect count are set here, whatever the caller put into the
    // request.
    request.timeoutMs = MainForm().LibraryWaitMs;
    request.maxRedirects = 0;
    PointerOverride busy(Qt::WaitCursor);
    QEventLoop loop;
    InputGate gate(loop);
    bool answered = false;
    const QPointer<HttpTransfer> transfer =
        HttpTransfer::start(request, [&](const HttpReply &reply) {
            out = reply;
            answered = true;
            loop.quit();
        });
    // The answer may arrive inside start. A quit before exec has no effect, so entering the loop
    // then would wait for an answer already given.
    if (!answered)
        loop.exec();
    if (!answered) {
        // The callback holds references to this function's locals, so the transfer must be gone
        // before the function returns.
        delete transfer.data(); // abandoned: it answers nothing more
        out = HttpReply{};
        out.error = QStringLiteral("the wait was ended");
    }
    return out;
}

QString text(const HttpReply &reply) {
    return QString::fromUtf8(reply.body);
}

// An error that comes with status 200 counts as lost, since the body may be incomplete; with
// another status, such as 404, the server did answer.
bool lost(const HttpReply &reply) {
    return reply.status == 0 || (!reply.error.isEmpty() && reply.status == 200);
}

void setUpDialog(QDialog *dialog, double widthTwips, double heightTwips) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    Windowing::setKind(dialog, Windowing::WindowKind::Dialog);
    dialog->setAutoFillBackground(true);
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, Qt::white);
    dialog->setPalette(pal);
    dialog->setFixedSize(Twips::toPixels(widthTwips), Twips::toPixels(heightTwips));
}

} // namespace LibraryWait

#pragma once
// A request to the web server that the user waits for: the busy pointer shows, the windows
// keep repainting, input made meanwhile is dropped (never replayed), and Esc ends the wait as
// a lost connection.
#include "platform/http.h"

#include <QString>

class QDialog;

namespace LibraryWait {

// The page's address on the server, or empty when the "[WebServer]" setting names none.
QString address(const QString &page);

// A POST of a form body, its reply capped at `maxBytes`.
HttpReply post(const QString &url, const QByteArray &body, qint64 maxBytes);
// The same for any request.
HttpReply send(HttpRequest request);

// The reply's text, UTF-8 as the server sends it.
QString text(const HttpReply &reply);
// True when nothing came back that counts as an answer (the status included).
bool lost(const HttpReply &reply);

// The library windows' common look: a white, fixed-size dialog of the given client size.
void setUpDialog(QDialog *dialog, double widthTwips, double heightTwips);

} // namespace LibraryWait

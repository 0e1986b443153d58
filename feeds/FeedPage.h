#pragma once
// What the feed windows share for showing feed text and opening its links: the web view that
// shows feed HTML (no script, no plug-ins, nothing fetched: every load but the page itself is
// refused, and a clicked link goes to the browser), and the one way a feed's link is opened.
#include <QString>

class QWidget;
class QWebEngineView;

namespace FeedLinks {

// Hands a web address (http or https) to the desktop's browser; anything else opens nothing.
bool OpenInBrowser(const QString &link);

} // namespace FeedLinks

namespace FeedPage {

// A locked-down web view on `parent`; nullptr when the program has no web view to give.
QWebEngineView *CreateView(QWidget *parent);
// Shows the HTML as one whole page.
void SetPage(QWebEngineView *view, const QString &html);

} // namespace FeedPage

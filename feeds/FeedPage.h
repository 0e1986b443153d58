#pragma once
// What the feed windows share for showing feed text and opening its links: the web view that
// shows feed HTML (no script, no plug-ins, nothing fetched: every load but the page itself is
// refused, and a clicked link goes to the browser), and the one way a feed's link is opened.
#include <QString>

class QWidget;

namespace FeedLinks {

// Whether the link is a web address (http or https, with a host): the only kind opened.
bool IsWebPage(const QString &link);

// Hands a web address (http or https) to the desktop's browser; anything else opens nothing.
bool OpenInBrowser(const QString &link);
// The same for a headline's own link; a headline whose link is no web address (an item
// without a link has "about:blank") opens nothing and says that it has no web page.
bool OpenHeadlineLink(const QString &link);
// The same for a link clicked in a feed page; one that is no web address (mail, ftp, a file)
// opens nothing, and the user is told that only web addresses open, with the link.
bool OpenPageLink(const QString &link);

} // namespace FeedLinks

namespace FeedPage {

// Whether the web view's module is there and loads (loading it the first time).
bool ViewAvailable();
// The module to look for from now on, in place of the one beside the program.
void UseModuleFile(const QString &file);
// The module looked for, by its path.
QString ModuleFile();
// A locked-down web view on `parent`; an empty widget when the module cannot be loaded.
QWidget *CreateView(QWidget *parent);
// Shows the HTML as one whole page.
void SetPage(QWidget *view, const QString &html);

} // namespace FeedPage

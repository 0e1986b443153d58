#pragma once
// The web view of the feed windows lives in a module of its own beside the program, loaded
// when a feed window first needs it: the web engine it links is large and costs every start
// of the program its loading, while most starts never show a feed page. What the module gives
// is these two functions, found by these names.
#include <QByteArray>
#include <QString>

class QWidget;

namespace FeedWebModule {

// The module's file, in the program's folder.
inline const QString FileName = QStringLiteral("TavendrelWebView.so");

// A locked-down web view on `parent`; a link clicked in it goes to `openLink`.
using CreateViewFunction = QWidget *(*)(QWidget *parent, bool (*openLink)(const QString &link));
inline constexpr const char *CreateViewName = "tavendrelCreateFeedView";

// Shows the UTF-8 bytes as one whole HTML page in a view the module made.
using SetPageFunction = void (*)(QWidget *view, const QByteArray &html);
inline constexpr const char *SetPageName = "tavendrelSetFeedPage";

} // namespace FeedWebModule

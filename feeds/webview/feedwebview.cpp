// The feed windows' web view, built as a module of its own that the program loads when a
// feed window first needs it. Feed HTML is outside input: it runs no script and no plug-in,
// and reaches nothing: the one page we set is the only load allowed, every other request
// (images, frames, style sheets, fonts, files) is refused before it leaves, and a clicked
// link goes to the program, which hands it to the desktop's browser.
#include "feeds/FeedWebModule.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <type_traits>

namespace {

// Only the page itself, given inline, may load.
class RefuseEveryLoad : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override {
        const QString scheme = info.requestUrl().scheme();
        const bool ownPage = scheme == QLatin1String("data") &&
                             info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
        info.block(!ownPage);
    }
};

using OpenLink = bool (*)(const QString &link);

// The link is opened once the web engine's own call has returned: what opening it may show (a
// message box with its own event loop) would otherwise run inside the engine's navigation,
// which paints nothing of it and stacks it behind the page's window until the engine is back.
void openLater(OpenLink openLink, const QUrl &url) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [openLink, link = url.toString()] { openLink(link); },
        Qt::QueuedConnection);
}

// A link clicked in the page opens in the browser and the page stays.
class FeedWebPage : public QWebEnginePage {
public:
    FeedWebPage(QWebEngineProfile *profile, OpenLink linkOpener, QObject *parent)
        : QWebEnginePage(profile, parent), openLink(linkOpener) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override {
        if (type == NavigationTypeLinkClicked) {
            openLater(openLink, url);
            return false;
        }
        // Our own page is the only navigation; a feed's redirect or form goes nowhere.
        return isMainFrame && url.scheme() == QLatin1String("data") &&
               (type == NavigationTypeTyped || type == NavigationTypeOther);
    }
    // A link that asks for a new window opens in the browser too.
    QWebEnginePage *createWindow(WebWindowType) override {
        return new LinkCatcher(profile(), openLink, this);
    }

private:
    OpenLink openLink;

    class LinkCatcher : public QWebEnginePage {
    public:
        LinkCatcher(QWebEngineProfile *profile, OpenLink linkOpener, QObject *parent)
            : QWebEnginePage(profile, parent), openLink(linkOpener) {}

    protected:
        bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override {
            openLater(openLink, url);
            deleteLater();
            return false;
        }

    private:
        OpenLink openLink;
    };
};

// One private, memory-only profile for every feed page of the run, with the loads refused.
QWebEngineProfile *feedProfile() {
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("FeedPageProfile");
    if (auto *existing = app->findChild<QWebEngineProfile *>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto *profile = new QWebEngineProfile(app); // off the record: nothing on disk
    profile->setObjectName(name);
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setUrlRequestInterceptor(new RefuseEveryLoad(profile));
    QWebEngineSettings *s = profile->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
    s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    s->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    return profile;
}

} // namespace

extern "C" Q_DECL_EXPORT QWidget *tavendrelCreateFeedView(QWidget *parent,
                                                          bool (*openLink)(const QString &)) {
    auto *view = new QWebEngineView(parent);
    auto *page = new FeedWebPage(feedProfile(), openLink, view);
    view->setPage(page);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setAcceptDrops(false);
    return view;
}

extern "C" Q_DECL_EXPORT void tavendrelSetFeedPage(QWidget *view, const QByteArray &html) {
    if (auto *web = qobject_cast<QWebEngineView *>(view))
        web->page()->setContent(html, QStringLiteral("text/html;charset=UTF-8"));
}

// Both match the module's published signatures.
static_assert(
    std::is_same_v<decltype(&tavendrelCreateFeedView), FeedWebModule::CreateViewFunction>);
static_assert(std::is_same_v<decltype(&tavendrelSetFeedPage), FeedWebModule::SetPageFunction>);

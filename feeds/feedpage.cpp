// The web view that shows feed HTML in the article viewer and the search. Feed HTML is
// outside input: it runs no script and no plug-in, and reaches nothing: the one page we set
// is the only load allowed, every other request (images, frames, style sheets, fonts, files)
// is refused before it leaves, and a clicked link goes to the desktop's browser instead.
#include "feeds/FeedPage.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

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

// A link clicked in the page opens in the browser and the page stays.
class FeedWebPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override {
        if (type == NavigationTypeLinkClicked) {
            FeedLinks::OpenInBrowser(url.toString());
            return false;
        }
        // Our own page is the only navigation; a feed's redirect or form goes nowhere.
        return isMainFrame && url.scheme() == QLatin1String("data") &&
               (type == NavigationTypeTyped || type == NavigationTypeOther);
    }
    // A link that asks for a new window opens in the browser too.
    QWebEnginePage *createWindow(WebWindowType) override {
        auto *catcher = new LinkCatcher(profile(), this);
        return catcher;
    }

private:
    class LinkCatcher : public QWebEnginePage {
    public:
        using QWebEnginePage::QWebEnginePage;

    protected:
        bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override {
            FeedLinks::OpenInBrowser(url.toString());
            deleteLater();
            return false;
        }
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

// A page given inline can hold about 2 MB; a longer one is cut to fit.
constexpr qsizetype MaxPageBytes = 1900 * 1024;

} // namespace

namespace FeedPage {

QWebEngineView *CreateView(QWidget *parent) {
    auto *view = new QWebEngineView(parent);
    auto *page = new FeedWebPage(feedProfile(), view);
    view->setPage(page);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    view->setAcceptDrops(false);
    return view;
}

void SetPage(QWebEngineView *view, const QString &html) {
    if (!view)
        return;
    QByteArray bytes = html.toUtf8();
    if (bytes.size() > MaxPageBytes)
        bytes.truncate(MaxPageBytes);
    view->page()->setContent(bytes, QStringLiteral("text/html;charset=UTF-8"));
}

} // namespace FeedPage

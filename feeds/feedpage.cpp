// The web view that shows feed HTML in the article viewer and the search, from the module
// beside the program (feeds/webview/), loaded the first time a feed window asks for it.
#include "feeds/FeedPage.h"
#include "feeds/FeedWebModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <QWidget>

// The toolkit's own setter of the context that every OpenGL context of the process shares
// with. The web engine renders through contexts shared with it and stops the process when it
// is missing; the toolkit makes it at start only when asked to before the application object
// (and the engine, linked into the program, always asked), which costs every start the loading
// of the OpenGL driver. Here it is made just before the engine is loaded.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

// The loaded module and its two functions; kept on the application object for the run.
class LoadedModule : public QObject {
public:
    using QObject::QObject;
    QString file =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + FeedWebModule::FileName;
    bool tried = false;
    FeedWebModule::CreateViewFunction createView = nullptr;
    FeedWebModule::SetPageFunction setPage = nullptr;
};

LoadedModule &module() {
    QCoreApplication *app = QCoreApplication::instance();
    const QString name = QStringLiteral("FeedWebModule");
    if (auto *existing = app->findChild<LoadedModule *>(name, Qt::FindDirectChildrenOnly))
        return *existing;
    auto *loaded = new LoadedModule(app);
    loaded->setObjectName(name);
    return *loaded;
}

void makeSharedContext() {
    if (QOpenGLContext::globalShareContext())
        return; // made at start (the engine is linked into this process)
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

// Once per run; a module missing or not loading leaves both functions null.
LoadedModule &loadModule() {
    LoadedModule &m = module();
    if (m.tried)
        return m;
    m.tried = true;
    if (!QFileInfo(m.file).isFile())
        return m;
    makeSharedContext();
    QLibrary library(m.file);
    // Loaded once for the run and never let go: the web engine it brings in keeps threads and
    // allocations of its own until the very end of the process.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        qWarning("The feed pages' web view cannot be loaded: %s",
                 qPrintable(library.errorString()));
        return m;
    }
    m.createView = reinterpret_cast<FeedWebModule::CreateViewFunction>(
        library.resolve(FeedWebModule::CreateViewName));
    m.setPage = reinterpret_cast<FeedWebModule::SetPageFunction>(
        library.resolve(FeedWebModule::SetPageName));
    if (!m.createView || !m.setPage) {
        m.createView = nullptr;
        m.setPage = nullptr;
    }
    return m;
}

// A page given inline can hold about 2 MB; a longer one is cut to fit.
constexpr qsizetype MaxPageBytes = 1900 * 1024;

} // namespace

namespace FeedPage {

bool ViewAvailable() {
    return loadModule().createView != nullptr;
}

void UseModuleFile(const QString &file) {
    LoadedModule &m = module();
    m.file = file;
    m.tried = false;
    m.createView = nullptr;
    m.setPage = nullptr;
}

QString ModuleFile() {
    return module().file;
}

QWidget *CreateView(QWidget *parent) {
    if (const LoadedModule &m = loadModule(); m.createView)
        return m.createView(parent, &FeedLinks::OpenPageLink);
    return new QWidget(parent); // an empty place where the page would be
}

void SetPage(QWidget *view, const QString &html) {
    const LoadedModule &m = loadModule();
    if (!view || !m.setPage)
        return;
    QByteArray bytes = html.toUtf8();
    if (bytes.size() > MaxPageBytes)
        bytes.truncate(MaxPageBytes);
    m.setPage(view, bytes);
}

} // namespace FeedPage

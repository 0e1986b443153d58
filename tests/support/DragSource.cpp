/*
 * Holds both ends of a drag between two processes. pressOnSource starts the test executable again
 * with the file list in an environment variable, and runSource, in that second process, reads the
 * list and shows a window that drags the files when pressed. The paths are joined and split at
 * newlines, so a path must not contain one.
 */
#include "DragSource.h"

#include "Pointer.h"
#include "PointerPath.h"

#include <QCoreApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace dragsource {

namespace {

class SourceWindow : public QWidget {
public:
    SourceWindow(QStringList paths, const QString &title, Qt::DropActions actions, int stayMs)
        : files(std::move(paths)), offered(actions), stay(stayMs) {
        setWindowTitle(title);
        setGeometry(900, 500, 160, 120);
    }

protected:
    void mousePressEvent(QMouseEvent *) override {
        auto *offeredData = new QMimeData;
        QList<QUrl> urls;
        for (const QString &f : files)
            urls.append(QUrl::fromLocalFile(f));
        // The drag takes ownership of the data in setMimeData.
        offeredData->setUrls(urls);
        auto *drag = new QDrag(this);
        drag->setMimeData(offeredData);
        // Blocks in an event loop of its own until the drop or a cancel, so the answer is known
        // when it is printed.
        const Qt::DropAction answered = drag->exec(offered);
        std::printf("answered %d\n", int(answered));
        std::fflush(stdout);
        QTimer::singleShot(stay, qApp, [] { QCoreApplication::exit(0); });
    }

private:
    QStringList files;
    Qt::DropActions offered;
    int stay;
};

} // namespace

int runSource(const char *variable, const QString &title, Qt::DropActions actions, int stayMs) {
    SourceWindow source(qEnvironmentVariable(variable).split('\n'), title, actions, stayMs);
    source.show();
    return QCoreApplication::exec();
}

QPoint pressOnSource(QProcess &source, const char *variable, const QStringList &files,
                     const QString &slot, const QString &title) {
    using xpointer::xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, files.join('\n'));
    source.setProcessEnvironment(env);
    source.start(QCoreApplication::applicationFilePath(), {slot});
    if (!source.waitForStarted())
        return {};
    QString window;
    const bool shown = QTest::qWaitFor(
        [&] {
            // The anchors keep out windows whose title merely contains this one. The title is read
            // as a pattern, so special characters in it count as such.
            window = xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"});
            return !window.isEmpty();
        },
        30000);
    if (!shown)
        return {};
    // The search may list several windows, one a line; the first is used. 80, 60 is the middle of
    // the 160 by 120 window.
    xdotool({"mousemove", "--window", window.section('\n', 0, 0), "80", "60"});
    // The button stays down on return: the caller moves the pointer on and releases it.
    xdotool({"mousedown", "1"});
    return xpointer::pointerNow();
}

} // namespace dragsource

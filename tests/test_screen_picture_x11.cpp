// The picture of the screen the end-to-end tests read colours from shows what the screen shows:
// under openbox, a program's dialog standing wholly inside another window of the same program
// (both with the toolkit's colormap, the dialog in the manager's frame) shows its own colour on
// the picture, as the window below it does around it, on the whole screen's picture and on the
// dialog's own.
#include "support/Desktop.h"
#include "support/TestMain.h"

#include <QWidget>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

constexpr const char *WindowsMark = "TAVENDREL_SCREEN_PICTURE_WINDOWS";
const QColor Below(0x20, 0xa0, 0x40);
const QColor Inside(0xd0, 0x30, 0x30);

QWidget *coloured(QWidget *w, const QString &title, const QColor &colour, const QRect &place) {
    w->setWindowTitle(title);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    w->setGeometry(place);
    w->show();
    return w;
}

// The test executable started again on the display, showing the two windows until it is ended.
class TwoWindows {
public:
    explicit TwoWindows(const XServer &x) {
        QProcessEnvironment env = x.environment();
        env.insert(WindowsMark, "1");
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {"showWindows"});
    }
    ~TwoWindows() {
        process.kill();
        process.waitForFinished(10000);
    }

private:
    QProcess process;
};

WindowInfo shown(const XServer &x, const QString &title) {
    for (const QString &id : x.windowsNamed(title))
        if (const WindowInfo w = infoOf(x, id); w.viewable)
            return w;
    return {};
}

QString colourAt(const QImage &image, QPoint p) {
    return image.valid(p) ? image.pixelColor(p).name() : QStringLiteral("(outside)");
}

} // namespace

class TestScreenPictureX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the test, started by it.
    void showWindows() {
        if (!qEnvironmentVariableIsSet(WindowsMark))
            QSKIP("started by the test");
        QWidget below;
        coloured(&below, "Window below", Below, QRect(200, 100, 700, 500));
        coloured(new QWidget(&below, Qt::Dialog), "Dialog inside", Inside,
                 QRect(400, 250, 200, 150));
        // Until the starter ends it.
        (void)QTest::qWaitFor([] { return false; }, 3600000);
    }

    void aDialogInsideAnotherWindowShowsItsOwnColour() {
        if (qEnvironmentVariableIsSet(WindowsMark))
            QSKIP("the windows' own part");
        XServer x(XServer::WindowManager::Openbox);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        TwoWindows windows(x);
        WindowInfo below, inside;
        E2E_WAIT_FOR(!(below = shown(x, "Window below")).id.isEmpty() &&
                         !(inside = shown(x, "Dialog inside")).id.isEmpty(),
                     "both windows shown", x.describeScreen());
        // The case itself: the dialog with its frame wholly on the window below.
        QVERIFY2(below.rect.contains(inside.rect.adjusted(-8, -30, 8, 8)),
                 qPrintable(describe(below) + " / " + describe(inside)));

        const QPoint middle = inside.rect.center();
        const QPoint beside = inside.rect.bottomRight() + QPoint(60, 60);
        QImage screen;
        E2E_WAIT_FOR(colourAt(screen = screenImage(x), beside) == Below.name(),
                     "the colour of the window below beside the dialog on the screen's picture",
                     colourAt(screen, beside) + "\n" + x.describeScreen());
        E2E_WAIT_FOR(colourAt(screen = screenImage(x), middle) == Inside.name(),
                     "the dialog's colour in its middle on the screen's picture",
                     colourAt(screen, middle) + "\n" + x.describeScreen());
        QImage own;
        E2E_WAIT_FOR(colourAt(own = windowImage(x, inside.id), own.rect().center()) ==
                         Inside.name(),
                     "the dialog's colour in the middle of its own picture",
                     colourAt(own, own.rect().center()));
    }
};

TAVENDREL_TEST_MAIN(TestScreenPictureX11)
#include "test_screen_picture_x11.moc"

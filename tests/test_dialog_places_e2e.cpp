// Where the real program's dialogs open, under openbox and under icewm with its taskbar, the
// program started from another program's text field and each dialog reached by its key:
// - the file and folder dialogs (Ctrl+F, Ctrl+D) with the workspace at its first-start size,
//   docked at the top: their frames, title bars included, lie whole on the work area;
// - Settings (F3) and Edit Tags (Ctrl+F4) with the workspace away from the screen's corner: each
//   opens centred on the workspace, frame included;
// - "Success!" of a container submitted to the library (the stand-in server): its labels show
//   every line of their text whole, as the same text shows in a label of its own size in the
//   screen's font.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/LibraryServer.h"
#include "support/TestMain.h"

#include "core/Twips.h"

#include <QLabel>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace of the centring rows: at 200,100, 900 x 560 pixels.
const QRect WorkspaceBox(200, 100, 900, 560);
const QPoint BarePlace(650, 560);

QByteArray settingsFile(const QString &extra = {}) {
    return (QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                           "[GlobalHotkey]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                           "[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
                .arg(Twips::fromPixels(WorkspaceBox.x()))
                .arg(Twips::fromPixels(WorkspaceBox.y()))
                .arg(Twips::fromPixels(WorkspaceBox.width()))
                .arg(Twips::fromPixels(WorkspaceBox.height())) +
            extra)
        .toUtf8();
}

// A note container at 40,60 of the surface, 300 x 200 pixels.
QByteArray noteContainer() {
    return "108\r\n[Container]\r\n-1\r\n[Name]\r\nWeekly\r\n[NOTE ON]\r\n1\r\n"
           "[START Note]\r\nPlans for the week\r\n[END Note]\r\n"
           "[X]\r\n600\r\n[Y]\r\n900\r\n[W]\r\n4500\r\n[H]\r\n3000\r\n";
}
// Its title.
const QPoint NoteTitle = WorkspaceBox.topLeft() + QPoint(3 + 40 + 150, 3 + 60 + 8);

void clickAt(const XServer &x, QPoint p, int button = 1) {
    xdotool(x, {"mousemove", QString::number(p.x()), QString::number(p.y()), "click",
                QString::number(button)});
}

QString describeRect(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The numbers of a property as xprop prints them ("NAME(TYPE) = 1, 2, 3").
QList<int> numbers(const QString &xpropOutput) {
    QList<int> found;
    for (const QString &n : xpropOutput.section('=', 1).split(',', Qt::SkipEmptyParts))
        found << n.trimmed().toInt();
    return found;
}

// The room the window manager leaves to windows (_NET_WORKAREA of the first desktop).
QRect workArea(const XServer &x) {
    const QList<int> n = numbers(x.run("xprop", {"-root", "_NET_WORKAREA"}));
    return n.size() >= 4 ? QRect(n[0], n[1], n[2], n[3]) : QRect();
}

// The window's frame: its place widened by the margins the manager set (_NET_FRAME_EXTENTS:
// left, right, top, bottom); empty until the manager has framed it.
QRect frameOf(const XServer &x, const QString &id) {
    const QList<int> n = numbers(x.run("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    const WindowInfo w = infoOf(x, id);
    if (n.size() < 4 || !w.viewable)
        return {};
    return w.rect.adjusted(-n[0], -n[2], n[1], n[3]);
}

// The program's shown window of the title, else an empty id.
QString shownTitled(const XServer &x, const QString &title) {
    for (const QString &id : x.windowsNamed(title))
        if (infoOf(x, id).viewable)
            return id;
    return {};
}

// The other program and the program started from its field, in a home prepared first.
struct Run {
    explicit Run(XServer::WindowManager wm) : x(wm), home(x) {}
    XServer x;
    ProgramHome home;
    StartedFromTheField started;
};

// ---- "Success!" ------------------------------------------------------------------------------

// The texts of the box's two labels, and the width its design gives them (5700 twips).
const QStringList SuccessTexts{
    QStringLiteral("Your container has been added to the library and is now available to other "
                   "Tavendrel users."),
    QStringLiteral("If you wish to delete the container in the future, please keep the unique "
                   "string below in a safe location. You can delete containers from the online "
                   "library via the Containers Library dialog.")};
constexpr double SuccessLabelWidth = 5700;

// The runs of rows that hold text (dark pixels) in the picture's columns, top to bottom: one a
// line of text; their heights.
QList<int> textLines(const QImage &picture, const QRect &area) {
    QList<int> heights;
    int run = 0;
    for (int y = area.top(); y <= area.bottom() + 1; ++y) {
        bool dark = false;
        for (int x = area.left(); y <= area.bottom() && x <= area.right() && !dark; ++x) {
            const QColor c = picture.pixelColor(x, y);
            dark = c.red() + c.green() + c.blue() < 384;
        }
        if (dark) {
            ++run;
        } else if (run > 0) {
            heights << run;
            run = 0;
        }
    }
    return heights;
}

// The lines of the texts, each in a label of the design's width as tall as its text needs, as
// the test executable started on the display draws them (`successLines`).
QList<int> linesOnDisplay(const XServer &x) {
    QProcess child;
    QProcessEnvironment env = x.environment();
    env.insert("TAVENDREL_MEASURE_LINES", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"successLines"});
    child.waitForFinished(60000);
    QList<int> heights;
    const QRegularExpression line("^lines:([\\d ]*)$");
    for (const QString &l : QString::fromUtf8(child.readAllStandardOutput()).split('\n')) {
        const QRegularExpressionMatch m = line.match(l.trimmed());
        if (m.hasMatch())
            for (const QString &h : m.captured(1).split(' ', Qt::SkipEmptyParts))
                heights << h.toInt();
    }
    return heights;
}

QString joined(const QList<int> &values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(' ');
}

} // namespace

class TestDialogPlacesE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    // Started on the display by the "Success!" rows: the lines of its texts drawn whole.
    void successLines() {
        if (!qEnvironmentVariableIsSet("TAVENDREL_MEASURE_LINES"))
            QSKIP("started by the rows");
        QList<int> heights;
        for (const QString &text : SuccessTexts) {
            QLabel label(text);
            label.setWordWrap(true);
            QPalette white = label.palette();
            white.setColor(QPalette::Window, Qt::white);
            white.setColor(QPalette::WindowText, Qt::black);
            label.setPalette(white);
            label.setAutoFillBackground(true);
            const int width = Twips::toPixels(SuccessLabelWidth);
            label.resize(width, label.heightForWidth(width));
            const QImage drawn = label.grab().toImage();
            heights += textLines(drawn, drawn.rect());
        }
        std::printf("lines:%s\n", qPrintable(joined(heights)));
        std::fflush(stdout);
    }

    void fileAndFolderDialogsWhole_data() { XServer::addManagerRows(); }

    // A first start: no settings file, the workspace docked at the top at its first size.
    void fileAndFolderDialogsWhole() {
        QFETCH(XServer::WindowManager, manager);
        Run r(manager);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        const XServer &x = r.x;
        for (const auto &[key, title] : {std::pair{"ctrl+f", "Add File Shortcut"},
                                         std::pair{"ctrl+d", "Add Folder Shortcut:"}}) {
            // Collapsed at the top, a click on its strip slides it out; then a click on it gives
            // it the keys (a click while the window manager takes it back may be lost).
            E2E_WAIT_FOR(
                [&] {
                    const WindowInfo w = workspace(x);
                    clickAt(x, QPoint(w.rect.center().x(), w.parked ? 1 : w.rect.center().y()));
                    return e2e::waitUntil(
                        [&] { return activeWindow(x) == workspace(x).id && !workspace(x).parked; },
                        3s);
                }(),
                "the workspace comes out and takes the keys",
                QString(title) + ": " + describe(workspace(x)));
            xdotool(x, {"key", key});
            QString dialog;
            E2E_WAIT_FOR(!(dialog = shownTitled(x, title)).isEmpty(), "the dialog opens",
                         QString(title) + ": " + x.describeScreen());
            const QRect area = workArea(x);
            const auto seen = [&] {
                return QString("%1: its frame %2 on the work area %3, the workspace %4")
                    .arg(title, describeRect(frameOf(x, dialog)), describeRect(area),
                         describe(workspace(x)));
            };
            // A busy program may show the dialog a moment before it has placed it.
            E2E_WAIT_FOR(area.contains(frameOf(x, dialog)), "the frame lies on the work area",
                         seen());
            E2E_HOLDS_FOR(area.contains(frameOf(x, dialog)), 1s, "it stays there", seen());
            xdotool(x, {"key", "Escape"});
            E2E_WAIT_FOR(!infoOf(x, dialog).viewable, "Esc closes the dialog", title);
        }
    }

    void settingsAndTagsCentred_data() { XServer::addManagerRows(); }

    void settingsAndTagsCentred() {
        QFETCH(XServer::WindowManager, manager);
        Run r(manager);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        testfiles::writeFile(r.home.dataFolder() + "/Tavendrel.ini", settingsFile());
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        const XServer &x = r.x;
        for (const auto &[key, title] :
             {std::pair{"F3", "Tavendrel Settings"}, std::pair{"ctrl+F4", "Edit Tags"}}) {
            clickAt(x, BarePlace);
            E2E_WAIT_FOR(activeWindow(x) == workspace(x).id, "the workspace takes the keys",
                         activeWindow(x));
            xdotool(x, {"key", key});
            QString dialog;
            E2E_WAIT_FOR(!(dialog = shownTitled(x, title)).isEmpty(), "the dialog opens",
                         QString(title) + ": " + x.describeScreen());
            const auto centred = [&] {
                const QRect frame = frameOf(x, dialog);
                const QPoint off = frame.center() - workspace(x).rect.center();
                return frame.isValid() && std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
            };
            const auto seen = [&] {
                return QString("%1: its frame %2, the workspace %3")
                    .arg(title, describeRect(frameOf(x, dialog)), describe(workspace(x)));
            };
            E2E_WAIT_FOR(centred(), "the dialog stands centred on the workspace", seen());
            E2E_HOLDS_FOR(centred(), 1s, "it stays there", seen());
            xdotool(x, {"key", "Escape"});
            E2E_WAIT_FOR(!infoOf(x, dialog).viewable, "Esc closes the dialog", title);
        }
    }

    void successShowsItsWholeText_data() { XServer::addManagerRows(); }

    // The container's menu, "&Submit to Library...", a description, Submit, and Yes to the
    // question: the library accepts it and "Success!" shows its delete string.
    void successShowsItsWholeText() {
        QFETCH(XServer::WindowManager, manager);
        Run r(manager);
        if (!r.x.available())
            QSKIP("Xvfb cannot start here");
        LibraryServer server;
        QVERIFY2(server.running(), "the stand-in library server did not start");
        testfiles::writeFile(r.home.dataFolder() + "/Tavendrel.ini",
                             settingsFile("[WebServer]\r\n" + server.address() + "\r\n"));
        testfiles::writeFile(r.home.dataFolder() + "/Containers/0.con", noteContainer());
        startFromTheField(r.x, r.home, r.started);
        if (QTest::currentTestFailed())
            return;
        const XServer &x = r.x;
        const QList<int> expected = linesOnDisplay(x);
        QVERIFY2(!expected.isEmpty(), "the texts could not be measured on the display");

        clickAt(x, NoteTitle, 3);
        E2E_WAIT_FOR(r.started.program->openMenus().size() == 1, "the container menu opens",
                     r.started.program->openMenus().join(' '));
        const QString menu = r.started.program->openMenus().constFirst();
        // A note container's menu has no "&Shortcuts": S chooses "&Submit to Library...".
        xdotool(x, {"key", "--window", menu, "s"});
        QString submit;
        E2E_WAIT_FOR(!(submit = shownTitled(x, "Submit to the online Container Library")).isEmpty(),
                     "the submit dialog opens", x.describeScreen());
        xdotool(x, {"type", "--delay", "40", "Plans"});
        xdotool(x, {"key", "Return"});
        QString question;
        E2E_WAIT_FOR(!(question = messageBox(x)).isEmpty(), "the program asks to add it",
                     x.describeScreen());
        xdotool(x, {"key", "y"});
        QString success;
        E2E_WAIT_FOR(!(success = shownTitled(x, "Success!")).isEmpty(), "\"Success!\" shows",
                     x.describeScreen());
        // The box's own picture, once it has drawn its delete string's pale yellow field.
        const QColor fieldColour(0xFF, 0xFF, 0xE1);
        QImage box;
        int field = -1;
        E2E_WAIT_FOR(
            [&] {
                box = windowImage(x, success);
                for (field = 0; field < box.height(); ++field)
                    if (box.pixelColor(box.width() / 2, field) == fieldColour)
                        return true;
                return false;
            }(),
            "the box draws its delete string", describeRect(infoOf(x, success).rect));
        // The texts lie above the field.
        const QList<int> seen = textLines(box, QRect(4, 0, box.width() - 8, field - 4));
        QVERIFY2(seen.size() == expected.size() &&
                     std::equal(seen.begin(), seen.end(), expected.begin(),
                                [](int s, int e) { return s >= e; }),
                 qPrintable(QString("lines of text (their heights): %1, each whole: %2; the box "
                                    "%3 x %4, the delete string's field from %5")
                                .arg(joined(seen), joined(expected))
                                .arg(box.width())
                                .arg(box.height())
                                .arg(field)));
        xdotool(x, {"key", "Escape"});
    }
};

TAVENDREL_TEST_MAIN(TestDialogPlacesE2E)
#include "test_dialog_places_e2e.moc"

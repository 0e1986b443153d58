// Where the real program's dialogs open, under openbox and under icewm with its taskbar, the
// program started from another program's text field and each dialog reached by its key:
// - the file and folder dialogs (Ctrl+F, Ctrl+D) with the workspace at its first-start size,
//   docked at the top: their frames, title bars included, lie whole on the work area;
// - Settings (F3) and Edit Tags (Ctrl+F4) with the workspace away from the screen's corner: each
//   opens centred on the workspace, frame included;
// - "Success!" of a container submitted to the library (the stand-in server): its labels show
//   every line of their text whole, as the same text shows in a label of its own size in the
//   screen's font;
// - every box whose text takes more than one line that a person meets (the start's "the hotkey
//   is taken", "Your changes to the workspace cannot be saved." of an edit on a full disk, and
//   the exit's "Quit anyway?"), with the workspace docked at each edge and away from them: each
//   opens centred on the workspace at the size it shows at, frame included, whole on the work
//   area, and stays there.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/LibraryServer.h"
#include "support/MountNamespace.h"
#include "support/ProgramOnDisplay.h"
#include "support/TestMain.h"

#include "core/Twips.h"
#include "platform/Platform.h"
#include "platform/hotkey.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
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

// ---- Boxes of more than one line --------------------------------------------------------------

constexpr const char *HolderMark = "TAVENDREL_HOTKEY_HOLDER";

// The screen of the rows' X server (XServer's default) and the workspace of the rows on it.
const QSize ScreenSize(1280, 800);
const QSize StandSize(900, 560);

// Where the workspace stands at the start: touching an edge (docked there), or away from them.
struct Stand {
    const char *name;
    QPoint place;
};
const Stand Stands[] = {{"docked at the top", {200, 0}},
                        {"docked at the left", {0, 100}},
                        {"docked at the right", {ScreenSize.width() - StandSize.width(), 100}},
                        {"docked at the bottom", {200, ScreenSize.height() - StandSize.height()}},
                        {"at 200,100", {200, 100}}};

// The workspace at the place, the global hotkey on (the Windows key and S, which another client
// holds), no taskbar button.
QByteArray standingSettings(QPoint place) {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[ShowInTaskbar]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                          "[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n[Animate]\r\n0\r\n")
        .arg(Twips::fromPixels(place.x()))
        .arg(Twips::fromPixels(place.y()))
        .arg(Twips::fromPixels(StandSize.width()))
        .arg(Twips::fromPixels(StandSize.height()))
        .toUtf8();
}

// The test executable started again on the display, as another client that grabs the program's
// hotkey and tells whether it got it ("held", or "taken" where the window manager holds it).
class HotkeyHolder {
public:
    explicit HotkeyHolder(const XServer &x) {
        QProcessEnvironment env = x.environment();
        env.insert(HolderMark, "1");
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {"holdHotkey"});
    }
    ~HotkeyHolder() {
        process.kill();
        process.waitForFinished(10000);
    }
    // What it told, once it has.
    QString told() {
        QString answer;
        e2e::waitUntil([&] {
            process.waitForReadyRead(0);
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith("win+s:"))
                    answer = line.section(':', 1);
            }
            return !answer.isEmpty() || process.state() == QProcess::NotRunning;
        });
        return answer;
    }

private:
    QProcess process;
};

// The workspace window of the rows, told from the program's boxes titled as it is by its size.
WindowInfo standing(const XServer &x) {
    for (const QString &id : x.windowsNamed(QStringLiteral("Tavendrel"))) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && w.rect.size() == StandSize)
            return w;
    }
    return {};
}

// A box of the program titled so, in the window manager's hands: neither the workspace nor the
// tray icon.
QString boxTitled(const XServer &x, const QString &title) {
    for (const QString &id : x.windowsNamed(title)) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && !w.parked && w.rect.width() >= 100 && w.rect.size() != StandSize)
            return id;
    }
    return {};
}

// The key pressed in the box until it closes: a key that comes while the box is still being
// shown may go unseen, and a person presses it again.
bool answeredWith(const XServer &x, const QString &box, const QString &key) {
    return e2e::waitUntil([&] {
        xdotool(x, {"key", "--window", box, key});
        return e2e::waitUntil([&] { return !infoOf(x, box).viewable; }, 3s);
    });
}

// Bare places of the workspace on the work area: near its lower right corner, where a shortcut
// added after a click there lands, and near its upper left corner.
QPoint bareLowerRight(const WindowInfo &w, const QRect &area) {
    return w.rect.intersected(area).bottomRight() - QPoint(60, 60);
}
QPoint bareUpperLeft(const WindowInfo &w, const QRect &area) {
    return w.rect.intersected(area).topLeft() + QPoint(60, 60);
}
using BareOf = QPoint (*)(const WindowInfo &, const QRect &);

// Out of its strip, with the keys: a click on the strip slides it out, a click on the bare place
// then gives it the keys (a click while the window manager takes it back may be lost).
bool workspaceTakesTheKeys(const XServer &x, BareOf bare) {
    return e2e::waitUntil([&] {
        const WindowInfo w = standing(x);
        const QRect area = workArea(x);
        const QPoint c = w.rect.center();
        clickAt(x, w.parked ? QPoint(std::clamp(c.x(), area.left() + 1, area.right() - 1),
                                     std::clamp(c.y(), area.top() + 1, area.bottom() - 1))
                            : bare(w, area));
        return e2e::waitUntil(
            [&] { return activeWindow(x) == standing(x).id && !standing(x).parked; }, 3s);
    });
}

// The box's frame stands centred on the workspace, within a few pixels, whole on the work area,
// and stays so; fails the running test with where they stood otherwise.
void checkCentred(const XServer &x, const QString &box, const QString &which) {
    const auto centred = [&] {
        const QRect frame = frameOf(x, box);
        const WindowInfo w = standing(x);
        const QPoint off = frame.center() - w.rect.center();
        return frame.isValid() && w.viewable && std::abs(off.x()) <= 3 && std::abs(off.y()) <= 3 &&
               workArea(x).contains(frame);
    };
    const auto seen = [&] {
        const QRect frame = frameOf(x, box);
        const QPoint off = frame.center() - standing(x).rect.center();
        return QString("%1: its frame %2, its centre %3,%4 off the workspace's; the workspace %5, "
                       "the work area %6")
            .arg(which, describeRect(frame))
            .arg(off.x())
            .arg(off.y())
            .arg(describe(standing(x)), describeRect(workArea(x)));
    };
    E2E_WAIT_FOR(centred(), "the box stands centred on the workspace, whole on the work area",
                 seen());
    E2E_HOLDS_FOR(centred(), 1s, "it stays there", seen());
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
        ProgramOnDisplay r(manager);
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
        ProgramOnDisplay r(manager);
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
        ProgramOnDisplay r(manager);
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

    // The other client that holds the program's hotkey, started by the rows.
    void holdHotkey() {
        if (!qEnvironmentVariableIsSet(HolderMark))
            QSKIP("started by the rows");
        Platform real;
        real.installReal();
        const bool held = real.hotkeys->registerHotkey(1, HotkeyModifier::Win, 'S', [](int) {});
        std::printf("win+s:%s\n", held ? "held" : "taken");
        std::fflush(stdout);
        // Until the starter ends it.
        (void)QTest::qWaitFor([] { return false; }, 3600000);
    }

    void longBoxesCentred_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<QPoint>("place");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            for (const Stand &stand : Stands)
                QTest::addRow("%s, %s", qPrintable(XServer::windowManagerName(wm)), stand.name)
                    << wm << stand.place;
    }

    // One start of the program with its hotkey held by another client, its data folder on a
    // small file system: the start's notice, then an added shortcut that cannot be saved once
    // the disk is full, then "E&xit" from the workspace menu.
    void longBoxesCentred() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(QPoint, place);
        if (!qEnvironmentVariableIsSet(InMountNamespace)) {
            TAVENDREL_VERIFY_IN_MOUNT_NAMESPACE(300000);
            return;
        }
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        HotkeyHolder holder(x);
        QVERIFY2(!holder.told().isEmpty(), "the other client never told of the hotkey");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        const SmallFileSystem small(folder);
        QVERIFY2(small.mounted(), "no small file system could be mounted");
        testfiles::writeFile(folder + "/Tavendrel.ini", standingSettings(place));

        TypingProgram other(x);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        xdotool(x, {"type", "--delay", "40", "tavendrel"});
        RunningProgram program(home, {}, {{"ASAN_OPTIONS", "detect_leaks=0"}});
        QVERIFY(program.started());

        // "Could not register the Global Hotkey ...", then Settings, closed by Esc.
        QString box;
        E2E_WAIT_FOR(!(box = boxTitled(x, "Tavendrel")).isEmpty(),
                     "the start says the hotkey is taken", x.describeScreen());
        checkCentred(x, box, "the hotkey notice");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(answeredWith(x, box, "Return"), "the hotkey notice never closed");
        QString settings;
        E2E_WAIT_FOR(!(settings = boxTitled(x, "Tavendrel Settings")).isEmpty(),
                     "Settings follow the notice", x.describeScreen());
        QVERIFY2(answeredWith(x, settings, "Escape"), "Settings never closed");

        // A file shortcut added (Ctrl+F, its path, Enter) on the full disk.
        testfiles::Filler filler(folder + "/filler");
        QVERIFY(filler.full());
        QVERIFY2(workspaceTakesTheKeys(x, bareLowerRight),
                 qPrintable("the workspace never took the keys: " + describe(standing(x))));
        xdotool(x, {"key", "ctrl+f"});
        QString dialog;
        E2E_WAIT_FOR(!(dialog = boxTitled(x, "Add File Shortcut")).isEmpty() &&
                         activeWindow(x) == dialog,
                     "the file dialog opens in front", x.describeScreen());
        xdotool(x, {"type", "--delay", "40", "/bin/true"});
        // The first Enter may go to the list of completions that opens as the path is typed.
        QVERIFY2(answeredWith(x, dialog, "Return"), "the file dialog never closed");
        E2E_WAIT_FOR(!(box = boxTitled(x, "Tavendrel")).isEmpty(),
                     "the program says the changes cannot be saved", x.describeScreen());
        checkCentred(x, box, "the notice of the full disk");
        if (QTest::currentTestFailed())
            return;
        // The notice came by itself, while the person was elsewhere: it takes the keys once it
        // is clicked (on its icon, away from its button).
        const QRect notice = infoOf(x, box).rect;
        clickAt(x, notice.topLeft() + QPoint(24, 24));
        E2E_WAIT_FOR(activeWindow(x) == box, "the click gives the notice the keys",
                     x.describeScreen());
        QVERIFY2(answeredWith(x, box, "Return"), "the notice never closed");

        // "E&xit" from the workspace menu, opened away from the shortcut added where the
        // workspace was clicked: the save fails and the exit asks.
        QVERIFY2(workspaceTakesTheKeys(x, bareUpperLeft),
                 qPrintable("the workspace never took the keys: " + describe(standing(x))));
        QVERIFY2(chooseFromWorkspaceMenu(x, program, bareUpperLeft(standing(x), workArea(x)), "x"),
                 "the workspace menu did not take \"x\"");
        E2E_WAIT_FOR(!(box = boxTitled(x, "Error")).isEmpty(),
                     "the exit asks whether to quit anyway", x.describeScreen());
        checkCentred(x, box, "the exit's question");
        if (QTest::currentTestFailed())
            return;
        // No: the program goes on.
        QVERIFY2(answeredWith(x, box, "Escape"), "the question never closed");
        QVERIFY(program.running());
    }
};

TAVENDREL_TEST_MAIN(TestDialogPlacesE2E)
#include "test_dialog_places_e2e.moc"

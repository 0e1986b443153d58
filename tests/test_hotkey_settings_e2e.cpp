// The settings dialog while another program holds the global hotkey: the real program under
// openbox and under icewm (whose own keys take Win+S), started from another program's field,
// its workspace at 200,100, another client holding Win+S and Alt+Ctrl+K. The start says the
// hotkey is taken and opens Settings; there, and in Settings opened again by F3, a person who
// changes only "Show in Taskbar" and clicks OK sees the dialog close and the setting saved. A
// hotkey changed to one that is taken is still refused: its message box shows, the hotkey's
// group is framed in red, and nothing of that OK is taken.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include "core/Twips.h"
#include "platform/Platform.h"
#include "platform/hotkey.h"
#include "settings/frmSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include <cstdio>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

constexpr const char *HolderMark = "TAVENDREL_HOTKEY_HOLDER";

const QRect WorkspaceBox(200, 100, 900, 600);

// The hotkeys another client takes: the program's own (Win+S) and the one the person then
// tries (Alt+Ctrl+K).
struct Combination {
    const char *name;
    int32_t modifiers;
    int32_t key;
};
constexpr Combination Held[] = {{"win+s", HotkeyModifier::Win, 'S'},
                                {"alt+ctrl+k", HotkeyModifier::Alt | HotkeyModifier::Control, 'K'}};

// The test executable started again on the display, as another client that grabs the
// combinations and tells for each whether it got it ("win+s:held" or "win+s:taken": the window
// manager's own keys may hold it already).
class HotkeyHolder {
public:
    explicit HotkeyHolder(const XServer &x) {
        QProcessEnvironment env = x.environment();
        env.insert(HolderMark, "1");
        process.setProcessEnvironment(env);
        process.start(QCoreApplication::applicationFilePath(), {"holdHotkeys"});
    }
    ~HotkeyHolder() {
        process.kill();
        process.waitForFinished(10000);
    }
    // What it told of each combination, once it has told of all.
    QMap<QString, QString> told() {
        e2e::waitUntil([&] {
            process.waitForReadyRead(0);
            while (process.canReadLine()) {
                const QStringList line = QString::fromUtf8(process.readLine()).trimmed().split(':');
                for (const Combination &c : Held)
                    if (line.size() == 2 && line[0] == QLatin1String(c.name))
                        answers.insert(line[0], line[1]);
            }
            return answers.size() == qsizetype(std::size(Held)) ||
                   process.state() == QProcess::NotRunning;
        });
        return answers;
    }

private:
    QProcess process;
    QMap<QString, QString> answers;
};

QByteArray settingsFile() {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[ShowInTaskbar]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                          "[FloatingToolbar]\r\n0\r\n")
        .arg(Twips::fromPixels(WorkspaceBox.x()))
        .arg(Twips::fromPixels(WorkspaceBox.y()))
        .arg(Twips::fromPixels(WorkspaceBox.width()))
        .arg(Twips::fromPixels(WorkspaceBox.height()))
        .toUtf8();
}

// The value line after a tag line of a data file; empty when missing.
QString valueOf(const QString &path, const QString &tag) {
    const QStringList lines =
        QString::fromUtf8(testfiles::readFile(path)).split(QStringLiteral("\r\n"));
    const qsizetype at = lines.indexOf(tag);
    return at >= 0 && at + 1 < lines.size() ? lines[at + 1].trimmed() : QString();
}

// ---- Where the controls are -----------------------------------------------------------------

// A point of a control measured from the top left corner of the dialog's window: the program's
// forms place their controls in twips from there, the same everywhere.
QPoint inDialog(const QWidget *dialog, const QWidget *control, QPoint in) {
    return control->mapTo(dialog, in);
}
QPoint middleOf(const QWidget *w) {
    return w->rect().center();
}

struct Places {
    QPoint showInTaskbar, ok, cancel, modifiers, key;
    QList<QPoint> redFrame; // points of the red frame: its sides' middles
};

Places measure() {
    frmSettings d(nullptr);
    Places p;
    // The box itself, at its left, not its caption.
    p.showInTaskbar = inDialog(&d, d.chkSettings(33), QPoint(6, d.chkSettings(33)->height() / 2));
    p.ok = inDialog(&d, d.cmdOK, middleOf(d.cmdOK));
    p.cancel = inDialog(&d, d.cmdCancel, middleOf(d.cmdCancel));
    p.modifiers = inDialog(&d, d.ComboMods, middleOf(d.ComboMods));
    p.key = inDialog(&d, d.txtHotkey, middleOf(d.txtHotkey));
    const QWidget *frame = d.ShapeGlobalHotkey;
    for (const QPoint side : {QPoint(frame->width() / 2, 0), QPoint(0, frame->height() / 2),
                              QPoint(frame->width() - 1, frame->height() / 2),
                              QPoint(frame->width() / 2, frame->height() - 1)})
        p.redFrame << inDialog(&d, frame, side);
    return p;
}

// ---- The program's windows ------------------------------------------------------------------

// A box of the program titled so, smaller than the workspace and larger than the tray icon.
WindowInfo boxTitled(const XServer &x, const QString &title) {
    for (const QString &id : x.windowsNamed(title)) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && !w.parked && w.rect.width() >= 100 && w.rect.width() < 800)
            return w;
    }
    return {};
}

// The drop-down list of a list box of the program, while it is open (else an empty id): a window
// of the program outside the window manager's hands, the size of a short list.
QString openList(const XServer &x) {
    // The toolkit names such a window only in the modern name property, not in WM_NAME.
    const QString shown =
        x.run("xdotool", {"search", "--onlyvisible", "--class", QStringLiteral("^Tavendrel$")});
    for (const QString &id : shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable && w.parked && w.rect.height() > 60 && w.rect.width() < 400)
            return id;
    }
    return {};
}

WindowInfo settingsDialog(const XServer &x) {
    return boxTitled(x, QStringLiteral("Tavendrel Settings"));
}

// Where a window stands once it stands still: window managers may place a window again just
// after it is shown.
QRect settledPlace(const XServer &x, const QString &id) {
    QRect before = infoOf(x, id).rect;
    e2e::waitUntil(
        [&] {
            QThread::msleep(200);
            const QRect now = infoOf(x, id).rect;
            const bool still = now == before;
            before = now;
            return still;
        },
        10s);
    return before;
}

// Return pressed in the box until it closes: a key that comes while the box is still being
// shown may go unseen, and a person presses it again.
bool answeredWithReturn(const XServer &x, const QString &box) {
    return e2e::waitUntil([&] {
        xdotool(x, {"key", "--window", box, "Return"});
        return e2e::waitUntil([&] { return !infoOf(x, box).viewable; }, 3s);
    });
}

QString seenOf(const XServer &x) {
    return QStringLiteral("the active window %1\n").arg(activeWindow(x)) + x.describeScreen();
}

} // namespace

class TestHotkeySettingsE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    // The other client that holds the hotkeys, started by the rows.
    void holdHotkeys() {
        if (!qEnvironmentVariableIsSet(HolderMark))
            QSKIP("started by the rows");
        Platform real;
        real.installReal();
        int id = 1;
        for (const Combination &c : Held) {
            const bool held = real.hotkeys->registerHotkey(id++, c.modifiers, c.key, [](int) {});
            std::printf("%s:%s\n", c.name, held ? "held" : "taken");
        }
        std::fflush(stdout);
        // Until the starter ends it.
        (void)QTest::qWaitFor([] { return false; }, 3600000);
    }

    void anUntouchedHotkeyDoesNotBlockOK_data() { XServer::addManagerRows(); }
    void anUntouchedHotkeyDoesNotBlockOK() {
        QFETCH(XServer::WindowManager, manager);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        const Places at = measure();
        HotkeyHolder holder(x);
        const QMap<QString, QString> told = holder.told();
        QVERIFY2(told.size() == 2,
                 qPrintable("the other client told only of " + told.keys().join(", ")));
        // Another client holds Win+S: the holder, or the window manager, which refused it.
        QCOMPARE(told.value("alt+ctrl+k"), QStringLiteral("held"));

        ProgramHome home(x);
        const QString folder = home.dataFolder();
        testfiles::writeFile(folder + "/Tavendrel.ini", settingsFile());
        const QString snapshot = folder + "/Tavendrel.REC";

        // Started from the other program's field; the start says the hotkey is taken.
        TypingProgram other(x);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        xdotool(x, {"type", "--delay", "40", "tavendrel"});
        RunningProgram program(home, {}, {{"ASAN_OPTIONS", "detect_leaks=0"}});
        QVERIFY(program.started());
        WindowInfo box;
        E2E_WAIT_FOR(!(box = boxTitled(x, "Tavendrel")).id.isEmpty() && activeWindow(x) == box.id,
                     "the start says the hotkey is taken", seenOf(x));
        QVERIFY2(answeredWithReturn(x, box.id), qPrintable("the box never closed: " + seenOf(x)));

        // 1. The Settings page the start opens, the hotkey framed in red; 2. the page again,
        // opened by F3. Only "Show in Taskbar" clicked, then OK.
        for (const QString &opened : {QStringLiteral("by the start"), QStringLiteral("by F3")}) {
            const QString step = "Settings opened " + opened + ": ";
            const bool showInTaskbar = opened == QLatin1String("by the start");
            if (opened == QLatin1String("by F3")) {
                clickAt(x, WorkspaceBox.bottomRight() - QPoint(60, 60));
                E2E_WAIT_FOR(activeWindow(x) == workspace(x).id, "the workspace has the keys",
                             step + seenOf(x));
                xdotool(x, {"key", "F3"});
            }
            WindowInfo dialog;
            E2E_WAIT_FOR(!(dialog = settingsDialog(x)).id.isEmpty() && activeWindow(x) == dialog.id,
                         "the settings dialog in front", step + seenOf(x));
            const QRect place = settledPlace(x, dialog.id);
            clickAt(x, place.topLeft() + at.showInTaskbar);
            clickAt(x, place.topLeft() + at.ok);
            E2E_WAIT_FOR(!infoOf(x, dialog.id).viewable, "the dialog closes at OK",
                         step + "still open; a box titled \"Tavendrel\": " +
                             boxTitled(x, "Tavendrel").id + "\n" + seenOf(x));
            E2E_WAIT_FOR(valueOf(snapshot, "[ShowInTaskbar]") == (showInTaskbar ? "1" : "0"),
                         "the setting saved",
                         step + "the snapshot holds " + valueOf(snapshot, "[ShowInTaskbar]"));
            QVERIFY2(boxTitled(x, "Tavendrel").id.isEmpty(), qPrintable(step + "a box is open"));
        }

        // 3. The hotkey changed to one that is taken: refused, with a message and the frame.
        clickAt(x, WorkspaceBox.bottomRight() - QPoint(60, 60));
        E2E_WAIT_FOR(activeWindow(x) == workspace(x).id, "the workspace has the keys", seenOf(x));
        xdotool(x, {"key", "F3"});
        WindowInfo dialog;
        E2E_WAIT_FOR(!(dialog = settingsDialog(x)).id.isEmpty() && activeWindow(x) == dialog.id,
                     "the settings dialog in front", seenOf(x));
        const QRect place = settledPlace(x, dialog.id);
        // "Alt+Ctrl", the list's last entry, and the key K.
        clickAt(x, place.topLeft() + at.modifiers);
        QString list;
        E2E_WAIT_FOR(!(list = openList(x)).isEmpty(), "the list of modifiers opens", seenOf(x));
        xdotool(x, {"key", "--window", list, "End", "Return"});
        E2E_WAIT_FOR(openList(x).isEmpty(), "the list closes", seenOf(x));
        clickAt(x, place.topLeft() + at.key);
        xdotool(x, {"key", "ctrl+a", "k"});
        clickAt(x, place.topLeft() + at.ok);
        E2E_WAIT_FOR(!(box = boxTitled(x, "Tavendrel")).id.isEmpty() && activeWindow(x) == box.id,
                     "the refusal", seenOf(x));
        // The red frame around the keyboard navigation, on the screen where the box leaves it
        // to be seen.
        const QRect boxPlace = infoOf(x, box.id).rect.adjusted(-8, -30, 8, 8); // with its frame
        QStringList seenOnTheFrame;
        e2e::waitUntil([&] {
            const QImage screen = screenImage(x);
            seenOnTheFrame.clear();
            for (const QPoint &p : at.redFrame) {
                const QPoint onScreen = place.topLeft() + p;
                if (!boxPlace.contains(onScreen))
                    seenOnTheFrame << screen.pixelColor(onScreen).name();
            }
            return seenOnTheFrame.contains(QColor(Qt::red).name());
        });
        QVERIFY2(seenOnTheFrame.contains(QColor(Qt::red).name()),
                 qPrintable("the screen shows " + seenOnTheFrame.join(", ") +
                            " where the red frame is"));
        QVERIFY2(answeredWithReturn(x, box.id), qPrintable("the box never closed: " + seenOf(x)));
        QVERIFY2(infoOf(x, dialog.id).viewable, "the dialog closed after the refusal");
        clickAt(x, place.topLeft() + at.cancel);
        E2E_WAIT_FOR(!infoOf(x, dialog.id).viewable, "the dialog closes at Cancel", seenOf(x));
        // Nothing of the refused OK was taken.
        QCOMPARE(valueOf(snapshot, "[GlobalHotkeyMod]"), QStringLiteral("8"));
        QCOMPARE(valueOf(snapshot, "[GlobalHotkeyChar]"), QStringLiteral("S"));
    }
};

TAVENDREL_TEST_MAIN(TestHotkeySettingsE2E)
#include "test_hotkey_settings_e2e.moc"

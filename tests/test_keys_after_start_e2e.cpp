// Where the keys typed into the real program land, under openbox and under icewm with its
// taskbar, the program started as a person starts it from another program's text field, real
// clicks and keys through xdotool:
// - right after the start, a first click into the note of one of two note containers and a few
//   keys: every key lands in that note, where it was clicked, whether the workspace was the
//   active window before the click or the person had turned to the other program;
// - twenty times two new notes, a click into the first and accented text typed, a click into
//   the second and accented text typed: each text lands whole in the note clicked before it.
//   The keyboard has the accented characters (the US international layout with AltGr), as a
//   person's who types them has. Without them xdotool maps a spare key to each such character
//   for the moment, and every change of the keyboard makes openbox read the keyboard again:
//   meanwhile it holds a click on a window back (it takes clicks to focus and raise the window
//   before it hands them on), and keys typed after the click overtake it.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The program's leaks are not looked for: it is killed, not ended.
const QMap<QString, QString> Killed{{"ASAN_OPTIONS", "detect_leaks=0"}};

// The settings every start here shares: the hotkey on Alt+S (the Windows key is icewm's own),
// no floating toolbar and no effects on clicks and new containers.
QByteArray settingsAt(const QRect &twips) {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[GlobalHotkeyMod]\r\n1\r\n[FloatingToolbar]\r\n0\r\n[Effect]\r\n0\r\n")
        .arg(twips.x())
        .arg(twips.y())
        .arg(twips.width())
        .arg(twips.height())
        .toUtf8();
}

// One container of the saved workspace.
struct SavedContainer {
    QString name;
    QPoint place; // twips, on the work surface
    QString note;
};

// The containers of the saved files, or of the snapshot (the files ending in ".REC") that the
// program writes once the typing pauses.
QList<SavedContainer> savedContainers(const ProgramHome &home, const QString &ending = ".con") {
    QList<SavedContainer> found;
    const QDir folder(home.dataFolder() + "/Containers");
    for (const QString &file : folder.entryList({"*" + ending}, QDir::Files)) {
        const QString text = QString::fromUtf8(testfiles::readFile(folder.filePath(file)));
        const auto field = [&](const QString &tag) {
            const QRegularExpressionMatch m =
                QRegularExpression(QRegularExpression::escape(tag) + "\r\n([^\r]*)").match(text);
            return m.hasMatch() ? m.captured(1).trimmed() : QString();
        };
        const QRegularExpressionMatch note =
            QRegularExpression("\\[START Note\\]\r\n(.*)\\[END Note\\]",
                               QRegularExpression::DotMatchesEverythingOption)
                .match(text);
        QString noteText = note.hasMatch() ? note.captured(1) : QString();
        if (noteText.endsWith("\r\n"))
            noteText.chop(2);
        found.append(
            {field("[Name]"), QPoint(field("[X]").toInt(), field("[Y]").toInt()), noteText});
    }
    return found;
}

// Each container's name and note, in the order of the names.
QString notesByName(const QList<SavedContainer> &containers) {
    QStringList notes;
    for (const SavedContainer &c : containers)
        notes << c.name + "=" + c.note;
    notes.sort();
    return notes.join(", ");
}

QString describe(const QList<SavedContainer> &containers) {
    QStringList seen;
    for (const SavedContainer &c : containers)
        seen << QStringLiteral("%1 at %2,%3: \"%4\"")
                    .arg(c.name)
                    .arg(c.place.x())
                    .arg(c.place.y())
                    .arg(c.note);
    return seen.join(", ");
}

void typeText(const XServer &x, const QString &text) {
    xdotool(x, {"type", "--delay", "60", text});
}

} // namespace

class TestKeysAfterStartE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void firstClickIntoANote_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<bool>("turnedAway");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm}) {
            const QString name = XServer::windowManagerName(wm);
            QTest::addRow("%s, as started", qPrintable(name)) << wm << false;
            QTest::addRow("%s, after a click on the other program", qPrintable(name)) << wm << true;
        }
    }

    // Note A in 0.con and Note B in 1.con, the workspace at 200,100: the first click into Note
    // A's text and " first42" typed put the keys at the end of Note A's text.
    void firstClickIntoANote() {
        const QString Expected = QStringLiteral("Note A=alpha first42, Note B=beta");
        QFETCH(XServer::WindowManager, manager);
        QFETCH(bool, turnedAway);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        testfiles::writeFile(folder + "/Tavendrel.ini", settingsAt(QRect(3000, 1500, 15000, 9000)));
        const auto note = [&](const char *name, const char *text, int left) {
            return QStringLiteral("108\r\n[Container]\r\n-1\r\n[Name]\r\n%1\r\n[NOTE ON]\r\n1\r\n"
                                  "[START Note]\r\n%2\r\n[END Note]\r\n[X]\r\n%3\r\n[Y]\r\n600\r\n"
                                  "[W]\r\n4500\r\n[H]\r\n3300\r\n")
                .arg(name, text)
                .arg(left)
                .toUtf8();
        };
        testfiles::writeFile(folder + "/Containers/0.con", note("Note A", "alpha", 600));
        testfiles::writeFile(folder + "/Containers/1.con", note("Note B", "beta", 6000));

        TypingProgram other(x);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        typeText(x, "tavendrel");
        {
            RunningProgram program(home, {}, Killed);
            QVERIFY(program.started());
            E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shows", describe(workspace(x)));
            const WindowInfo w = workspace(x);
            if (turnedAway) {
                const QPoint field = infoOf(x, other.window()).rect.center();
                clickAt(x, field);
                E2E_WAIT_FOR(activeWindow(x) == other.window(), "the other program is active",
                             activeWindow(x));
            }
            // Note A at 40,40 pixels on the work surface (3 pixels into the window), 300 x 220
            // pixels: its text fills most of it.
            clickAt(x, w.rect.topLeft() + QPoint(3 + 40 + 150, 3 + 40 + 120));
            typeText(x, " first42");
            // The program has taken every key before it is ended: a person's session never ends
            // within the moment after the last key, and a loaded machine's program may not have
            // read the last keys by then (it ends first, and saves the note without them).
            E2E_WAIT_FOR(notesByName(savedContainers(home, ".REC")) == Expected,
                         "the keys typed are in Note A's snapshot",
                         notesByName(savedContainers(home, ".REC")) + "; the other program has \"" +
                             other.typed() + "\", the active window " + activeWindow(x));
            QVERIFY2(program.terminate(), "the program did not end when asked to");
        }
        QCOMPARE(notesByName(savedContainers(home)), Expected);
        QCOMPARE(other.typed(), QString("tavendrel"));
    }

    void accentedTextBetweenTwoNewNotes_data() { XServer::addManagerRows(); }

    // Twenty times: a click on the bare workspace and Ctrl+N, twice, then a click into the first
    // new note and accented text, a click into the second and accented text.
    void accentedTextBetweenTwoNewNotes() {
        QFETCH(XServer::WindowManager, manager);
        // Room for forty notes of 200 x 200 pixels side by side.
        XServer x(manager, "2560x1600x24");
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        if (x.run("setxkbmap", {"-layout", "us", "-variant", "altgr-intl", "-print"}).isEmpty())
            QSKIP("the keyboard layout cannot be set here (no setxkbmap)");
        x.run("setxkbmap", {"-layout", "us", "-variant", "altgr-intl"});
        ProgramHome home(x);
        const QPoint origin(200, 100);
        testfiles::writeFile(home.dataFolder() + "/Tavendrel.ini",
                             settingsAt(QRect(origin.x() * 15, origin.y() * 15, 34500, 21750)));
        TypingProgram other(x);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
        constexpr int Rounds = 20;
        // What the screen showed along the way, for a failure's report.
        QStringList seen;
        const auto slot = [](int n) {
            return QPoint(230 + 220 * (n % 10), 150 + 240 * (n / 10));
        };
        const auto typedInto = [](int round, char which) {
            return QStringLiteral("%1%2 Ærø Straße ñandú").arg(QChar(which)).arg(round);
        };
        {
            RunningProgram program(home, {}, Killed);
            QVERIFY(program.started());
            E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shows", describe(workspace(x)));
            for (int round = 0; round < Rounds; ++round) {
                const QPoint first = slot(2 * round);
                const QPoint second = slot(2 * round + 1);
                for (const QPoint at : {first, second}) {
                    clickAt(x, at);
                    xdotool(x, {"key", "ctrl+n"});
                }
                clickAt(x, first + QPoint(100, 110));
                typeText(x, typedInto(round, 'a'));
                clickAt(x, second + QPoint(100, 110));
                typeText(x, typedInto(round, 'b'));
                seen << QStringLiteral("after round %1: the active window %2, %3")
                            .arg(round)
                            .arg(activeWindow(x), describe(workspace(x)));
            }
            seen << x.run("xwininfo", {"-root", "-tree"});
            // Ended once it has taken the last keys (see above), if ever it takes them.
            const QString last = typedInto(Rounds - 1, 'b');
            e2e::waitUntil([&] {
                const QList<SavedContainer> snapshot = savedContainers(home, ".REC");
                return std::any_of(snapshot.begin(), snapshot.end(),
                                   [&](const SavedContainer &c) { return c.note == last; });
            });
            QVERIFY2(program.terminate(), "the program did not end when asked to");
        }
        // A new note stands where the click before its Ctrl+N was, on the work surface (3
        // pixels into the window).
        const QList<SavedContainer> saved = savedContainers(home);
        const auto noteAt = [&](QPoint screen) -> const SavedContainer * {
            const QPoint twips = (screen - origin - QPoint(3, 3)) * 15;
            for (const SavedContainer &c : saved)
                if (std::abs(c.place.x() - twips.x()) <= 300 &&
                    std::abs(c.place.y() - twips.y()) <= 300)
                    return &c;
            return nullptr;
        };
        QStringList misplaced;
        for (int round = 0; round < Rounds; ++round)
            for (const char which : {'a', 'b'}) {
                const QPoint at = slot(2 * round + (which == 'a' ? 0 : 1));
                const SavedContainer *c = noteAt(at);
                const QString expected = typedInto(round, which);
                if (!c || c->note != expected)
                    misplaced << QStringLiteral("\"%1\" typed into the note at %2,%3: %4")
                                     .arg(expected)
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(c ? "it holds \"" + c->note + "\"" : "no note there");
            }
        // A failure's message keeps only its first kilobyte: the whole of it goes to the log.
        if (!misplaced.isEmpty())
            qWarning().noquote() << misplaced.join("\n") + "\nsaved: " + describe(saved) + "\n" +
                                        seen.join("\n");
        QVERIFY2(misplaced.isEmpty(),
                 qPrintable(misplaced.join("\n") + "\nsaved: " + describe(saved)));
        QCOMPARE(other.typed(), QString());
    }
};

TAVENDREL_TEST_MAIN(TestKeysAfterStartE2E)
#include "test_keys_after_start_e2e.moc"

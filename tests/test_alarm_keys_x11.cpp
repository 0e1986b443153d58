// A reminder's alarm that the person answers gives the keyboard back to the window they came to
// it from, under openbox and under icewm, while another program's window is open beside: a note
// of the workspace or its bare surface has the keys, the alarm shows by itself (it takes no keys),
// the person may click another note or type into the launcher meanwhile, then clicks its "Snooze"
// or "Delete", and every key typed next lands where the person last put the keys.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/Shown.h"
#include "support/TestMain.h"
#include "support/TypingWindow.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "notes/ReminderTexts.h"
#include "notes/frmShowReminder.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 30000;

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

} // namespace

class TestAlarmKeysX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager(
            {{"answered: the keys back in the note last clicked", "answered"}});
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestAlarmKeysX11", function, output, 180000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // The other program of the rows, started by them.
    void typingWindow() {
        if (!XServer::inChild())
            QSKIP("started by the rows");
        TypingWindow::run();
    }

    // Answered with the keys where the person last put them: in the note clicked before the
    // alarm showed, in another clicked while it shows, or in the launcher opened by typing on
    // the workspace while it shows (the alarm, not clicked before its answer, never held the keys
    // it gives back); also where one of the notes lives in a window of its own, and the person
    // moves between it and the workspace while the alarm shows.
    void answered() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        // Where the keys are: a note, or the bare workspace (where "ran" is typed, which opens
        // the launcher with it). `None`: the person stays where they were.
        enum class At { None, NoteA, NoteB, Bare };
        const struct {
            const char *name;
            bool noteADetached;
            At before; // as the alarm shows
            At meanwhile;
            QLabel *frmShowReminder::*answer;
        } cases[] = {
            {"the note clicked before, Snooze", false, At::NoteA, At::None,
             &frmShowReminder::lblSnooze},
            {"another note clicked while it shows, Delete", false, At::NoteA, At::NoteB,
             &frmShowReminder::lblDelete},
            {"the launcher typed into while it shows, Delete", false, At::Bare, At::Bare,
             &frmShowReminder::lblDelete},
            {"the launcher typed into while it shows, Snooze", false, At::Bare, At::Bare,
             &frmShowReminder::lblSnooze},
            {"a detached note clicked before, Delete", true, At::NoteA, At::None,
             &frmShowReminder::lblDelete},
            {"a detached note, then the workspace typed on, Delete", true, At::NoteA, At::Bare,
             &frmShowReminder::lblDelete},
            {"the workspace's note, then a detached note clicked, Delete", true, At::NoteB,
             At::NoteA, &frmShowReminder::lblDelete},
            {"a detached note, then the workspace's note clicked, Snooze", true, At::NoteA,
             At::NoteB, &frmShowReminder::lblSnooze},
        };
        TypingWindow other;
        for (const auto &c : cases) {
            Workspace ws;
            frmMain &m = ws.main();
            state().Animate = false;
            state().ExplodeEffect = false;
            QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
            m.TimerHide.stop(); // only the row moves the workspace
            placeWorkspaceAt(m, QRect(200, 100, 800, 500));
            QPlainTextEdit *noteA = newNote(m, "Note A", 600);
            QPlainTextEdit *noteB = newNote(m, "Note B", 4000);
            if (c.noteADetached) {
                frmContainer *window =
                    detachTo(m, static_cast<int16_t>(state().ContainerCount - 2), {1010, 150});
                QVERIFY2(window, c.name);
                noteA = window->findChild<QPlainTextEdit *>();
            }
            const auto seen = [&] {
                return QStringLiteral("%1: note A \"%2\", note B \"%3\", the launcher %4 \"%5\", "
                                      "the other program \"%6\"")
                    .arg(c.name, noteA->toPlainText(), noteB->toPlainText(),
                         m.LauncherOpen() ? "open" : "closed", m.cboSearch->currentText(),
                         other.typed);
            };
            const auto noteAt = [&](At at) {
                return at == At::NoteA ? noteA : noteB;
            };
            const auto controlAt = [&](At at) -> QWidget * {
                return at == At::Bare ? static_cast<QWidget *>(m.picBack) : noteAt(at);
            };
            // A click where the keys go, as a person does it.
            const auto turnTo = [&](At at) {
                clickAt(at == At::Bare ? bareSpotOf(m) : centreOf(noteAt(at)->viewport()));
            };
            QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");
            turnTo(c.before);
            QTRY_VERIFY2_WITH_TIMEOUT(controlAt(c.before)->isActiveWindow() &&
                                          controlAt(c.before)->hasFocus(),
                                      c.name, Deadline);

            frmShowReminder *alarm = alarmFallingDue(ws, m);
            QVERIFY2(alarm, c.name);
            const At last = c.meanwhile == At::None ? c.before : c.meanwhile;
            if (c.meanwhile != At::None && c.meanwhile != c.before) {
                turnTo(c.meanwhile);
                QTRY_VERIFY2_WITH_TIMEOUT(controlAt(c.meanwhile)->hasFocus(), qPrintable(seen()),
                                          Deadline);
            }
            if (c.meanwhile == At::Bare) {
                typeAndWait("ran");
                QTRY_VERIFY2_WITH_TIMEOUT(m.cboSearch->currentText() == "ran", qPrintable(seen()),
                                          Deadline);
            }
            const QString expected = last == At::Bare ? "ranback42" : "back42";
            const auto typedIn = [&] {
                return last == At::NoteA   ? noteA->toPlainText()
                       : last == At::NoteB ? noteB->toPlainText()
                                           : m.cboSearch->currentText();
            };
            clickAt(centreOf(alarm->*c.answer));
            QTRY_VERIFY2_WITH_TIMEOUT(!shownWindowOf<frmShowReminder>(), c.name, Deadline);
            typeAndWait("back42");
            QTRY_VERIFY2_WITH_TIMEOUT(typedIn() == expected, qPrintable(seen()), Deadline);
            QVERIFY2(noteA->toPlainText() + noteB->toPlainText() + m.cboSearch->currentText() ==
                             expected &&
                         other.typed.isEmpty(),
                     qPrintable(seen()));
        }
    }

private:
    static void typeAndWait(const QString &keys) {
        Typist typing(keys);
        QTRY_VERIFY_WITH_TIMEOUT(typing.done(), Deadline);
    }

    // A spot of the workspace's own surface, away from its notes.
    static QPoint bareSpotOf(const frmMain &m) {
        return m.picBack->mapToGlobal(QPoint(m.picBack->width() - 40, m.picBack->height() - 40));
    }

    static QPlainTextEdit *newNote(frmMain &m, const QString &title, float left) {
        state().InsertX = left;
        state().InsertY = 600;
        m.NewNote(QString(), title, false);
        return m.ContainerNote(static_cast<int16_t>(state().ContainerCount - 1));
    }

    // A reminder due a minute from now, the clock moved past it: its alarm, once it shows whole
    // where it was put (at the lower right corner, fading in; the window manager may still be
    // placing it after the show).
    static frmShowReminder *alarmFallingDue(Workspace &ws, frmMain &m) {
        const QDateTime due = ws.clock().now().addSecs(60);
        m.AddReminder(6000, 600, "call Ann", ReminderTexts::DialogTimeStr(due.time()),
                      ReminderTexts::DialogDateStr(due.date()), 0x0080FF80, 0x00000080,
                      ReminderTexts::Snoozed(due).ReadbleTimeString);
        ws.clock().advance(61 * 1000);
        if (!QTest::qWaitFor(
                [] {
                    return shownWindowOf<frmShowReminder>() &&
                           QTest::qWaitForWindowExposed(shownWindowOf<frmShowReminder>());
                },
                Deadline))
            return nullptr;
        frmShowReminder *alarm = shownWindowOf<frmShowReminder>();
        const QString id = QString::number(alarm->winId());
        const auto standsWherePut = [&] {
            return xdotool({QStringLiteral("getwindowgeometry"), id})
                .contains(QStringLiteral("Position: %1,%2 ").arg(alarm->x()).arg(alarm->y()));
        };
        if (!QTest::qWaitFor([&] { return alarm->windowOpacity() > 0.99 && standsWherePut(); },
                             Deadline))
            return nullptr;
        return alarm;
    }
};

TAVENDREL_TEST_MAIN(TestAlarmKeysX11)
#include "test_alarm_keys_x11.moc"

// Where typed keys land, under a real X server with a window manager and typed with xdotool, the
// workspace at 200,100 and flush with the right edge of the screen: a click on a note, or on the
// icon of a shrunk reminder, gives that note the keyboard, and every key typed next lands in it;
// none goes into another note or opens the launcher, and Enter starts nothing. Also after the
// launcher or the calculator was used, when the keyboard moves from note to note with the keys
// typed right after the click, and on a reminder just made in the reminder dialog.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/frmInput.h"
#include "notes/frmReminder.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 20000;

// What was done on the workspace before the first click of a row.
enum class Before {
    Nothing,         // "Note A" has the keyboard, as it was made last
    LauncherEscaped, // "ran" typed on the bare workspace, then Esc
    Calculator,      // "=7*6" and Enter typed on the bare workspace, the result closed with OK
    FreshReminder,   // New > Reminder, a text typed, Set: the new reminder shrunk to its icon
};

// What is clicked: the text of a note, or the icon of the reminder (which opens it).
enum class Target { NoteA, NoteB, Reminder };

struct Step {
    Target click;
    QString keys; // as xdotool types them ("\n" is Enter)
};

struct Row {
    const char *name;
    Before before;
    QList<Step> steps;
};

// Every key of a step lands in the control clicked, at its caret; the texts of the others stay.
const QList<Row> &rows() {
    static const QList<Row> table = {
        {"a second note", Before::Nothing, {{Target::NoteB, "hello"}}},
        {"a note after the launcher", Before::LauncherEscaped, {{Target::NoteB, "qq"}}},
        {"a name and Enter in a note after the launcher",
         Before::LauncherEscaped,
         {{Target::NoteA, "ran\n"}}},
        {"a note after the calculator", Before::Calculator, {{Target::NoteB, "qq"}}},
        {"from note to note, typing at once",
         Before::Nothing,
         {{Target::NoteB, "xyz"}, {Target::NoteA, "abc"}, {Target::NoteB, "w"}}},
        {"a reminder just made", Before::FreshReminder, {{Target::Reminder, "xyz"}}},
    };
    return table;
}

// At 200,100, and flush with the right edge lower down.
QList<QRect> workspacePlaces() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {QRect(200, 100, 1000, 600), QRect(screen.width() - 1000, 150, 1000, 600)};
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2").arg(r.x()).arg(r.y());
}

void pressKeys(const QStringList &names);

// Typed as a person types them; "\n" is the Return key (which xdotool's "type" leaves out).
void typeKeys(const QString &keys) {
    const QStringList lines = keys.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            pressKeys({"Return"});
        if (!lines[i].isEmpty())
            xdotool({"type", "--delay", "60", lines[i]});
    }
}

void pressKeys(const QStringList &names) {
    xdotool(QStringList{"key", "--delay", "60"} + names);
}

// The time since the last click of the test.
QElapsedTimer &sinceLastClick() {
    static QElapsedTimer timer;
    return timer;
}

void clickAndTime(QPoint p) {
    clickAt(p);
    sinceLastClick().start();
}

// A row's first click comes as a person's first click on a workspace does: not taken with the
// last row's click at the same place for a double-click (the toolkit pairs presses by their
// time and place, whichever window had them).
bool pastDoubleClickTime() {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return !sinceLastClick().isValid() ||
           QTest::qWaitFor([&] { return sinceLastClick().elapsed() > interval; }, Deadline);
}

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

// The workspace of one row: two note containers, a container with the shortcut "ran.sh", and
// the reminder once a row makes it.
class Desk {
public:
    Desk(Workspace &workspace, QRect box) : ws(workspace), m(workspace.main()), place(box) {}

    bool setUp() {
        if (!pastDoubleClickTime())
            return false;
        state().ExplodeEffect = false;
        state().FloatingToolbar = false; // a click on the bare workspace shows nothing
        if (!QTest::qWaitForWindowExposed(&m, Deadline))
            return false;
        m.mnuSuspendSlideOut_Click(); // docked at the edge it stays out while the row runs
        placeWorkspaceAt(m, place);
        if (!QTest::qWaitFor([&] { return m.geometry() == place; }, Deadline))
            return false;
        const int16_t folder = make(m, 8600, 600, 3000, 3000);
        addShortcut(ws, folder, "ran.sh", 300, 300);
        noteB = newNote("Note B", 4500);
        noteA = newNote("Note A", 600); // made last: it has the keyboard
        m.activateWindow();
        return QTest::qWaitFor([&] { return m.isActiveWindow(); }, Deadline);
    }

    QPlainTextEdit *note(Target t) const {
        switch (t) {
        case Target::NoteA:
            return m.ContainerNote(noteA);
        case Target::NoteB:
            return m.ContainerNote(noteB);
        case Target::Reminder:
            return reminder == -1 ? nullptr : m.ContainerNote(reminder);
        }
        return nullptr;
    }

    QList<Target> targets() const {
        QList<Target> all{Target::NoteA, Target::NoteB};
        if (reminder != -1)
            all << Target::Reminder;
        return all;
    }

    QString text(Target t) const {
        const QPlainTextEdit *box = note(t);
        return box ? box->toPlainText() : QString();
    }

    void clickBareWorkspace() {
        clickAndTime(
            m.picBack->mapToGlobal(QPoint(m.picBack->width() - 40, m.picBack->height() - 40)));
    }

    bool useLauncher() {
        clickBareWorkspace();
        typeKeys("ran");
        if (!QTest::qWaitFor([&] { return m.cboSearch->currentText() == "ran"; }, Deadline))
            return false;
        pressKeys({"Escape"});
        return QTest::qWaitFor([&] { return m.cboSearch->currentText().isEmpty(); }, Deadline);
    }

    bool useCalculator() {
        bool closed = false;
        onNextModal([&closed](QWidget *w) {
            auto *result = qobject_cast<frmInput *>(w);
            if (!result || !QTest::qWaitForWindowExposed(result, Deadline) ||
                !QTest::qWaitFor([result] { return result->txtInput->text() == "42"; }, Deadline))
                return;
            clickAndTime(centreOf(result->cmdOK));
            closed = QTest::qWaitFor([result] { return !result->isVisible(); }, Deadline);
        });
        clickBareWorkspace();
        typeKeys("=7*6\n");
        return QTest::qWaitFor([&] { return closed; }, Deadline);
    }

    bool makeReminder() {
        state().InsertX = 12000;
        state().InsertY = 600;
        bool set = false;
        onNextModal([&set](QWidget *w) {
            auto *form = qobject_cast<frmReminder *>(w);
            if (!form || !QTest::qWaitForWindowExposed(form, Deadline))
                return;
            clickAndTime(centreOf(form->txtReminder->viewport()));
            typeKeys("Call Bob");
            if (!QTest::qWaitFor([form] { return form->txtReminder->toPlainText() == "Call Bob"; },
                                 Deadline))
                return;
            clickAndTime(centreOf(form->OKButton));
            set = QTest::qWaitFor([form] { return !form->isVisible(); }, Deadline);
        });
        const int made = state().ContainerCount;
        m.mnuAddReminder_Click();
        if (!set || state().ContainerCount != made + 1)
            return false;
        reminder = static_cast<int16_t>(made);
        return QTest::qWaitFor([&] { return shrunk(m, reminder); }, Deadline);
    }

    // A click where a person clicks to type into the target: the text of a note, the icon of
    // the shrunk reminder.
    bool clickOn(Target t) {
        if (t != Target::Reminder) {
            clickAndTime(centreOf(note(t)->viewport()));
            return true;
        }
        clickAndTime(centreOf(m.ContainerIcon(reminder)));
        return QTest::qWaitFor([&] { return !shrunk(m, reminder); }, Deadline);
    }

    QString whereKeysAre() const {
        QStringList seen;
        for (const Target t : targets())
            seen << QStringLiteral("%1 \"%2\"").arg(nameOf(t), text(t));
        seen << QStringLiteral("launcher %1 \"%2\"")
                    .arg(m.LauncherOpen() ? "open" : "closed", m.cboSearch->currentText());
        seen << QStringLiteral("%1 starts").arg(ws.shell().requests.size());
        return seen.join(", ");
    }

    static QString nameOf(Target t) {
        switch (t) {
        case Target::NoteA:
            return "note A";
        case Target::NoteB:
            return "note B";
        case Target::Reminder:
            return "reminder";
        }
        return {};
    }

private:
    int16_t newNote(const QString &title, float left) {
        state().InsertX = left;
        state().InsertY = 600;
        m.NewNote(QString(), title, false);
        return static_cast<int16_t>(state().ContainerCount - 1);
    }

    Workspace &ws;
    frmMain &m;
    QRect place;
    int16_t noteA = -1;
    int16_t noteB = -1;
    int16_t reminder = -1;
};

// The text with the keys typed at some caret: what the box holds once they all arrived.
bool typedInto(const QString &now, const QString &before, const QString &keys) {
    if (now.size() != before.size() + keys.size())
        return false;
    for (qsizetype at = 0; at <= before.size(); ++at)
        if (QString(before).insert(at, keys) == now)
            return true;
    return false;
}

} // namespace

class TestTypingX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestTypingX11", "keysLandWhereClicked", output,
                                                    300000, XServer::WindowManager::Openbox),
                                 output);
    }

    // Every row of the table at each place, in a workspace of its own; the rows that failed are
    // told together.
    void keysLandWhereClicked() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        QStringList failed;
        for (const QRect &place : workspacePlaces()) {
            for (const Row &row : rows()) {
                const QString where =
                    QStringLiteral("%1, workspace at %2").arg(row.name, describe(place));
                const QString failure = runRow(row, place);
                if (failure.isEmpty())
                    continue;
                qWarning("%s: %s", qPrintable(where), qPrintable(failure));
                failed << where + ": " + failure;
            }
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
    }

private:
    // What went wrong in the row, or nothing.
    static QString runRow(const Row &row, QRect place) {
        Workspace ws;
        Desk desk(ws, place);
        if (!desk.setUp())
            return "the workspace did not show";
        bool ready = true;
        if (row.before == Before::LauncherEscaped)
            ready = desk.useLauncher();
        else if (row.before == Before::Calculator)
            ready = desk.useCalculator();
        else if (row.before == Before::FreshReminder)
            ready = desk.makeReminder();
        if (!ready)
            return "the steps before the click failed: " + desk.whereKeysAre();
        for (const Step &step : row.steps) {
            const QString failure = runStep(ws, desk, step);
            if (!failure.isEmpty())
                return failure;
        }
        return {};
    }

    static QString runStep(Workspace &ws, Desk &desk, const Step &step) {
        QMap<Target, QString> before;
        for (const Target t : desk.targets())
            before[t] = desk.text(t);
        if (!desk.clickOn(step.click))
            return "the click did not open " + Desk::nameOf(step.click);
        typeKeys(step.keys);
        const QString failure =
            QStringLiteral("\"%1\" typed after a click on %2 lands as: ")
                .arg(QString(step.keys).replace("\n", "\\n"), Desk::nameOf(step.click));
        if (!QTest::qWaitFor(
                [&] { return typedInto(desk.text(step.click), before[step.click], step.keys); },
                Deadline))
            return failure + desk.whereKeysAre();
        bool othersKept = true;
        for (const Target t : desk.targets())
            othersKept = othersKept && (t == step.click || desk.text(t) == before[t]);
        if (!othersKept || ws.main().LauncherOpen() || !ws.shell().requests.isEmpty())
            return failure + desk.whereKeysAre();
        return {};
    }
};

TAVENDREL_TEST_MAIN(TestTypingX11)
#include "test_typing_x11.moc"

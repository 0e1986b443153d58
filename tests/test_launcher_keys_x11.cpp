// The keyboard launcher under a real X server, openbox and icewm, typed at with xdotool, the
// workspace at 200,100 and flush with the right edge: once the box is closed by Esc, or by a
// click on its arrow with nothing in it, or left empty by one Esc, the keys typed after a click
// into a note land in that note, every one of them, and the box is gone; keys typed after the
// arrow closed the box open it anew.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/Twips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 20000;

// How the box is opened, and closed or emptied, before the click.
enum class Row {
    EscTwice,           // "qz" typed on the bare workspace, Esc, Esc: closed
    EscOnce,            // "qz", one Esc: the text cleared, the box open beside the note
    ArrowAfterEsc,      // "qz", Esc, then a click on the arrow of the empty box: closed
    ArrowOpenedEmpty,   // opened empty, as the global hotkey opens it, then the arrow: closed
    ArrowThenTyping,    // "qz", Esc, the arrow; then letters typed without a click
    ArrowFromElsewhere, // opened empty while another program is in front, then the arrow
};

QString nameOf(Row row) {
    switch (row) {
    case Row::EscTwice:
        return "Esc twice";
    case Row::EscOnce:
        return "one Esc";
    case Row::ArrowAfterEsc:
        return "the arrow after Esc";
    case Row::ArrowOpenedEmpty:
        return "the arrow on the box opened empty";
    case Row::ArrowThenTyping:
        return "typing after the arrow";
    case Row::ArrowFromElsewhere:
        return "the arrow on the box opened behind another program";
    }
    return {};
}

void typeKeys(const QString &keys) {
    xdotool({"type", "--delay", "60", keys});
}

void pressKeys(const QStringList &names) {
    xdotool(QStringList{"key", "--delay", "60"} + names);
}

// Two notes; the second stands in the middle of the workspace, where the box opens over it.
class Desk {
public:
    Desk(Workspace &workspace, QRect box) : m(workspace.main()), place(box) {}

    bool setUp() {
        state().ExplodeEffect = false;
        state().FloatingToolbar = false; // a click on the bare workspace shows nothing
        if (!QTest::qWaitForWindowExposed(&m, Deadline))
            return false;
        m.mnuSuspendSlideOut_Click(); // docked at the edge it stays out while the row runs
        placeWorkspaceAt(m, place);
        if (!QTest::qWaitFor([&] { return m.geometry() == place; }, Deadline))
            return false;
        const double middleX = Twips::width(m.picBack) / 2;
        const double middleY = Twips::height(m.picBack) / 2;
        noteB = newNote("Note B", middleX - 1500, middleY - 2500);
        noteA = newNote("Note A", 600, 600);
        m.activateWindow();
        return QTest::qWaitFor([&] { return m.isActiveWindow(); }, Deadline);
    }

    QPlainTextEdit *note(int16_t n) const { return m.ContainerNote(n); }
    int16_t a() const { return noteA; }
    int16_t b() const { return noteB; }

    // Inside the note's text, above the box when it is open.
    QPoint textOf(int16_t n) const {
        const QWidget *view = note(n)->viewport();
        return view->mapToGlobal(QPoint(view->width() / 2, 8));
    }

    void clickBareWorkspace() {
        clickAt(m.picBack->mapToGlobal(QPoint(m.picBack->width() - 40, m.picBack->height() - 40)));
    }

    bool typeOnWorkspace(const QString &text) {
        clickBareWorkspace();
        typeKeys(text);
        return QTest::qWaitFor(
            [&] { return m.LauncherOpen() && m.cboSearch->currentText() == text; }, Deadline);
    }

    bool escape() {
        pressKeys({"Escape"});
        return QTest::qWaitFor([&] { return m.cboSearch->currentText().isEmpty(); }, Deadline);
    }

    bool clickArrow() {
        clickAt(m.lblGo->mapToGlobal(m.lblGo->rect().center()));
        return QTest::qWaitFor([&] { return !m.LauncherOpen(); }, Deadline);
    }

    QString whereKeysAre() const {
        return QStringLiteral("note A \"%1\", note B \"%2\", launcher %3 \"%4\", focus on %5")
            .arg(note(noteA)->toPlainText(), note(noteB)->toPlainText(),
                 m.LauncherOpen() ? "open" : "closed", m.cboSearch->currentText(),
                 QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : QString("nothing"));
    }

    frmMain &m;

private:
    int16_t newNote(const QString &title, double left, double top) {
        state().InsertX = float(left);
        state().InsertY = float(top);
        m.NewNote(QString(), title, false);
        return static_cast<int16_t>(state().ContainerCount - 1);
    }

    QRect place;
    int16_t noteA = -1;
    int16_t noteB = -1;
};

// Another program's window, in front of the workspace and away from it.
class OtherProgram {
public:
    OtherProgram() {
        process.start("xmessage", {"-geometry", "+40+720", "another program"});
        process.waitForStarted();
    }
    ~OtherProgram() {
        process.kill();
        process.waitForFinished(Deadline);
    }
    bool inFront(const frmMain &m) {
        const bool shown = QTest::qWaitFor(
            [] {
                return !xdotool({"search", "--name", "^xmessage$"}).trimmed().isEmpty();
            },
            Deadline);
        if (!shown)
            return false;
        const QString id = xdotool({"search", "--name", "^xmessage$"}).trimmed().split('\n').last();
        xdotool({"windowactivate", "--sync", id});
        return QTest::qWaitFor([&m] { return !m.isActiveWindow(); }, Deadline);
    }

private:
    QProcess process;
};

// At 200,100, and flush with the right edge lower down.
QList<QRect> workspacePlaces() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {QRect(200, 100, 1000, 600), QRect(screen.width() - 1000, 150, 1000, 600)};
}

// What went wrong in the row, or nothing.
QString runRow(Row row, QRect place) {
    Workspace ws;
    Desk desk(ws, place);
    frmMain &m = desk.m;
    if (!desk.setUp())
        return "the workspace did not show";
    int16_t target = desk.b();
    bool ready = true;
    switch (row) {
    case Row::EscTwice:
        ready = desk.typeOnWorkspace("qz") && desk.escape() && m.LauncherOpen();
        pressKeys({"Escape"});
        ready = ready && QTest::qWaitFor([&] { return !m.LauncherOpen(); }, Deadline);
        break;
    case Row::EscOnce:
        ready = desk.typeOnWorkspace("qz") && desk.escape() && m.LauncherOpen();
        break;
    case Row::ArrowAfterEsc:
    case Row::ArrowThenTyping:
        ready = desk.typeOnWorkspace("qz") && desk.escape() && desk.clickArrow();
        break;
    case Row::ArrowOpenedEmpty:
        target = desk.a();
        m.ShowPicJumpTo(QString());
        ready = QTest::qWaitFor([&] { return m.LauncherOpen(); }, Deadline) && desk.clickArrow();
        break;
    case Row::ArrowFromElsewhere: {
        target = desk.a();
        OtherProgram other;
        ready = other.inFront(m);
        m.ShowPicJumpTo(QString());
        ready = ready && QTest::qWaitFor([&] { return m.LauncherOpen(); }, Deadline) &&
                desk.clickArrow();
        break;
    }
    }
    if (!ready)
        return "the steps before the click failed: " + desk.whereKeysAre();

    if (row == Row::ArrowThenTyping) {
        typeKeys("w");
        if (!QTest::qWaitFor([&] { return m.LauncherOpen() && m.cboSearch->currentText() == "w"; },
                             Deadline))
            return "\"w\" typed after the arrow closed the box lands as: " + desk.whereKeysAre();
        return {};
    }
    const QString otherBefore = desk.note(target == desk.a() ? desk.b() : desk.a())->toPlainText();
    clickAt(desk.textOf(target));
    typeKeys("abc");
    const bool landed = QTest::qWaitFor(
        [&] { return desk.note(target)->toPlainText() == QLatin1String("abc"); }, Deadline);
    const QPlainTextEdit *other = desk.note(target == desk.a() ? desk.b() : desk.a());
    if (!landed || other->toPlainText() != otherBefore || m.LauncherOpen())
        return QStringLiteral("\"abc\" typed after a click on note %1 lands as: %2")
            .arg(target == desk.a() ? "A" : "B", desk.whereKeysAre());
    return {};
}

} // namespace

class TestLauncherKeysX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            QTest::newRow(qPrintable(XServer::windowManagerName(wm))) << wm;
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(XServer::WindowManager, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestLauncherKeysX11", "keysLandWhereClicked",
                                                    output, 300000, manager),
                                 output);
    }

    // Every row at each place, in a workspace of its own; the rows that failed are told together.
    void keysLandWhereClicked() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        QStringList failed;
        for (const QRect &place : workspacePlaces()) {
            for (const Row row :
                 {Row::EscTwice, Row::EscOnce, Row::ArrowAfterEsc, Row::ArrowOpenedEmpty,
                  Row::ArrowThenTyping, Row::ArrowFromElsewhere}) {
                const QString where = QStringLiteral("%1, workspace at %2,%3")
                                          .arg(nameOf(row))
                                          .arg(place.x())
                                          .arg(place.y());
                const QString failure = runRow(row, place);
                if (failure.isEmpty())
                    continue;
                qWarning("%s: %s", qPrintable(where), qPrintable(failure));
                failed << where + ": " + failure;
            }
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
    }
};

TAVENDREL_TEST_MAIN(TestLauncherKeysX11)
#include "test_launcher_keys_x11.moc"

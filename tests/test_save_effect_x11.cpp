// The effect of "Save Workspace" under a real X server with a window manager, the machine busy
// and another program's window beside the workspace, which stands at 200,100: after F8 the
// workspace bursts outward over its surroundings, and the person goes on at once.
// - The drags made 0.3 s after F8, and those made while a frame of the effect is seen to lie over
//   them, reach what lies under the effect: the text of the other program and the text of a note
//   each selected by a drag across it; the note then has the keyboard, and the key typed next
//   takes the place of its text.
// - The effect is over within the time of its frames and a little more, however slowly they are
//   drawn, and the workspace keeps the keyboard.
// - A container's own effect takes no click either: its fold button, clicked while the fold's
//   effect lies over it, unfolds it again.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/PointerPath.h"
#include "support/TestMain.h"
#include "support/TypingWindow.h"
#include "support/XServer.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTextBlock>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace testcontainers;
using namespace xpointer;
using namespace std::chrono_literals;

namespace {

// Long enough for the X server, the window manager and the tools on a loaded machine.
constexpr int Deadline = 30000;

// The frames of the save's effect: the burst (12 at 50 a second), then the blast (5 at 30).
constexpr std::chrono::milliseconds FramesTime = 240ms + 167ms;
// How long each frame of the effect takes to draw in the row that times it: as on a machine far
// busier than the loops make it (all its frames drawn one after the other would take 1.7 s).
constexpr std::chrono::milliseconds SlowFrame = 100ms;
// What drawing so slowly may add to the frames' time: the window's first drawing and a frame that
// ends after the effect's time, each as slow as the busy machine draws it, and the rounds of
// events before them.
constexpr std::chrono::milliseconds Margin = 2 * SlowFrame + 600ms;

// The machine as busy as when a build runs beside: loops that never rest, one on each of a few
// processors, for as long as the row runs.
class BusyMachine {
public:
    explicit BusyMachine(int loops) {
        for (int i = 0; i < loops; ++i) {
            auto loop = std::make_unique<QProcess>();
            loop->start(QStringLiteral("sh"), {QStringLiteral("-c"), "while :; do :; done"});
            loops_.push_back(std::move(loop));
        }
    }
    ~BusyMachine() {
        for (auto &loop : loops_) {
            loop->kill();
            loop->waitForFinished(10000);
        }
    }
    bool busy() const {
        for (const auto &loop : loops_)
            if (!loop->waitForStarted(Deadline))
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<QProcess>> loops_;
};

QString xTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

// The ends of the first line of a note's text on the screen: just before its first letter and just
// past its last.
std::pair<QPoint, QPoint> firstLineOf(QPlainTextEdit *note) {
    QTextCursor line(note->document()->firstBlock());
    const QPoint start = note->cursorRect(line).center() - QPoint(2, 0);
    line.movePosition(QTextCursor::EndOfBlock);
    const QPoint end = note->cursorRect(line).center() + QPoint(6, 0);
    QWidget *text = note->viewport();
    return {text->mapToGlobal(start), text->mapToGlobal(end)};
}

// The desk of a row, on a busy machine: the other program's window with "one two" typed into it,
// which had the
// keyboard when the workspace came; the workspace at 200,100 down to just above that window, with
// two notes, the first of which the person has clicked into, the second holding "three four".
class Desk {
public:
    // Empty once all is set, else what went wrong.
    QString setUp() {
        if (!load.busy())
            return QStringLiteral("the machine could not be made busy");
        if (!other.takeKeyboard())
            return QStringLiteral("the other program never took the keyboard");
        {
            Typist typing(QStringLiteral("one two"));
            if (!QTest::qWaitFor([&] { return other.typed == QLatin1String("one two"); }, Deadline))
                return "the other program has \"" + other.typed + "\"";
        }
        // Below where the workspace is to stand, within the reach of its effect.
        xdotool({QStringLiteral("windowmove"), other.window, QStringLiteral("300"),
                 QStringLiteral("y")});
        if (!QTest::qWaitFor(
                [&] {
                    field = placeIn(
                        xTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), other.window}));
                    return field.left() >= 300;
                },
                Deadline))
            return QStringLiteral("the other program's window never moved");
        const QRect frame = frameOf(other.window.toULong(nullptr, 16));
        ws = std::make_unique<Workspace>();
        m = &ws->main();
        state().FloatingToolbar = false; // a click on the bare workspace shows nothing
        if (!QTest::qWaitForWindowExposed(m, Deadline))
            return QStringLiteral("the workspace never showed");
        // The burst covers the other program's window a few frames after it starts.
        const QRect box(200, 100, 1000, frame.top() - 12 - 100);
        placeWorkspaceAt(*m, box);
        if (!QTest::qWaitFor([&] { return m->geometry() == box; }, Deadline))
            return QStringLiteral("the workspace never stood at 200,100");
        noteB = newNote(QStringLiteral("Note B"), 6000);
        noteA = newNote(QStringLiteral("Note A"), 600);
        note(noteB)->setPlainText(QStringLiteral("three four"));
        // Under openbox on a loaded machine the first click on this process's fresh workspace
        // was at times not taken for an activation (as in test_ways_back_x11): the workspace is
        // made active first, as the program makes itself when it starts.
        m->activateWindow();
        if (!QTest::qWaitFor([&] { return m->isActiveWindow(); }, Deadline))
            return "the workspace never came in front: " + seen();
        return clickedInto(note(noteA));
    }

    // A click on the bare workspace, which takes the keyboard from the note, and F8.
    xpointer::PointerPath &saveFromTheBareWorkspace(xpointer::PointerPath &hand) const {
        const QPoint bare =
            m->picBack->mapToGlobal(QPoint(m->picBack->width() - 60, m->picBack->height() - 40));
        return hand.moveTo(bare, 1, 0).press().release().pause(100).key(QStringLiteral("F8"));
    }

    QString workspaceId() const { return QStringLiteral("0x") + QString::number(m->winId(), 16); }

    // The note has the keyboard once the person has clicked into it.
    QString clickedInto(QPlainTextEdit *note) {
        pointerTo(centreOf(note->viewport()));
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        if (!QTest::qWaitFor([&] { return m->isActiveWindow() && note->hasFocus(); }, Deadline))
            return "the note clicked into has no keyboard: " + seen();
        return {};
    }

    // The keys, typed as a person types them, land in the note: it then holds the text expected
    // (by default its text with the keys at its end).
    QString typedInto(QPlainTextEdit *note, const QString &keys, QString expected = {}) {
        if (expected.isEmpty())
            expected = note->toPlainText() + keys;
        Typist typing(keys);
        if (!QTest::qWaitFor([&] { return typing.done() && note->toPlainText() == expected; },
                             Deadline))
            return "typed \"" + keys + "\": " + seen();
        return {};
    }

    // Where the keys and the texts are, for a failure's message.
    QString seen() const {
        const QWidget *focus = QApplication::focusWidget();
        return QStringLiteral("the workspace %1active, the keys go to %2; note A has \"%3\", note "
                              "B \"%4\", the other program \"%5\" (\"%6\" selected), active "
                              "window %7 \"%8\" (the other program %9)")
            .arg(m->isActiveWindow() ? "" : "not ")
            .arg(focus ? focus == note(noteA)   ? QStringLiteral("note A")
                         : focus == note(noteB) ? QStringLiteral("note B")
                                                : focus->objectName()
                       : QStringLiteral("none"))
            .arg(note(noteA)->toPlainText(), note(noteB)->toPlainText(), other.typed,
                 other.selected, activeWindowId(),
                 xdotool({QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}))
            .arg(other.window);
    }

    QPlainTextEdit *note(int16_t n) const { return m->ContainerNote(n); }

    // The person's two drags, each from its first point to its second: across the words in the
    // other program's field, and across those of note B.
    QList<std::pair<QPoint, QPoint>> drags() const {
        const int y = field.center().y();
        return {{QPoint(field.left() + 3, y), QPoint(field.right() - 3, y)},
                firstLineOf(note(noteB))};
    }

    // Empty once both drags have arrived: the words of each selected, note B with the keyboard,
    // and the key typed next in the place of its words; and the effect is over. Else what went
    // wrong.
    QString draggedAcross() {
        QPlainTextEdit *second = note(noteB);
        if (!QTest::qWaitFor([&] { return other.selected == QLatin1String("one two"); }, Deadline))
            return "the drag in the other program never arrived: " + seen();
        if (!QTest::qWaitFor(
                [&] {
                    return m->isActiveWindow() && second->hasFocus() &&
                           second->textCursor().selectedText() == QLatin1String("three four");
                },
                Deadline))
            return "the drag in note B never arrived: " + seen() + ", \"" +
                   second->textCursor().selectedText() + "\" selected in note B";
        if (const QString typed = typedInto(second, QStringLiteral("b"), QStringLiteral("b"));
            !typed.isEmpty())
            return typed;
        if (!note(noteA)->toPlainText().isEmpty() || other.typed != QLatin1String("one two"))
            return "keys landed elsewhere: " + seen();
        if (!QTest::qWaitFor(effectsOver, Deadline))
            return QStringLiteral("the effect never ended");
        return {};
    }

    BusyMachine load{4};
    TypingWindow other;
    std::unique_ptr<Workspace> ws; // started once the other program has the keyboard
    frmMain *m = nullptr;
    QRect field; // the other program's text field on the screen
    int16_t noteA = -1;
    int16_t noteB = -1;

private:
    int16_t newNote(const QString &title, double top) {
        state().InsertX = 1500;
        state().InsertY = top;
        m->NewNote(QString(), title, false);
        return static_cast<int16_t>(state().ContainerCount - 1);
    }
};

// xdotool's steps that move the pointer through the points, a person's 30 ms apart.
QStringList moves(const QList<QPoint> &points) {
    QStringList steps;
    for (const QPoint &p : points)
        steps << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep"
              << "0.03";
    return steps;
}

// Hands each frame of the effect windows, once it is drawn and on the screen, to `act` (at the
// start of the effect's next round of events), until `act` says it is done.
class EffectFrames : public QObject {
public:
    explicit EffectFrames(std::function<bool(const QRect &frame)> onFrame)
        : act(std::move(onFrame)) {
        qApp->installEventFilter(this);
    }
    ~EffectFrames() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (done || e->type() != QEvent::Paint ||
            watched->objectName() != QLatin1String("frmExplode") || !watched->isWidgetType())
            return false;
        const QRect frame = static_cast<QWidget *>(watched)->geometry();
        QTimer::singleShot(0, this, [this, frame] {
            if (!done)
                done = act(frame);
        });
        return false;
    }

private:
    std::function<bool(const QRect &)> act;
    bool done = false;
};

// Every frame of the effect windows (each place it is drawn at) takes this long to draw, as on a
// machine far busier still.
class SlowFrames : public QObject {
public:
    explicit SlowFrames(std::chrono::milliseconds each) : drawing(each) {
        qApp->installEventFilter(this);
    }
    ~SlowFrames() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() != QEvent::Paint || watched->objectName() != QLatin1String("frmExplode") ||
            !watched->isWidgetType())
            return false;
        const QRect place = static_cast<QWidget *>(watched)->geometry();
        if (place != lastPlace)
            QThread::msleep(static_cast<unsigned long>(drawing.count()));
        lastPlace = place;
        return false;
    }

private:
    std::chrono::milliseconds drawing;
    QRect lastPlace;
};

QString describe(const std::chrono::milliseconds &ms) {
    return QString::number(ms.count()) + QStringLiteral(" ms");
}

} // namespace

class TestSaveEffectX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager({
            {"clicks and drags 0.3 s after F8 reach what lies under the effect", "clicksGoThrough"},
            {"drags while the effect lies over them reach what lies under it",
             "dragsUnderThePlayingEffect"},
            {"the effect lasts its frames' time and leaves the keyboard where it was",
             "effectKeepsItsTime"},
            {"a click under a container's fold effect reaches the fold button",
             "clickUnderAFoldEffect"},
        });
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestSaveEffectX11", function, output, 300000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // The other program of the rows, started by them.
    void typingWindow() {
        if (!XServer::inChild())
            QSKIP("started by the rows");
        TypingWindow::run();
    }

    void clicksGoThrough() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Desk desk;
        QCOMPARE(desk.setUp(), QString());
        EffectWatch effects;

        // F8 on the bare workspace, and 0.3 s later the two drags.
        PointerPath hand;
        desk.saveFromTheBareWorkspace(hand).pause(300);
        for (const auto &[from, to] : desk.drags())
            hand.moveTo(from, 1, 0).press().moveTo(to, 8, 30).release();
        hand.start();
        QVERIFY(hand.played(Deadline));
        screenshot(QStringLiteral("save-effect-clicks"),
                   desk.m->frameGeometry().adjusted(-120, -120, 120, 160));
        QTRY_VERIFY2_WITH_TIMEOUT(effects.shown.size() == 1, "F8 played no effect", Deadline);
        QCOMPARE(desk.draggedAcross(), QString());
    }

    // The same drags while the effect is seen to lie over both of them: the program is held in
    // the effect's next round of events until they are done.
    void dragsUnderThePlayingEffect() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Desk desk;
        QCOMPARE(desk.setUp(), QString());
        const QList<std::pair<QPoint, QPoint>> drags = desk.drags();
        QRect coveredBy;
        EffectFrames frames([&](const QRect &frame) {
            for (const auto &[from, to] : drags)
                if (!frame.contains(from) || !frame.contains(to))
                    return false;
            coveredBy = frame;
            QStringList steps;
            for (const auto &[from, to] : drags)
                steps << moves({from}) << "mousedown"
                      << "1" << moves({(from + to) / 2, to}) << "mouseup"
                      << "1";
            xdotool(steps);
            return true;
        });
        // A machine so busy that the effect dropped every frame that would have covered the drags
        // leaves them undone: the person saves again.
        EffectWatch effects;
        for (qsizetype save = 1; save <= 5 && coveredBy.isEmpty(); ++save) {
            PointerPath hand;
            desk.saveFromTheBareWorkspace(hand);
            hand.start();
            QVERIFY(hand.played(Deadline));
            QTRY_VERIFY2_WITH_TIMEOUT(!coveredBy.isEmpty() || effects.lasted.size() == save,
                                      "F8 played no effect", Deadline);
        }
        QVERIFY2(!coveredBy.isEmpty(), "no frame of five effects covered the drags");
        QCOMPARE(desk.draggedAcross(), QString());
    }

    void effectKeepsItsTime() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Desk desk;
        QCOMPARE(desk.setUp(), QString());
        EffectWatch effects;
        SlowFrames slowly(SlowFrame);

        PointerPath hand;
        desk.saveFromTheBareWorkspace(hand);
        hand.start();
        QVERIFY(hand.played(Deadline));
        QTRY_COMPARE_WITH_TIMEOUT(effects.lasted.size(), 1, Deadline);
        QVERIFY2(effects.lasted.first() <= FramesTime + Margin,
                 qPrintable("the effect stood for " + describe(effects.lasted.first()) +
                            ", its frames take " + describe(FramesTime)));
        // The effect never took the keyboard: the workspace is still in front.
        QVERIFY2(desk.m->isActiveWindow() && activeWindowId() == desk.workspaceId(),
                 qPrintable(desk.seen()));
        QCOMPARE(desk.clickedInto(desk.note(desk.noteA)), QString());
        QCOMPARE(desk.typedInto(desk.note(desk.noteA), QStringLiteral("a")), QString());
        QCOMPARE(desk.other.typed, QStringLiteral("one two"));
    }

    // The containers' effects take no input either: the fold button, clicked again while the
    // fold's blast lies over it, unfolds the container.
    void clickUnderAFoldEffect() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Desk desk;
        QCOMPARE(desk.setUp(), QString());
        state().ExplodeEffect = true;
        state().FoldUnfoldEffect = true;
        // On a quiet machine the effect's first frame comes within the toolkit's double-click
        // time, and two clicks on the button so close together are a double-click, which the
        // button does not take for a second click: the second click here stands for a later one.
        QStyleHints *hints = QGuiApplication::styleHints();
        const int doubleClickTime = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(1);
        const auto restore =
            qScopeGuard([&] { hints->setMouseDoubleClickInterval(doubleClickTime); });
        const QPoint button = centreOf(desk.m->lblFoldUnfold(desk.noteB));
        QRect coveredBy;
        EffectFrames frames([&](const QRect &frame) {
            if (!frame.contains(button))
                return false;
            coveredBy = frame;
            xdotool({QStringLiteral("click"), QStringLiteral("1")});
            return true;
        });
        pointerTo(button);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        QTRY_VERIFY2_WITH_TIMEOUT(!coveredBy.isEmpty(), "the fold played no effect over its button",
                                  Deadline);
        QTRY_VERIFY2_WITH_TIMEOUT(
            !folded(*desk.m, desk.noteB),
            qPrintable("the click under the effect never unfolded note B: " + desk.seen()),
            Deadline);
        QTRY_VERIFY_WITH_TIMEOUT(effectsOver(), Deadline);
    }
};

TAVENDREL_TEST_MAIN(TestSaveEffectX11)
#include "test_save_effect_x11.moc"

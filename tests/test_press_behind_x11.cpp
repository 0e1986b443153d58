// A press on the workspace while a detached note has the keys, under openbox and under icewm,
// with another program's window open beside: the launcher left open on the workspace before
// closes as it does for a press on the workspace in front, even when the detached note comes to
// the front again as the menu the press opened closes. A right click on a note's title opens
// its menu, "&Remove Containers" asks, No keeps the note, and the word typed next opens the
// launcher afresh with it.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/Shown.h"
#include "support/TestMain.h"
#include "support/TypingWindow.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 30000;

QPoint centreOf(const QWidget *w) {
    return w->mapToGlobal(w->rect().center());
}

// The program's windows shown, and the one with the keys, for a failure's message.
QString shownWindows() {
    QStringList shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << QStringLiteral("%1 \"%2\"%3")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                              w->isActiveWindow() ? " (active)" : "");
    return QStringLiteral("; shown: ") + shown.join(QStringLiteral(", "));
}

void typeAndWait(const QString &keys) {
    Typist typing(keys);
    QTRY_VERIFY_WITH_TIMEOUT(typing.done(), Deadline);
}

} // namespace

class TestPressBehindX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager(
            {{"a note's menu opened behind a detached note", "noteMenuBehindDetached"}});
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestPressBehindX11", function, output, 180000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // The other program of the rows, started by them.
    void typingWindow() {
        if (!XServer::inChild())
            QSKIP("started by the rows");
        TypingWindow::run();
    }

    void noteMenuBehindDetached() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        TypingWindow other;
        Workspace ws;
        frmMain &m = ws.main();
        state().Animate = false;
        state().ExplodeEffect = false;
        state().ConfirmDelete = true;
        state().seams.active = false; // the question shows and waits for its answer
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        m.TimerHide.stop(); // only the test moves the workspace
        placeWorkspaceAt(m, QRect(200, 100, 800, 500));
        const int16_t noteB = make(m, 600, 1200, 3600, 2400);
        m.ContainerLabel(noteB)->setText("Note B");
        m.lblPinNote_Click(noteB);
        const int16_t noteE = make(m, 5400, 1200, 3600, 2400);
        m.ContainerLabel(noteE)->setText("Note E");
        m.lblPinNote_Click(noteE);
        frmContainer *window = detachTo(m, noteE, {1010, 150});
        QVERIFY(window);
        QPlainTextEdit *detached = window->findChild<QPlainTextEdit *>();
        QVERIFY(detached);
        QVERIFY2(other.takeKeyboard(), "the other program never took the keyboard");

        const auto seen = [&] {
            return QStringLiteral("the launcher %1 \"%2\", note B \"%3\", detached note E \"%4\", "
                                  "the other program \"%5\"")
                       .arg(m.LauncherOpen() ? "open" : "closed", m.cboSearch->currentText(),
                            m.ContainerNote(noteB)->toPlainText(), detached->toPlainText(),
                            other.typed) +
                   shownWindows();
        };
        // The person types into Note B, keeps it by its menu's question, and types on: the word
        // opens the launcher, which stays open with it.
        QPlainTextEdit *textB = m.ContainerNote(noteB);
        clickAt(centreOf(textB->viewport()));
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow() && textB->hasFocus(), Deadline);
        typeAndWait("q1e");
        QTRY_VERIFY2_WITH_TIMEOUT(textB->toPlainText() == "q1e", qPrintable(seen()), Deadline);
        keptByItsQuestion(m, noteB);
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(seen()));
        typeAndWait("k2p");
        QTRY_VERIFY2_WITH_TIMEOUT(m.LauncherOpen() && m.cboSearch->currentText() == "k2p",
                                  qPrintable(seen()), Deadline);
        // The person types into the detached note, then turns to Note B's menu on the workspace.
        clickAt(centreOf(detached->viewport()));
        QTRY_VERIFY_WITH_TIMEOUT(detached->hasFocus(), Deadline);
        typeAndWait("w3b");
        QTRY_VERIFY2_WITH_TIMEOUT(detached->toPlainText() == "w3b", qPrintable(seen()), Deadline);
        keptByItsQuestion(m, noteB);
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(seen()));

        typeAndWait("k4m");
        QTRY_VERIFY2_WITH_TIMEOUT(m.LauncherOpen() && m.cboSearch->currentText() == "k4m",
                                  qPrintable(seen()), Deadline);
        QVERIFY2(detached->toPlainText() == "w3b" && textB->toPlainText() == "q1e" &&
                     other.typed.isEmpty(),
                 qPrintable(seen()));
    }

private:
    // A right click on the note's title, "&Remove Containers" clicked in the menu it opens, and
    // the question's No clicked: the note stays.
    static void keptByItsQuestion(frmMain &m, int16_t n) {
        QLabel *title = m.ContainerLabel(n);
        clickAt(title->mapToGlobal(QPoint(20, title->height() / 2)), 3);
        QTRY_VERIFY_WITH_TIMEOUT(m.mnuContainer->isVisible(), Deadline);
        // The question waits for its answer in a loop of its own, where only a timer reaches.
        bool answered = false;
        QRect lastPlace;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            QMessageBox *box = shownWindowOf<QMessageBox>();
            if (answered || !box || !box->windowHandle()->isExposed())
                return;
            // Clicked where the box stands once the manager has placed it and it stays there.
            const QRect place = placeOnScreen(box->winId());
            if (place != lastPlace) {
                lastPlace = place;
                return;
            }
            answered = true;
            const QWidget *no = box->button(QMessageBox::No);
            clickAt(place.topLeft() + no->mapTo(box, no->rect().center()));
        });
        answer.start(100);
        xdotool({"key", "r"});
        QTRY_VERIFY_WITH_TIMEOUT(answered && !shownWindowOf<QMessageBox>(), Deadline);
        QVERIFY(live(n));
    }
};

TAVENDREL_TEST_MAIN(TestPressBehindX11)
#include "test_press_behind_x11.moc"

// A path typed into Add File Shortcut, under openbox and under icewm, with the workspace away from
// the screen's corner: the dialog takes it as typed even when the toolkit has lost count of the
// dialog being the active window as the keys arrive (it makes the list of completions the active
// window while the list holds the keyboard, and when the list hides as the path is typed on it
// may hear nothing of the dialog having the keys again). Enter chooses the typed file; before,
// the dialog put a name selected in its list in place of the path, and Enter opened a folder the
// path passed through and emptied the field.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/Shown.h"
#include "support/TestMain.h"
#include "support/TypingWindow.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "core/ProgramState.h"
#include "core/clsShortcut.h"
#include "workspace/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 30000;

// The toolkit's count of active windows as the completions' list leaves it when it hides.
void noWindowCountedActive() {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(nullptr);
    QT_WARNING_POP
}

} // namespace

class TestTypedPathX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        XServer::addRowsUnderEachManager(
            {{"a path typed while no window counts as active", "typedWithoutActiveWindow"}});
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QFETCH(int, manager);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestTypedPathX11", function, output, 180000,
                                                    static_cast<XServer::WindowManager>(manager)),
                                 output);
    }

    // Add File Shortcut opened with Ctrl+F on the bare workspace; the dialog comes up with the
    // keys; the toolkit then counts no window active, and the path of a file in another folder
    // is typed and Enter pressed at once, as a fast typist does.
    void typedWithoutActiveWindow() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        QTemporaryDir home;
        const QString start = home.path() + "/start";
        const QString file = home.path() + "/files/walk1.txt";
        testfiles::writeFile(start + "/other.txt", "other\n");
        testfiles::writeFile(file, "walk\n");
        Workspace ws;
        frmMain &m = ws.main();
        state().Animate = false;
        state().seams.active = false; // the toolkit's own dialog shows and waits
        state().LastFolder = start;
        QVERIFY(QTest::qWaitForWindowExposed(&m, Deadline));
        m.TimerHide.stop(); // only the test moves the workspace
        placeWorkspaceAt(m, QRect(200, 100, 800, 500));
        clickAt(m.picBack->mapToGlobal(QPoint(400, 300)));
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), Deadline);

        QString seen = QStringLiteral("the dialog never showed with the keys");
        bool typed = false;
        QElapsedTimer sinceTyped;
        QTimer typist; // the dialog waits for its answer in a loop of its own
        connect(&typist, &QTimer::timeout, [&] {
            QFileDialog *dialog = shownWindowOf<QFileDialog>();
            auto *field = dialog ? dialog->findChild<QLineEdit *>("fileNameEdit") : nullptr;
            if (typed || !field || !field->hasFocus())
                return;
            typed = true;
            sinceTyped.start();
            noWindowCountedActive();
            xdotool({"type", "--delay", "12", file});
            xdotool({"key", "Return"});
        });
        connect(&typist, &QTimer::timeout, [&] {
            if (QFileDialog *dialog = shownWindowOf<QFileDialog>()) {
                const auto *field = dialog->findChild<QLineEdit *>("fileNameEdit");
                seen = QStringLiteral("the dialog stayed open in \"%1\", its name field \"%2\"")
                           .arg(dialog->directory().path(), field ? field->text() : QString());
                // Closed in the end, so that the test goes on to report what it saw.
                if (typed && sinceTyped.hasExpired(Deadline))
                    dialog->reject();
            }
        });
        typist.start(100);
        xdotool({"key", "ctrl+f"});
        QTRY_VERIFY2_WITH_TIMEOUT(typed && !shownWindowOf<QFileDialog>(), qPrintable(seen),
                                  Deadline);
        const auto newest = state().NewestShortcut;
        const QString added = newest >= 0 ? state().ShortcutSlots[newest].Obj->Path : QString();
        QVERIFY2(added == file, qPrintable(seen + ", the shortcut added: \"" + added + "\""));
    }
};

TAVENDREL_TEST_MAIN(TestTypedPathX11)
#include "test_typed_path_x11.moc"

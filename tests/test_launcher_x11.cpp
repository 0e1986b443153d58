// The keyboard launcher under a real X server, typed with xdotool: "=", an expression and
// Return show the result and C copies it, also after the box was opened and closed before; a
// name's first letters and Return really start its script. Pictures of the box's modes, the
// speed-launch list and the tag view are saved into the folder TAVENDREL_SCREENSHOTS names.
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"
#include "support/XServer.h"

#include "core/frmInput.h"
#include "platform/linux/LinuxShell.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>

namespace {

constexpr int Deadline = 30000;

int16_t addFile(frmMain &m, const QString &path, double left, double top) {
    QString p = path;
    m.AddFile(p, m.picBack, float(left), float(top));
    return int16_t(state().ShortcutCount - 1);
}

void typeText(const QString &text) {
    xpointer::xdotool({"type", "--delay", "80", text});
}

void keys(const QStringList &names) {
    xpointer::xdotool(QStringList{"key", "--delay", "80"} + names);
}

// A manager drops a request to activate a window it has not taken on yet (just shown, on a loaded
// machine): the request is made again now and then.
bool activate(frmMain &m) {
    QElapsedTimer asked;
    return QTest::qWaitFor(
        [&] {
            if (!asked.isValid() || asked.elapsed() > 2000) {
                m.activateWindow();
                asked.start();
            }
            return m.isActiveWindow();
        },
        Deadline);
}

} // namespace

class TestLauncherX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestLauncherX11", "typedUnderX", output, 240000), output);
    }

    void typedUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        state().platform.shell = std::make_unique<LinuxShell>();
        frmMain &m = ws.main();
        const QString out = ws.tempPath() + "/started.txt";
        addFile(m, testfiles::argumentRecorder(ws.tempPath() + "/greeter.sh", out), 1500, 1500);
        addFile(m, testfiles::writeFile(ws.tempPath() + "/notes.txt", "n"), 1500, 2100);
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));

        // The box's modes, opened as the global hotkey opens it and typed into.
        for (const auto &[name, text] :
             {std::pair{"launcher-folder", "/usr"}, std::pair{"launcher-tag", "t:work"},
              std::pair{"launcher-url", "example.org"}}) {
            QVERIFY(activate(m));
            m.ShowPicJumpTo(QString());
            typeText(text);
            QTRY_COMPARE_WITH_TIMEOUT(m.cboSearch->currentText(), QString(text), Deadline);
            xpointer::screenshot(name);
            keys({"Escape", "Escape"});
            QTRY_VERIFY_WITH_TIMEOUT(!m.LauncherOpen(), Deadline);
        }
        QVERIFY(activate(m));
        m.ShowPicJumpTo(QString());
        typeText("/usr/");
        QTRY_COMPARE_WITH_TIMEOUT(m.cboSearch->currentText(), QString("/usr/"), Deadline);
        keys({"Down"});
        QTRY_VERIFY_WITH_TIMEOUT(m.cboSearch->count() > 0, Deadline);
        xpointer::screenshot("launcher-folder-list");
        keys({"Escape", "Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(!m.LauncherOpen(), Deadline);
        QVERIFY(!m.TextHasFocus);

        // "=" typed on the workspace after the box was closed, an expression, Return: the
        // result box, whose C copies the value.
        QString shown;
        bool copied = false;
        onNextModal([&shown, &copied](QWidget *w) {
            auto *form = qobject_cast<frmInput *>(w);
            QVERIFY(form);
            shown = form->txtInput->text();
            form->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), Deadline);
            xpointer::screenshot("calculator-result");
            keys({"c"});
            QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), Deadline);
            copied = true;
        });
        QVERIFY(activate(m));
        typeText("=");
        QTRY_VERIFY_WITH_TIMEOUT(m.LauncherOpen(), Deadline);
        typeText("2+3*4");
        QTRY_COMPARE_WITH_TIMEOUT(m.cboSearch->currentText(), QString("=2+3*4"), Deadline);
        QTRY_COMPARE_WITH_TIMEOUT(m.lblJumpToLink->text(), QString("Calculator"), Deadline);
        xpointer::screenshot("launcher-calculator");
        keys({"Return"});
        QTRY_VERIFY_WITH_TIMEOUT(copied, Deadline);
        QCOMPARE(shown, QString("14"));
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QString("14"), Deadline);
        QVERIFY(!m.LauncherOpen());

        // The tag view, pictured.
        state().ShortcutSlots[0].Obj->Tags = "work";
        m.ShowTagView("work", -1);
        xpointer::screenshot("tag-view");
        m.UhideTags();

        // A name's first letters typed on the workspace, then Return: the script runs. The
        // workspace stays out (its collapse suspended), for the picture of the list below.
        m.mnuSuspendSlideOut->setChecked(true);
        QVERIFY(activate(m));
        typeText("gree");
        QTRY_COMPARE_WITH_TIMEOUT(m.cboSearch->currentText(), QString("gree"), Deadline);
        QTRY_COMPARE_WITH_TIMEOUT(m.lblJumpToLink->text(), QString("greeter.sh"), Deadline);
        xpointer::screenshot("launcher-match");
        keys({"Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!testfiles::linesOf(out).isEmpty(), 60000);
        QVERIFY(!m.LauncherOpen());

        // The speed-launch list, pictured (it collapses the workspace first).
        state().ShortcutSlots[0].Obj->SpeedLaunch = 1;
        state().ShortcutSlots[1].Obj->SpeedLaunch = 4;
        bool listed = false;
        onNextModal([&listed](QWidget *w) {
            w->activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), Deadline);
            xpointer::screenshot("speed-launch");
            listed = true;
            w->close();
        });
        m.ShowQuickLaunch();
        QVERIFY(listed);
        m.mnuSuspendSlideOut->setChecked(false);
    }
};

TAVENDREL_TEST_MAIN(TestLauncherX11)
#include "test_launcher_x11.moc"

// Under a real X server with a window manager, the workspace away from the screen's origin and
// typed at with xdotool: a reminder's text that took the keyboard when a click on its clock
// icon opened it gives the keyboard back when the reminder shrinks again, so that the letters
// typed next open the launcher and never reach the shrunk text. The same for a folded one.
// The floating toolbar a click on the bare workspace shows leaves the keyboard with the
// workspace and stands above it.
#include "support/Containers.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/Twips.h"
#include "workspace/frmToolbar.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QWindow>

using namespace testcontainers;
using namespace xpointer;

namespace {

// A reminder with a text of its own, shrunk to its clock icon.
int16_t shrunkReminder(frmMain &m) {
    const int16_t n = make(m, 1200, 1200, 3000, 2500);
    m.ContainerLabel(n)->setText("Dentist");
    makeReminder(n);
    m.ContainerNote(n)->setPlainText("Bring the card");
    m.ContainerNote(n)->show();
    m.ShrinkExpandContainer(n, false);
    return n;
}

bool holdsKeyboard(const frmMain &m, const QWidget *control) {
    const QWidget *focused = m.focusWidget();
    return focused && (focused == control || control->isAncestorOf(focused));
}

// The top-level windows from the bottom of the stack to its top, as the window manager has
// them.
QList<WId> stackingOrder() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished(10000);
    const QString listed = QString::fromUtf8(xprop.readAllStandardOutput()).section('#', 1);
    QList<WId> order;
    for (const QString &id : listed.split(',', Qt::SkipEmptyParts))
        order << static_cast<WId>(id.trimmed().toULongLong(nullptr, 16));
    return order;
}

QString describeStacking() {
    QStringList ids;
    for (const WId id : stackingOrder())
        ids << QString::number(id, 16);
    return ids.join(' ');
}

// The window's own id (the widget's may name one it had before its flags changed).
WId windowOf(const QWidget *w) {
    return w->windowHandle() ? w->windowHandle()->winId() : 0;
}

bool stackedAbove(const QWidget *upper, const QWidget *lower) {
    const QList<WId> order = stackingOrder();
    const qsizetype up = order.indexOf(windowOf(upper));
    const qsizetype low = order.indexOf(windowOf(lower));
    return up >= 0 && low >= 0 && up > low;
}

bool toolbarShown() {
    const frmToolbar *toolbar = frmToolbar::Loaded();
    return toolbar && toolbar->isVisible() && !toolbar->TimerFadeIn.isActive();
}

} // namespace

class TestKeyboardFocusX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("shrunk reminder") << "shrunkReminderGivesBackTheKeyboard";
        QTest::newRow("floating toolbar") << "floatingToolbarLeavesTheKeyboard";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestKeyboardFocusX11", function, output, 90000), output);
    }

    void shrunkReminderGivesBackTheKeyboard() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        state().FloatingToolbar = false; // a click on the bare workspace shows nothing
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        const QRect box(200, 100, 1000, 600);
        placeWorkspaceAt(m, box);
        QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, 10000);
        const int16_t n = shrunkReminder(m);
        QPlainTextEdit *note = m.ContainerNote(n);
        QTRY_VERIFY(shrunk(m, n));
        m.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);

        // A click on the clock icon opens the reminder, its text taking the keyboard.
        pointerTo(m.ContainerIcon(n)->mapToGlobal(QPoint(10, 10)));
        xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(!shrunk(m, n), 10000);
        QTRY_VERIFY(holdsKeyboard(m, note));

        // The pointer leaves for the bare workspace: the reminder shrinks back.
        const QPoint bare = m.picBack->mapToGlobal(QPoint(m.picBack->width() - 40, 300));
        pointerTo(bare);
        QTRY_VERIFY_WITH_TIMEOUT(shrunk(m, n), 10000);
        QVERIFY2(!holdsKeyboard(m, m.Container(n)), "the shrunk reminder keeps the keyboard");

        // A click there and a letter typed: the launcher opens, the reminder's text is as it was.
        xdotool({"click", "1"});
        xdotool({"type", "--delay", "80", "q"});
        QTRY_VERIFY_WITH_TIMEOUT(m.LauncherOpen(), 10000);
        QCOMPARE(note->toPlainText(), QString("Bring the card"));
    }

    // Floating at 200,100 and flush with the right edge, where the workspace stays on top.
    void floatingToolbarLeavesTheKeyboard() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : {QRect(200, 100, 1000, 600), QRect(280, 150, 1000, 600)}) {
            Workspace ws;
            frmMain &m = ws.main();
            state().FloatingToolbar = true;
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            placeWorkspaceAt(m, box);
            QTRY_COMPARE_WITH_TIMEOUT(m.geometry(), box, 10000);
            m.activateWindow();
            QTRY_VERIFY_WITH_TIMEOUT(m.isActiveWindow(), 10000);

            // A click on the bare workspace: the toolbar fades in above it. A second click
            // there, which raises the workspace, leaves it above.
            pointerTo(m.picBack->mapToGlobal(QPoint(m.picBack->width() / 2, 300)));
            for (int click = 1; click <= 2; ++click) {
                xdotool({"click", "1"});
                QTRY_VERIFY_WITH_TIMEOUT(toolbarShown(), 10000);
                const frmToolbar *toolbar = frmToolbar::Loaded();
                QTRY_VERIFY2(stackedAbove(toolbar, &m),
                             qPrintable(QStringLiteral("after click %1 the toolbar %2 stands "
                                                       "behind the workspace %3 at %4, %5: %6")
                                            .arg(click)
                                            .arg(windowOf(toolbar), 0, 16)
                                            .arg(windowOf(&m), 0, 16)
                                            .arg(box.x())
                                            .arg(box.y())
                                            .arg(describeStacking())));
            }

            // The letters typed next open the launcher and are its text.
            xdotool({"type", "--delay", "80", "qz"});
            QTRY_VERIFY2_WITH_TIMEOUT(m.LauncherOpen(), "the toolbar took the keyboard", 10000);
            QTRY_COMPARE_WITH_TIMEOUT(m.cboSearch->currentText(), QString("qz"), 10000);
            QVERIFY(m.isActiveWindow());
            QVERIFY(!frmToolbar::Loaded()); // a key ends the toolbar
        }
    }
};

TAVENDREL_TEST_MAIN(TestKeyboardFocusX11)
#include "test_keyboard_focus_x11.moc"

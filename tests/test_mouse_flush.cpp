// Dropping the waiting mouse input after a dialog: the moves and clicks that wait are never
// handled, while the keys, timers and other events that wait are handled afterwards, in their
// order, and none of them inside the drop. Once offscreen with posted events, and once under a
// real X server (in a child process on a private Xvfb) with clicks and a key typed by xdotool
// while the program handled nothing.
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/MainModule.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace {

// Long enough for the X server and the tools on a loaded machine.
constexpr int Deadline = 60000;

// A window that counts the presses and keys it is handed.
class CountingWindow : public QWidget {
public:
    int presses = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void keyPressEvent(QKeyEvent *) override { ++keys; }
};

void xdotool(const QStringList &args) {
    QProcess::execute("xdotool", args);
}

} // namespace

class TestMouseFlush : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void postedEvents() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        CountingWindow w;
        const QPointF at(10, 10);
        QCoreApplication::postEvent(&w, new QMouseEvent(QEvent::MouseButtonPress, at, at, at,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, {}, "a"));
        bool ticked = false;
        QTimer::singleShot(0, &w, [&ticked] { ticked = true; });

        MainModule::FlushMouseMessages();
        QCOMPARE(w.keys, 0);
        QVERIFY(!ticked);
        QTRY_COMPARE(w.keys, 1);
        QTRY_VERIFY(ticked);
        QCOMPARE(w.presses, 0);
    }

    void underX() {
        QString output;
        TAVENDREL_VERIFY_UNDER_X(
            XServer::runUnderX("TestMouseFlush", "clicksAndAKeyUnderX", output, 300000), output);
    }

    void clicksAndAKeyUnderX() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        CountingWindow w;
        w.setWindowTitle("Flushed");
        w.setGeometry(200, 100, 300, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, Deadline));
        xdotool({"windowactivate", "--sync", QString::number(w.winId())});
        QTRY_VERIFY_WITH_TIMEOUT(w.isActiveWindow(), Deadline);

        // Typed and clicked while the program handles nothing (each tool runs to its end).
        const QPoint inside = w.mapToGlobal(QPoint(150, 100));
        xdotool({"mousemove", "--sync", QString::number(inside.x()), QString::number(inside.y())});
        xdotool({"click", "--repeat", "2", "1"});
        xdotool({"key", "a"});
        MainModule::FlushMouseMessages();
        QCOMPARE(w.keys, 0);
        QTRY_COMPARE_WITH_TIMEOUT(w.keys, 1, Deadline);
        QCOMPARE(w.presses, 0);

        // A click made afterwards counts.
        xdotool({"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(w.presses, 1, Deadline);
    }
};

TAVENDREL_TEST_MAIN(TestMouseFlush)
#include "test_mouse_flush.moc"

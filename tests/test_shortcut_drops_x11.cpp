// Files dragged in from another program under a real X server: a second small window (this
// executable again, in a process of its own) starts a real drag of two files when pressed,
// xdotool carries it onto a container body of the workspace, and the files become shortcuts
// there while the files themselves stay where they are. The picture of the container (saved
// when TAVENDREL_SCREENSHOT names a file) shows the new shortcuts stacked in two columns.
#include "support/Containers.h"
#include "support/DragSource.h"
#include "support/Files.h"
#include "support/Pointer.h"
#include "support/TestMain.h"
#include "support/XServer.h"

#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"

#include <QProcess>
#include <QScreen>

using namespace testcontainers;

using namespace xpointer;

namespace {

const char *const SourceFiles = "TAVENDREL_DRAG_SOURCE_FILES";
const QString SourceTitle = QStringLiteral("Drag Source");

} // namespace

class TestShortcutDropsX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX() {
        if (XServer::inChild() || qEnvironmentVariableIsSet(SourceFiles))
            QSKIP("the child runs only its own part");
        XServer x(true);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        QString output;
        TAVENDREL_VERIFY_CHILD(
            x.runInChild("TestShortcutDropsX11", "filesDraggedIn", output, 300000), output);
    }

    void dragSource() {
        if (!qEnvironmentVariableIsSet(SourceFiles))
            QSKIP("runs as the other program of filesDraggedIn");
        // Like a file manager, the program stays a while: the drop's data is fetched from it.
        dragsource::runSource(SourceFiles, SourceTitle, Qt::CopyAction | Qt::MoveAction, 5000);
    }

    void filesDraggedIn() {
        if (!XServer::inChild() || qEnvironmentVariableIsSet(SourceFiles))
            QSKIP("runs in the child on the private X server");
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(QTest::qWaitForWindowExposed(&m, TavendrelWaitMs));
        m.mnuSuspendSlideOut_Click(); // the pointer visits the other window first
        const int16_t n = make(m, 600, 600, 4000, 2200);
        m.ContainerLabel(n)->setText("Dropped here");
        QStringList paths;
        for (const char *name : {"agenda.txt", "budget.ods", "contacts.vcf", "diary.txt",
                                 "errands.txt", "finances.ods", "garden.txt"})
            paths.append(testfiles::writeFile(ws.tempPath() + "/drag/" + QString(name), "x"));

        QProcess source;
        const QPoint from =
            dragsource::pressOnSource(source, SourceFiles, paths, "dragSource", SourceTitle);
        QVERIFY(!from.isNull());
        // The drag crosses the screen in small steps, as a hand would carry it.
        const QPoint to = m.ContainerFrame(n)->mapToGlobal(QPoint(40, 30));
        for (int step = 1; step <= 20; ++step) {
            pointerTo(from + (to - from) * step / 20);
            QTest::qWait(30);
        }
        pointerTo(to + QPoint(1, 1));
        QTest::qWait(100);
        xdotool({"mouseup", "1"});

        QTRY_COMPARE_WITH_TIMEOUT(state().ShortcutCount, int16_t(paths.size()), 60000);
        QVERIFY(source.waitForFinished(60000));
        const QString answer = QString::fromUtf8(source.readAllStandardOutput());
        QVERIFY2(answer.contains(QStringLiteral("answered %1").arg(int(Qt::CopyAction))),
                 qPrintable(answer));
        for (const QString &p : paths)
            QVERIFY(QFile::exists(p));
        QStringList targets;
        for (const ShortcutEntry &e : state().ShortcutSlots) {
            if (e.Index == -1 || !e.Obj)
                continue;
            QCOMPARE(m.lblShortcut(e.Index)->parentWidget(), m.ContainerFrame(n));
            targets.append(e.Obj->Path);
        }
        targets.sort();
        QCOMPARE(targets, paths);

        const QString picture = qEnvironmentVariable("TAVENDREL_SCREENSHOT");
        if (!picture.isEmpty()) {
            QTest::qWait(300);
            const QRect box(m.Container(n)->mapToGlobal(QPoint(0, 0)), m.Container(n)->size());
            QGuiApplication::primaryScreen()
                ->grabWindow(0)
                .copy(box.adjusted(-20, -20, 20, 20))
                .save(picture);
        }
    }
};

TAVENDREL_TEST_MAIN(TestShortcutDropsX11)
#include "test_shortcut_drops_x11.moc"

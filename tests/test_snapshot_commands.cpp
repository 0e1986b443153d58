// Every command that makes a container (or changes the workspace otherwise) leaves the
// crash-recovery snapshot on disk as the workspace stands when the command is over: a kill
// right after it loses nothing. Each row starts from a full save (no snapshot on disk), runs
// the command as the user does, then compares the snapshot set with what a save serialising
// everything afresh writes.
#include "containers/ContainerObjects.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "feeds/UserControl1.h"
#include "library/frmContainerLibrary.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "shortcuts/DroppedData.h"
#include "support/Containers.h"
#include "support/Feeds.h"
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

using Files = QMap<QString, QByteArray>;
using Command = std::function<void(Workspace &)>;

// Maps each snapshot file's name to its bytes, so two states of the folder can be compared in
// memory after the files have been overwritten.
Files snapshotFiles(const QString &folder) {
    return testfiles::filesEndingIn(folder, ".REC");
}

// Finds the detached window of container `n`, or null when there is none. A window can still be
// listed after it was unloaded, so those are passed over.
frmContainer *windowOf(int16_t n) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n && !w->isUnloaded())
            return w;
    return nullptr;
}

// The container added last, taken from the count; it holds only until another container is added.
int16_t newest() {
    return static_cast<int16_t>(state().ContainerCount - 1);
}

// Hands the data straight to the drop handler, at a fixed place. `shift` carries the keys held,
// with 1 for Shift; the effect that the handler reports back is not looked at.
void drop(frmMain &m, const DroppedData &data, int16_t shift) {
    int32_t effect = 0;
    m.picBack_OLEDragDrop(data, effect, 1, shift, 2000, 2000);
}

} // namespace

// Lets Qt Test keep a std::function in a data column and fetch it again. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Command)

class TestSnapshotCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { answerNextBoxes({}); }

    void theSnapshotHoldsWhatTheCommandMade_data() {
        QTest::addColumn<Command>("command");
        // The rows only store their lambdas. The test body calls one later, when its Workspace
        // exists, so each gets everything through its argument and captures nothing.
        QTest::newRow("New > Container (Ctrl+C)") << Command([](Workspace &ws) {
            ws.main().NewKind = 0;
            ws.main().mnuNew->trigger();
        });
        QTest::newRow("New > Note (Ctrl+N)")
            << Command([](Workspace &ws) { ws.main().mnuNewNote->trigger(); });
        QTest::newRow("New > Note, detached at once") << Command([](Workspace &ws) {
            state().DetachNotes = true;
            ws.main().mnuNewNote->trigger();
        });
        QTest::newRow("New > Folder Container (Ctrl+K)") << Command([](Workspace &ws) {
            QDir().mkpath(ws.tempPath() + "/letters");
            // The answer for the folder dialog is queued before the trigger, because the command
            // asks for the folder while it runs.
            state().seams.folderAnswers << ws.tempPath() + "/letters/";
            ws.main().mnuNewFolderLink->trigger();
        });
        QTest::newRow("a container drawn with the mouse") << Command([](Workspace &ws) {
            state().DrawToCreate = true;
            ws.main().mnuNew->trigger();
            // The rectangle is passed in screen coordinates and in twips, so the point is first
            // mapped from the workspace to the screen and then converted from pixels.
            const QPoint at = ws.main().picBack->mapToGlobal(QPoint(40, 40));
            ws.main().DrawNewContainer(
                QRectF(Twips::fromPixels(at.x()), Twips::fromPixels(at.y()), 3000, 2500));
        });
        QTest::newRow("Paste (Ctrl+V) of text") << Command([](Workspace &ws) {
            QGuiApplication::clipboard()->setText("Buy milk");
            ws.main().mnuPaste->trigger();
        });
        QTest::newRow("text dropped on the workspace") << Command([](Workspace &ws) {
            DroppedData text;
            text.Text = "Call the garage";
            text.TextOffered = true;
            drop(ws.main(), text, 0);
        });
        QTest::newRow("a text file dropped with Shift") << Command([](Workspace &ws) {
            DroppedData file;
            file.Files << testfiles::writeFile(ws.tempPath() + "/list.txt", "eggs\r\nflour\r\n");
            drop(ws.main(), file, 1);
        });
        QTest::newRow("a folder dropped, made a container") << Command([](Workspace &ws) {
            testfiles::writeFile(ws.tempPath() + "/photos/a.txt", "a");
            DroppedData folder;
            folder.Files << ws.tempPath() + "/photos";
            // Queued before the drop, since the question comes up inside the drop handler.
            answerNextBoxes({6}); // Yes: a container of its items
            drop(ws.main(), folder, 0);
        });
        QTest::newRow("a new reminder") << Command([](Workspace &ws) {
            ws.main().AddReminder(1000, 1000, "Dentist", "09:30", "2026-01-06", 0xFFFF, 0,
                                  "Tuesday, 6 January 2026 09:30");
        });
        QTest::newRow("a reminder converted to a note") << Command([](Workspace &ws) {
            frmMain &m = ws.main();
            const int16_t n = testcontainers::make(m, 6000, 500);
            testcontainers::makeReminder(n);
            // The full save takes away what the preparation left to be saved, so a snapshot found
            // afterwards comes from the conversion. The rows below that prepare a container save
            // for the same reason.
            QVERIFY(m.SaveWorkspace(false, false));
            // The menu command takes no argument; it works on CurrentContainer.
            state().CurrentContainer = n;
            answerNextBoxes({6});
            m.mnuTurnToNote_Click();
        });
        QTest::newRow("a container taken from the online library") << Command([](Workspace &ws) {
            frmContainerLibrary library(&ws.main());
            // The row is put into the list and selected by hand, so the library needs no
            // connection.
            LibraryRow row;
            row.Name = "Shopping List";
            row.IsNote = true;
            row.Note = "bread";
            row.BackColor = 0xC0FFC0;
            library.Rows.push_back(row);
            library.SelectedRow = 0;
            library.cmdAddContainers_Click();
        });
        QTest::newRow("a container detached") << Command([](Workspace &ws) {
            frmMain &m = ws.main();
            const int16_t n = testcontainers::make(m, 6000, 500);
            QVERIFY(m.SaveWorkspace(false, false));
            state().CurrentContainer = n;
            m.mnuDetachContainer_Click();
            QVERIFY(windowOf(n));
        });
        QTest::newRow("a new note of a detached note window") << Command([](Workspace &ws) {
            frmMain &m = ws.main();
            state().DetachNotes = true;
            m.mnuNewNote->trigger();
            // Fetched before the click, while newest() still means the first note.
            frmContainer *w = windowOf(newest());
            QVERIFY(w);
            QVERIFY(m.SaveWorkspace(false, false));
            w->lblNewNote_MouseUp(1, 0, 0, 0);
            // The click must have made another container with a window of its own: the newest one
            // now has a window, and it is not `w`.
            QVERIFY(windowOf(newest()) && windowOf(newest()) != w);
        });
        QTest::newRow("a note made from a feed headline") << Command([](Workspace &ws) {
            // The feed comes from a server that lives within this command, with a single headline
            // in it.
            HttpServer server;
            const QByteArray feed = "<rss version=\"2.0\"><channel><title>Channel</title><item>"
                                    "<title>Rain</title><description>Rain at noon</description>"
                                    "<link>http://x/1</link></item></channel></rss>";
            const int16_t c = testfeeds::feedOf(ws.main(), server, "/feed",
                                                HttpRoute(200, feed, "application/rss+xml"));
            QVERIFY(c >= 0);
            QVERIFY(ws.main().SaveWorkspace(false, false));
            // Waits until the snapshot work begun by loading the feed is over, so that it cannot
            // be taken for that of the command below.
            QVERIFY(Persistence::waitForSnapshot());
            UserControl1 &view = testfeeds::view(ws.main(), c);
            // Marks the first headline as the one under the pointer, which is where the menu
            // command looks for its subject.
            view.iUnderlinedLabel = 0;
            view.mnuCreateNote->trigger();
            QVERIFY(ws.main().ContainerNote(newest())->toPlainText().endsWith("Link: http://x/1"));
        });
        QTest::newRow("a container's move undone (Ctrl+Z)") << Command([](Workspace &ws) {
            frmMain &m = ws.main();
            const int16_t n = testcontainers::make(m, 6000, 500);
            // Records 500, 500 as the earlier place while the container stands at 6000, so the
            // undo has a real distance to move it back.
            m.AddUndoEntry(n, 500, 500);
            QVERIFY(m.SaveWorkspace(false, false));
            m.UndoContainerMove();
            QCOMPARE(Twips::left(m.Container(n)), 500.0);
        });
    }
    void theSnapshotHoldsWhatTheCommandMade() {
        QFETCH(Command, command);
        Workspace ws;
        frmMain &m = ws.main();
        state().ExplodeEffect = false;
        testcontainers::make(m, 500, 500);
        // A full save leaves no snapshot behind, which the next line makes sure of. Whatever is
        // found after the command was therefore written since.
        QVERIFY(m.SaveWorkspace(false, false));
        QCOMPARE(snapshotFiles(ws.dataFolder()), Files());
        const int16_t before = state().ContainerCount;

        command(ws);
        // A failed QVERIFY inside a command returns from the lambda only, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed())
            return;
        // Lets work that the command put off to the event loop take place before the files are
        // read.
        QCoreApplication::processEvents();
        // The undo row is let through by its name, because it moves a container and makes none.
        QVERIFY(state().ContainerCount > before ||
                QTest::currentDataTag() == QByteArray("a container's move undone "
                                                      "(Ctrl+Z)"));
        // The snapshot may still be on its way to disk when the command returns; reading without
        // this wait could catch an unfinished set.
        QVERIFY(Persistence::waitForSnapshot());
        // Kept in memory, because the save below writes to the same files.
        const Files written = snapshotFiles(ws.dataFolder());
        // What the saves kept is thrown away: the next one serialises everything afresh.
        delete &Persistence::savedFiles();
        // With `true` first, the save writes the snapshot set instead of the full files.
        QVERIFY(m.SaveWorkspace(true, false));
        const Files fresh = snapshotFiles(ws.dataFolder());
        // Without this, two empty sets would be equal and the test would pass with nothing
        // written.
        QVERIFY(fresh.contains("Tavendrel.REC"));
        // The names are compared first, so that a missing or a surplus file fails here; the loop
        // then compares the content and names the file that differs.
        QCOMPARE(written.keys(), fresh.keys());
        for (const QString &name : fresh.keys())
            QVERIFY2(written[name] == fresh[name], qPrintable(name));
    }
};

TAVENDREL_TEST_MAIN(TestSnapshotCommands)
#include "test_snapshot_commands.moc"

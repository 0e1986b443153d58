// The real program on a private X server, pointed by "[WebServer]" at the stand-in library
// server: F6 opens the library, Go lists it, a click picks the first row, Add brings that
// container into the workspace, and leaving the program saves it in a container file.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/LibraryServer.h"
#include "support/TestMain.h"

#include <QDir>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The newest container of tests/data/library/: the first row of a listing of everything.
const QString NewestName = QStringLiteral("Home Server");

// The library window's controls, in pixels from its top left corner.
const QPoint FirstRow(60, 54);
const QPoint AddButton(360, 338);

WindowInfo libraryWindow(const XServer &x) {
    for (const QString &id : x.windowsNamed("Container Library")) {
        const WindowInfo w = infoOf(x, id);
        if (w.viewable)
            return w;
    }
    return {};
}

void clickAt(const XServer &x, const WindowInfo &w, QPoint offset) {
    const QPoint p = w.rect.topLeft() + offset;
    xdotool(x, {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
}

int requestsTo(const LibraryServer &server, const QString &page) {
    int n = 0;
    for (const QJsonObject &r : server.requests())
        n += r.value("path").toString().startsWith(page);
    return n;
}

QString savedNames(const QString &folder) {
    QStringList names;
    const QDir containers(folder + "/Containers");
    for (const QString &file : containers.entryList({"*.con"}, QDir::Files))
        names << QString::fromUtf8(testfiles::readFile(containers.filePath(file)))
                     .section("[Name]\r\n", 1)
                     .section("\r\n", 0, 0);
    return names.join(", ");
}

} // namespace

class TestLibraryE2e : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aLibraryContainerAddedAndSaved() {
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        LibraryServer server;
        QVERIFY2(server.running(), "the stand-in library server did not start");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        testfiles::writeFile(folder + "/Tavendrel.ini",
                             "108\r\n[CheckForUpdatesOnStartup]\r\n0\r\n[WebServer]\r\n" +
                                 server.address().toUtf8() + "\r\n");
        RunningProgram p(home);
        QVERIFY(p.started());
        E2E_WAIT_FOR(!workspace(x).id.isEmpty(), "the workspace shown", describe(workspace(x)));

        xdotool(x, {"windowactivate", "--sync", workspace(x).id});
        xdotool(x, {"key", "--window", workspace(x).id, "F6"});
        E2E_WAIT_FOR(!libraryWindow(x).id.isEmpty(), "F6 opens the library window",
                     QStringLiteral("no window titled \"Container Library\""));
        const WindowInfo library = libraryWindow(x);

        // Go is the window's default button.
        xdotool(x, {"key", "--window", library.id, "Return"});
        E2E_WAIT_FOR(requestsTo(server, "/listcontainers.php") == 1, "Go asks for the list",
                     QString::number(requestsTo(server, "/listcontainers.php")) + " lists");
        // The rows show once the reply is read: a click before that selects nothing and Add
        // only says so, so the box is answered and the row chosen again.
        const auto added = [&] {
            return !QDir(folder + "/Containers").entryList({"*.REC", "*.con"}).isEmpty();
        };
        E2E_WAIT_FOR(
            [&] {
                clickAt(x, library, FirstRow);
                clickAt(x, library, AddButton);
                e2e::waitUntil([&] { return added() || !messageBox(x).isEmpty(); }, 3s);
                if (const QString box = messageBox(x); !box.isEmpty())
                    xdotool(x, {"key", "--window", box, "Return"});
                return added();
            }(),
            "Add brings the first row into the workspace", savedNames(folder));

        xdotool(x, {"key", "--window", library.id, "Escape"});
        E2E_WAIT_FOR(libraryWindow(x).id.isEmpty(), "Esc closes the library", "still shown");
        // Closing the workspace saves and ends.
        QVERIFY2(closeWorkspace(x, p), "the program did not end");
        QVERIFY(!p.crashed());
        QCOMPARE(savedNames(folder), NewestName);
    }
};

TAVENDREL_TEST_MAIN(TestLibraryE2e)
#include "test_library_e2e.moc"

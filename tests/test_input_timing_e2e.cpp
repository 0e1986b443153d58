// A person's drag counts with the time the person made it: the real program, started from
// another program's field, its workspace at 200,100, under openbox and under icewm, the machine
// quiet and busy. The person saves with F8 and, while the save's effect still stands (0.2 to
// 0.4 s later), drags a container by its title for about 0.18 s: the effect holds the press and
// what follows and hands them on together, but the drag is as long as the person made it, longer
// than the 150 ms a drag must last, and the container moves.
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include "core/Twips.h"

#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

using namespace std::chrono_literals;
using namespace desktop;

namespace {

// The workspace, floating at 200,100; its surface starts 3 pixels into the window.
const QRect WorkspaceBox(200, 100, 1000, 600);
QPoint surfaceOrigin() {
    return WorkspaceBox.topLeft() + QPoint(Twips::toPixels(50), Twips::toPixels(50));
}

// The one container, in twips on the surface.
constexpr int BoxWidth = 3000;
constexpr int BoxHeight = 2250;
constexpr int BoxLeft = 4500;
constexpr int BoxTop = 2400;

QByteArray settingsFile() {
    return QStringLiteral("108\r\n[X]\r\n%1\r\n[Y]\r\n%2\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n"
                          "[GlobalHotkey]\r\n0\r\n[CheckForUpdatesOnStartup]\r\n0\r\n"
                          "[FloatingToolbar]\r\n0\r\n")
        .arg(Twips::fromPixels(WorkspaceBox.x()))
        .arg(Twips::fromPixels(WorkspaceBox.y()))
        .arg(Twips::fromPixels(WorkspaceBox.width()))
        .arg(Twips::fromPixels(WorkspaceBox.height()))
        .toUtf8();
}

QByteArray containerFile() {
    return QStringLiteral("108\r\n[Container]\r\n-1\r\n[Name]\r\nDragged\r\n[X]\r\n%1\r\n[Y]\r\n%2"
                          "\r\n[W]\r\n%3\r\n[H]\r\n%4\r\n")
        .arg(BoxLeft)
        .arg(BoxTop)
        .arg(BoxWidth)
        .arg(BoxHeight)
        .toUtf8();
}

// The value line after a tag line of a data file, as a number; nullopt when the file or the tag
// is missing.
std::optional<int> valueOf(const QString &path, const QString &tag) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    const qsizetype at = lines.indexOf(tag);
    if (at < 0 || at + 1 >= lines.size())
        return std::nullopt;
    bool ok = false;
    const int value = lines[at + 1].trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The middle of the container's title (its label spans from 600 twips to 640 short of the right
// edge, 40 twips below the top, 195 high) for the container's place in twips.
QPoint titleOf(QPoint boxTwips) {
    const int left = boxTwips.x() + 600 + (BoxWidth - 1240) / 2;
    const int top = boxTwips.y() + 40 + 195 / 2;
    return surfaceOrigin() + QPoint(Twips::toPixels(left), Twips::toPixels(top));
}

// The machine as busy as when a build runs beside: loops that never rest, one on each of a few
// processors, for as long as they live.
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
            if (!loop->waitForStarted(30000))
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<QProcess>> loops_;
};

// The person's hand: F8, then `afterMs` later a press on `from`, six moves 30 ms apart to `to`,
// and the release there. xdotool plays it as one, with the person's own timing.
QStringList saveThenDrag(int afterMs, QPoint from, QPoint to) {
    QStringList steps{"key",       "F8", "sleep", QString::number(afterMs / 1000.0, 'f', 3),
                      "mousedown", "1"};
    constexpr int Moves = 6;
    for (int m = 1; m <= Moves; ++m) {
        const QPoint p = from + (to - from) * m / Moves;
        steps << "sleep"
              << "0.03"
              << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    steps << "mouseup"
          << "1";
    return steps;
}

} // namespace

class TestInputTimingE2E : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The other program of the starts.
    void typingWindow() {
        if (!startedAsTypingWindow())
            QSKIP("started by the other tests");
        runTypingWindow();
    }

    void aDragUnderTheSaveEffectMovesTheContainer_data() {
        QTest::addColumn<XServer::WindowManager>("manager");
        QTest::addColumn<bool>("busy");
        for (const XServer::WindowManager wm :
             {XServer::WindowManager::Openbox, XServer::WindowManager::Icewm})
            for (const bool busy : {false, true})
                QTest::addRow("%s, the machine %s", qPrintable(XServer::windowManagerName(wm)),
                              busy ? "busy" : "quiet")
                    << wm << busy;
    }
    void aDragUnderTheSaveEffectMovesTheContainer() {
        QFETCH(XServer::WindowManager, manager);
        QFETCH(bool, busy);
        XServer x(manager);
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        testfiles::writeFile(folder + "/Tavendrel.ini", settingsFile());
        testfiles::writeFile(folder + "/Containers/0.con", containerFile());
        std::unique_ptr<BusyMachine> load;
        if (busy) {
            load = std::make_unique<BusyMachine>(4);
            QVERIFY2(load->busy(), "the machine could not be made busy");
        }
        StartedFromTheField started;
        startFromTheField(x, home, started);
        if (QTest::currentTestFailed())
            return;
        E2E_WAIT_FOR(workspace(x).rect == WorkspaceBox, "the workspace at 200,100",
                     describe(workspace(x)));

        QPoint box(BoxLeft, BoxTop);
        const QString snapshot = folder + "/Containers/0.REC";
        // Right, back left, right again: each drag pressed a little later after F8.
        int direction = 1;
        for (const int afterMs : {200, 300, 400}) {
            const QString at = QStringLiteral("pressed %1 ms after F8: ").arg(afterMs);
            // A click on a bare place of the workspace gives it the keys.
            const QPoint bare = surfaceOrigin() + QPoint(60, WorkspaceBox.height() - 60);
            xdotool(x, {"mousemove", QString::number(bare.x()), QString::number(bare.y()), "click",
                        "1"});
            E2E_WAIT_FOR(activeWindow(x) == workspace(x).id, "the workspace has the keys",
                         at + "the active window " + activeWindow(x));
            const QPoint from = titleOf(box);
            pointerTo(x, from);
            const QPoint to = from + QPoint(direction * 120, 40);
            xdotool(x, saveThenDrag(afterMs, from, to));
            // The drop's snapshot holds the container where the person let it go.
            E2E_WAIT_FOR(std::abs(valueOf(snapshot, "[X]").value_or(box.x()) - box.x()) >= 60 * 15,
                         "the container moves with the drag",
                         at + QStringLiteral("the snapshot holds it at %1,%2; it stood at %3,%4")
                                  .arg(valueOf(snapshot, "[X]").value_or(-1))
                                  .arg(valueOf(snapshot, "[Y]").value_or(-1))
                                  .arg(box.x())
                                  .arg(box.y()));
            const int movedBy = *valueOf(snapshot, "[X]") - box.x();
            QVERIFY2(movedBy * direction > 0,
                     qPrintable(at + QStringLiteral("moved by %1 twips").arg(movedBy)));
            box = QPoint(*valueOf(snapshot, "[X]"), valueOf(snapshot, "[Y]").value_or(box.y()));
            direction = -direction;
        }
    }
};

TAVENDREL_TEST_MAIN(TestInputTimingE2E)
#include "test_input_timing_e2e.moc"

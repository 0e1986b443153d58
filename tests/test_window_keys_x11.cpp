// Where the keys go under a real X server with a window manager, typed with xdotool, the
// workspace at 200,100 and once flush with the right edge of the screen:
// - a reminder's alarm that falls due while the user types into another program shows without
//   taking a key from it; clicked, it takes the keyboard and its Alt keys answer;
// - a click on a detached window's title gives that window the keyboard as a click on its body
//   does (Alt+A attaches it);
// - Esc in an open drop-down list of the settings dialog closes the list only;
// - the input box closed by the window manager or rejected (as the end of a session does) is a
//   cancel, and it is never minimised away with the workspace; the real program, ended with
//   SIGTERM while the box is open, keeps the answer it had.
#include "support/Containers.h"
#include "support/Desktop.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/Pointer.h"
#include "support/Shown.h"
#include "support/TestMain.h"
#include "support/TypingWindow.h"
#include "support/XServer.h"

#include "containers/ContainerObjects.h"
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "core/clsPicture.h"
#include "core/frmInput.h"
#include "detached/frmContainer.h"
#include "notes/PictureObjects.h"
#include "notes/ReminderTexts.h"
#include "notes/frmShowReminder.h"
#include "settings/SkinFolders.h"
#include "settings/frmSettings.h"
#include "workspace/ScreenEdges.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <csignal>
#include <functional>
#include <sys/types.h>

using namespace testcontainers;
using namespace xpointer;

namespace {

constexpr int Deadline = 20000;
const QPoint BesideWorkspace(40, 600);

// The two places of the workspace: away from the origin, and flush with the right edge; below
// it stands a detached window (BesideWorkspace) and the alarm of a reminder.
QList<QRect> workspacePlaces() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {QRect(200, 100, 1000, 400), QRect(screen.width() - 1000, 150, 1000, 400)};
}

QString describe(const QRect &r) {
    return QStringLiteral("%1,%2").arg(r.x()).arg(r.y());
}

QString hexId(const QWidget *w) {
    return QStringLiteral("0x") + QString::number(w->windowHandle()->winId(), 16);
}

// What the X server says of a window's property.
QString xprop(const QString &id, const QString &property) {
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, property});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool viewable(const QString &id) {
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).contains(QLatin1String("IsViewable"));
}

frmContainer *windowOf(int16_t n) {
    for (frmContainer *w : frmContainer::loadedWindows())
        if (w->G_GroupIndex == n && !w->isUnloaded())
            return w;
    return nullptr;
}

// A workspace at the place, shown and active.
bool workspaceAt(frmMain &m, const QRect &box) {
    state().ExplodeEffect = false;
    state().FloatingToolbar = false;
    if (!QTest::qWaitForWindowExposed(&m, Deadline))
        return false;
    placeWorkspaceAt(m, box);
    if (!QTest::qWaitFor([&] { return m.geometry() == box; }, Deadline))
        return false;
    m.activateWindow();
    return QTest::qWaitFor([&] { return m.isActiveWindow(); }, Deadline);
}

// The picture on the workspace whose comment the input box asks for.
int16_t pictureWithComment(Workspace &ws, const QString &comment) {
    const QString path =
        testpictures::write(ws.tempPath() + "/cat.jpg", testpictures::jpeg(QSize(64, 48)));
    if (!ws.main().AddPicture(path, comment, -1))
        return -1;
    return static_cast<int16_t>(state().PictureCount - 1);
}

// The ways an input box ends without its OK: what is done to the open box.
using EndOfBox = std::function<void(frmInput &)>;

struct BoxEnding {
    const char *name;
    EndOfBox end;
};

QList<BoxEnding> boxEndings() {
    return {
        {"closed by the window manager",
         [](frmInput &form) {
             QProcess::execute(QStringLiteral("wmctrl"), {"-i", "-c", hexId(&form)});
         }},
        {"rejected, as the end of a session does",
         [](frmInput &form) {
             form.reject();
         }},
        {"Esc",
         [](frmInput &) {
             xdotool({"key", "Escape"});
         }},
    };
}

// Opens the input box through `ask`, ends it as the row says and checks it ended.
void endTheBox(const BoxEnding &ending, const std::function<void()> &ask) {
    bool ended = false;
    onNextModal([&](QWidget *w) {
        auto &form = *qobject_cast<frmInput *>(w);
        QVERIFY(QTest::qWaitForWindowExposed(&form, Deadline));
        QTRY_VERIFY_WITH_TIMEOUT(form.txtInput->hasFocus() && form.isActiveWindow(), Deadline);
        ending.end(form);
        QTRY_VERIFY2_WITH_TIMEOUT(!form.isVisible(), ending.name, Deadline);
        ended = true;
    });
    ask();
    QVERIFY2(ended, ending.name);
}

} // namespace

class TestWindowKeysX11 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void underX_data() {
        QTest::addColumn<QString>("function");
        QTest::newRow("alarm while typing into another program") << "alarmLeavesTheKeyboard";
        QTest::newRow("detached window: title or body, then Alt+A") << "detachedTitleTakesKeys";
        QTest::newRow("settings: theme list, then Esc") << "escClosesTheOpenListOnly";
        QTest::newRow("input box: closed, rejected, Esc") << "inputBoxEndedIsCancel";
        QTest::newRow("input box: minimise") << "inputBoxStaysWithTheWorkspace";
    }
    void underX() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        QFETCH(QString, function);
        QString output;
        TAVENDREL_VERIFY_UNDER_X(XServer::runUnderX("TestWindowKeysX11", function, output, 240000),
                                 output);
    }

    // The other program of alarmLeavesTheKeyboard, started by it.
    void typingWindow() {
        if (!XServer::inChild())
            QSKIP("started by alarmLeavesTheKeyboard");
        TypingWindow::run();
    }

    // Keys typed into another program before, while and after the alarm shows all reach it; a
    // click on the alarm then gives it the keyboard, and Alt+S snoozes the reminder.
    void alarmLeavesTheKeyboard() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces()) {
            const QString at = describe(box);
            Workspace ws;
            frmMain &m = ws.main();
            ws.clock().time = QDateTime(QDate(2026, 1, 6), QTime(9, 0));
            QVERIFY(workspaceAt(m, box));
            const int16_t n = make(m, 1200, 1200, 3000, 2500);
            m.ContainerLabel(n)->setText("Dentist");
            const QDateTime due(QDate(2026, 1, 6), QTime(9, 30));
            ContainerObj(n)->SetReminder(true, ReminderTexts::DialogDateStr(due.date()),
                                         ReminderTexts::DialogTimeStr(due.time()),
                                         QStringLiteral("Tuesday, 6 January 2026 09:30"));
            m.HasReminders = true;

            TypingWindow other;
            QVERIFY2(other.takeKeyboard(), qPrintable(at));
            const QString before = "abcdefghijklmnopqrst";
            const QString after = "uvwxyz0123456789abcd";
            {
                // The alarm falls due while these are typed...
                Typist typing(before);
                QTRY_VERIFY_WITH_TIMEOUT(other.typed.size() >= 3, Deadline);
                // The pointer rests on the workspace meanwhile, as a hand does: the program has
                // seen the user lately.
                const QRect screen = QGuiApplication::primaryScreen()->geometry();
                pointerTo(m.geometry().intersected(screen).center());
                QTRY_VERIFY_WITH_TIMEOUT(m.underMouse(), Deadline);
                ws.clock().time = QDateTime(QDate(2026, 1, 6), QTime(9, 31));
                QTRY_VERIFY2_WITH_TIMEOUT(shownWindowOf<frmShowReminder>(), qPrintable(at),
                                          Deadline);
                QVERIFY(QTest::qWaitForWindowExposed(shownWindowOf<frmShowReminder>(), Deadline));
                // Shown as a notice is: the window manager is told that no user asked for it.
                const QString userTime =
                    xprop(hexId(shownWindowOf<frmShowReminder>()), "_NET_WM_USER_TIME");
                QVERIFY2(userTime.trimmed().endsWith(QLatin1String("= 0")),
                         qPrintable(at + ": " + userTime));
                QTRY_VERIFY_WITH_TIMEOUT(typing.done(), Deadline);
            }
            {
                // ... and these once it shows.
                Typist typing(after);
                QTRY_VERIFY_WITH_TIMEOUT(typing.done(), Deadline);
            }
            QTRY_COMPARE_WITH_TIMEOUT(other.typed, before + after, Deadline);
            frmShowReminder *alarm = shownWindowOf<frmShowReminder>();
            QVERIFY2(alarm, qPrintable(at));
            QVERIFY2(!alarm->isActiveWindow(), qPrintable(at));
            QCOMPARE(activeWindowId(), other.window);

            // Clicked, the alarm takes the keyboard: Alt+S snoozes the reminder.
            const QPointer<frmShowReminder> clicked(alarm);
            clickAt(alarm->txtReminder->mapToGlobal(QPoint(20, 10)));
            QTRY_VERIFY2_WITH_TIMEOUT(alarm->isActiveWindow(), qPrintable(at), Deadline);
            xdotool({"keydown", "alt", "key", "s", "keyup", "alt"});
            QTRY_VERIFY2_WITH_TIMEOUT(!clicked || !clicked->isVisible(), qPrintable(at), Deadline);
            QVERIFY2(ContainerObj(n)->GetReminder().IsReminder, qPrintable(at)); // snoozed
        }
    }

    // A click on the title, as one on the body, gives the window the keyboard: Alt+A attaches
    // it to the workspace again.
    void detachedTitleTakesKeys() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        struct Row {
            const char *clicked;
            std::function<QPoint(const frmContainer &)> where;
        };
        const Row rows[] = {
            {"title",
             [](const frmContainer &w) {
                 return w.lblName->mapToGlobal(QPoint(20, 5));
             }},
            {"body",
             [](const frmContainer &w) {
                 return w.GroupBorder->mapToGlobal(
                     QPoint(w.GroupBorder->width() / 2, w.GroupBorder->height() - 30));
             }},
        };
        // How the window stands before the click: where it was detached, or docked at the left
        // edge and brought out by the pointer resting on its strip.
        struct Stand {
            const char *name;
            std::function<void(int16_t, frmContainer &)> bringOut;
        };
        const Stand stands[] = {
            {"floating",
             [](int16_t, frmContainer &) {
             }},
            {"slid out of its strip",
             [](int16_t n, frmContainer &w) {
                 ContainerObj(n)->DetachedUseTab = false;
                 w.mnuTab->setChecked(false);
                 w.DockMe(ScreenEdge::Left);
                 QTRY_VERIFY_WITH_TIMEOUT(w.IsCollapsed, Deadline);
                 const QPoint strip(1, w.geometry().center().y());
                 pointerTo(strip + QPoint(1, 0));
                 pointerTo(strip);
                 QTRY_VERIFY_WITH_TIMEOUT(!w.IsCollapsed && w.geometry().right() > 100, Deadline);
                 QVERIFY(QTest::qWaitForWindowExposed(&w, Deadline));
             }},
        };
        for (const QRect &box : workspacePlaces())
            for (const Stand &stand : stands)
                for (const Row &row : rows) {
                    const QString at = describe(box) + QStringLiteral(", the ") + row.clicked +
                                       QStringLiteral(", ") + stand.name;
                    Workspace ws;
                    frmMain &m = ws.main();
                    QVERIFY(workspaceAt(m, box));
                    const int16_t n = make(m, 600, 600, 3200, 2200);
                    m.ContainerLabel(n)->setText("Tools");
                    addShortcut(ws, n, "report.txt", 400, 200);
                    ContainerObj(n)->DetachedFadeOut = false;
                    QVERIFY(m.DetachContainer(n, float(Twips::fromPixels(BesideWorkspace.x())),
                                              float(Twips::fromPixels(BesideWorkspace.y()))));
                    frmContainer *w = windowOf(n);
                    QVERIFY(w && QTest::qWaitForWindowExposed(w, Deadline));
                    w->TimerHide.stop();
                    // The workspace holds the keyboard before the click.
                    m.activateWindow();
                    QTRY_VERIFY2_WITH_TIMEOUT(m.isActiveWindow(), qPrintable(at), Deadline);
                    stand.bringOut(n, *w);
                    QVERIFY2(w->isVisible() && !w->IsCollapsed, qPrintable(at));

                    clickAt(row.where(*w));
                    QTRY_VERIFY2_WITH_TIMEOUT(w->isActiveWindow(), qPrintable(at), Deadline);
                    xdotool({"key", "alt+a"});
                    QTRY_VERIFY2_WITH_TIMEOUT(!windowOf(n), qPrintable(at), Deadline);
                    QVERIFY2(!ContainerObj(n)->Detached, qPrintable(at));
                }
    }

    // Esc in the open theme list closes the list; the dialog stays with what was changed in it,
    // and the next Esc closes the dialog.
    void escClosesTheOpenListOnly() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces()) {
            const QString at = describe(box);
            Workspace ws;
            frmMain &m = ws.main();
            QVERIFY(workspaceAt(m, box));
            QDir().mkpath(SkinFolders::Skin());
            testfiles::writeFile(SkinFolders::Skin() + "/ocean.kvt", "[1.01]\r\n");
            testfiles::writeFile(SkinFolders::Skin() + "/forest.kvt", "[1.01]\r\n");
            bool checked = false;
            onNextModal([&](QWidget *w) {
                auto &form = *qobject_cast<frmSettings *>(w);
                QVERIFY(QTest::qWaitForWindowExposed(&form, Deadline));
                QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), Deadline);
                QComboBox *list = form.CboThemes;
                QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), Deadline);
                clickAt(list->mapToGlobal(list->rect().center()));
                QTRY_VERIFY2_WITH_TIMEOUT(list->view()->isVisible(), qPrintable(at), Deadline);
                QTRY_VERIFY_WITH_TIMEOUT(list->view()->window()->isActiveWindow(), Deadline);
                xdotool({"key", "Escape"});
                QTRY_VERIFY2_WITH_TIMEOUT(!list->view()->isVisible(), qPrintable(at), Deadline);
                QVERIFY2(form.isVisible(), qPrintable(at + ": Esc closed the dialog"));
                QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), Deadline);
                QCOMPARE(list->currentIndex(), -1); // nothing chosen
                xdotool({"key", "Escape"});
                QTRY_VERIFY2_WITH_TIMEOUT(!form.isVisible(), qPrintable(at), Deadline);
                checked = true;
            });
            m.mnuProgramAppearance_Click();
            QVERIFY2(checked, qPrintable(at));
        }
    }

    // A picture's comment and a detached window's name stay as they were whichever way the
    // box ends without its OK.
    void inputBoxEndedIsCancel() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces())
            for (const BoxEnding &ending : boxEndings()) {
                const QString at = describe(box) + QStringLiteral(", ") + ending.name;
                Workspace ws;
                frmMain &m = ws.main();
                QVERIFY(workspaceAt(m, box));
                const int16_t picture = pictureWithComment(ws, "Our cat");
                QVERIFY(picture >= 0);
                state().CurrentPicture = picture;
                endTheBox(ending, [&] { m.mnuPicComment_Click(); });
                QCOMPARE(PictureObj(picture)->Comment, QString("Our cat"));

                const int16_t n = make(m, 600, 600, 3200, 2200);
                m.ContainerLabel(n)->setText("Tools");
                ContainerObj(n)->DetachedFadeOut = false;
                QVERIFY(m.DetachContainer(n, float(Twips::fromPixels(BesideWorkspace.x())),
                                          float(Twips::fromPixels(BesideWorkspace.y()))));
                frmContainer *w = windowOf(n);
                QVERIFY(w && QTest::qWaitForWindowExposed(w, Deadline));
                endTheBox(ending, [&] { w->mnuRename_Click(); });
                QVERIFY2(w->lblName->text() == "Tools", qPrintable(at));
                QVERIFY2(m.ContainerLabel(n)->text() == "Tools", qPrintable(at));
            }
    }

    // The input box minimised by the window manager (which takes the workspace along) comes
    // back at once with the workspace, and takes the typed answer.
    void inputBoxStaysWithTheWorkspace() {
        if (!XServer::inChild())
            QSKIP("runs in the child on the private X server");
        for (const QRect &box : workspacePlaces()) {
            const QString at = describe(box);
            Workspace ws;
            frmMain &m = ws.main();
            QVERIFY(workspaceAt(m, box));
            const int16_t picture = pictureWithComment(ws, "Our cat");
            QVERIFY(picture >= 0);
            state().CurrentPicture = picture;
            bool answered = false;
            onNextModal([&](QWidget *w) {
                auto &form = *qobject_cast<frmInput *>(w);
                QVERIFY(QTest::qWaitForWindowExposed(&form, Deadline));
                QTRY_VERIFY_WITH_TIMEOUT(form.txtInput->hasFocus() && form.isActiveWindow(),
                                         Deadline);
                const QString id = hexId(&form);
                xdotool({"windowminimize", id});
                // A request of the window manager's own after it: answered once the minimising
                // was dealt with.
                QProcess::execute("wmctrl", {"-i", "-r", id, "-b", "add,above"});
                QTRY_VERIFY_WITH_TIMEOUT(xprop(id, "_NET_WM_STATE").contains("ABOVE"), Deadline);
                QTRY_VERIFY2_WITH_TIMEOUT(viewable(id) && viewable(hexId(&m)) &&
                                              !xprop(id, "_NET_WM_STATE").contains("HIDDEN"),
                                          qPrintable(at), Deadline);
                QTRY_VERIFY_WITH_TIMEOUT(form.isActiveWindow(), Deadline);
                xdotool({"type", "--delay", "40", "Our dog"});
                QTRY_COMPARE_WITH_TIMEOUT(form.txtInput->text(), QString("Our dog"), Deadline);
                xdotool({"key", "Return"});
                QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), Deadline);
                answered = true;
            });
            m.mnuPicComment_Click();
            QVERIFY2(answered, qPrintable(at));
            QCOMPARE(PictureObj(picture)->Comment, QString("Our dog"));
        }
    }

    // The real program, ended with SIGTERM while the comment's input box is open, saves the
    // comment it had.
    void theEndOfTheSessionKeepsTheComment() {
        if (XServer::inChild())
            QSKIP("the child runs only its own part");
        XServer x;
        if (!x.available())
            QSKIP("Xvfb cannot start here");
        ProgramHome home(x);
        const QString folder = home.dataFolder();
        const QString pic = testpictures::write(folder + "/cat.jpg",
                                                testpictures::jpeg(QSize(64, 48), Qt::darkRed));
        // The workspace at 200,100 with one container holding the picture at 40,40 pixels in it.
        testfiles::writeFile(folder + "/Tavendrel.ini", "108\r\n[X]\r\n3000\r\n[Y]\r\n1500\r\n"
                                                        "[W]\r\n9000\r\n[H]\r\n6000\r\n");
        testfiles::writeFile(
            folder + "/Containers/0.con",
            "108\r\n[Container]\r\n-1\r\n[Name]\r\nHoliday\r\n[X]\r\n600\r\n[Y]\r\n600\r\n"
            "[W]\r\n4500\r\n[H]\r\n3300\r\n[Picture]\r\n[Locked]\r\n0\r\n[PicX]\r\n 600 \r\n"
            "[PicY]\r\n 600 \r\n[PicW]\r\n 1500 \r\n[PicH]\r\n 1200 \r\n[PicPath]\r\n" +
                pic.toUtf8() +
                "\r\n[Comment]\r\nOur cat\r\n[SlideShow]\r\n-1\r\n[End Picture]\r\n");
        {
            RunningProgram program(home);
            QVERIFY(program.started());
            E2E_WAIT_FOR(!desktop::workspace(x).id.isEmpty(), "the workspace shows",
                         desktop::describe(desktop::workspace(x)));
            const desktop::WindowInfo w = desktop::workspace(x);
            // The container at 40,40 pixels on the work surface, the picture 40,40 into it.
            const QPoint onPicture = w.rect.topLeft() + QPoint(3 + 40 + 40 + 40, 3 + 40 + 40 + 30);
            QVERIFY(desktop::chooseFromWorkspaceMenu(x, program, onPicture, "c"));
            E2E_WAIT_FOR(!desktop::messageBox(x).isEmpty(), "the input box shows",
                         x.describeScreen());
            desktop::xdotool(x, {"type", "--delay", "40", "Our dog"});
            const QStringList pid = x.run("xdotool", {"getwindowpid", w.id}).split('\n');
            ::kill(pid_t(pid.first().trimmed().toLongLong()), SIGTERM);
            QVERIFY2(program.ended(), "the program did not end on the signal");
            QVERIFY(!program.crashed());
        }
        const QByteArray saved = testfiles::readFile(folder + "/Containers/0.con");
        QVERIFY2(saved.contains("[Comment]\r\nOur cat\r\n"), saved.constData());
    }
};

TAVENDREL_TEST_MAIN(TestWindowKeysX11)
#include "test_window_keys_x11.moc"

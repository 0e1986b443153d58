// The workspace and its data folder: loading a settings file, the snapshot after an edit,
// the full save at exit, Save Workspace, failures reported, and what cannot be restored kept.
#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "persistence/Persistence.h"
#include "persistence/SavedFiles.h"
#include "persistence/format/ContainerFile.h"
#include "support/Containers.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

// Builds file content in the byte form the data folder uses: UTF-8 with CRLF line ends. The input
// must have bare "\n" only, because a "\r\n" in it would come out as "\r\r\n".
QByteArray crlf(const QString &text) {
    QByteArray out = text.toUtf8();
    out.replace("\n", "\r\n");
    return out;
}

// Lists the files below the folder by relative path, hidden ones and those in subfolders included.
// Folders themselves are not listed, so an empty folder or one standing under a file's name goes
// unseen. A folder that does not exist gives an empty list. The sort is by character code:
// "Containers/..." comes before "Tavendrel...", and "Tavendrel.REC" before "Tavendrel.ini".
QStringList files(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Settings chosen so that a loaded value can be told from a default: a height with a half twip, a
// font face that is not installed, effects switched off. The link entry at the end has no "[Size]"
// or label, which whatCannotBeRestoredIsWrittenBack() relies on. Several tests share this text, so
// a change here changes what they expect.
const QByteArray Settings = crlf("108\n[X]\n 1500 \n[Y]\n 300 \n[W]\n 9000 \n[H]\n 4000.5 \n"
                                 "[LOCKED]\n1\n[MaxContainers]\n12\n[Background]\n 255 \n"
                                 "[Font Name]\nNo Such Face Anywhere\n[Effect]\n0\n"
                                 "[RSS Search0]\nnews\n[Link]\n[LinkType]\n 3 \n[LinkX]\n 10 \n"
                                 "[LinkY]\n 20 \n[LinkPath]\n/x\n[End Link]\n");
// The smallest feed entry: its address, a title, a colour line and a name. The tests also use it
// as plain filler when they need a container file that loads.
const QByteArray Container = crlf("108\n[RSS]\nhttp://a.example/rss\nA\n-1\n[Name]\nA\n");

// Where each effect window shows, and what the workspace's caption reads at that moment.
class CaptionAtEffects : public QObject {
public:
    // The filter sits on the application object, so it also sees windows that do not exist yet
    // when the watch begins, such as an effect window created in the middle of a save.
    explicit CaptionAtEffects(frmMain &main) : m(main) { qApp->installEventFilter(this); }
    ~CaptionAtEffects() override { qApp->removeEventFilter(this); }
    // Filled in step with captions: the same index in both lists is the same effect window.
    QList<QRect> shown;
    QStringList captions;

protected:
    // The caption is read while the Show event is being delivered, so a caption that is put back a
    // moment later cannot hide what stood there. Returning false lets the event go on to its
    // window, so watching changes nothing. The cast holds as long as an object named "frmExplode"
    // is a widget.
    bool eventFilter(QObject *watched, QEvent *e) override {
        if (e->type() == QEvent::Show && watched->objectName() == QLatin1String("frmExplode")) {
            shown.append(static_cast<QWidget *>(watched)->geometry());
            captions.append(m.lblCaption->text());
        }
        return false;
    }

private:
    frmMain &m;
};

} // namespace

// Every field of the workspace that the files carry, as text, one line per object.
QStringList describe(frmMain &m) {
    const ProgramState &s = state();
    QStringList out;
    // Containers are described in the order of the z-order list and are not sorted, so two
    // workspaces with the same containers stacked differently do not compare equal.
    for (const ZOrderEntry &e : s.ZOrderList) {
        // The list also holds entries of other kinds, and an index whose container is gone would
        // leave ContainerObj() nothing to describe.
        if (e.Kind != ZOrderEntry::KindContainer || !LiveContainer(e.Index))
            continue;
        const clsContainer &o = *ContainerObj(e.Index);
        const int c = e.Index;
        const ContainerRect r = o.GetSize(), d = o.GetDetachedSize(), t = o.GetDetachedLabelPos();
        const ReminderRecord rem = o.GetReminder();
        // Flags and numbers go in as text at fixed positions. When two descriptions differ, the
        // position between the "|" marks tells which field it was.
        QStringList f{m.ContainerLabel(c)->text(),
                      o.CreationDate,
                      o.ModifyDate,
                      QString::number(m.ContainerFrame(c)->BackColor()),
                      QString::number(m.ContainerFrame(c)->ForeColor()),
                      o.ShrinkPath,
                      o.CopyPath,
                      m.ContainerNote(c)->toPlainText(),
                      QString::number(m.ContainerNote(c)->font().pointSize()),
                      QString::number(Visible(m.ContainerNote(c))),
                      QString::number(o.GetShrinkSize().X),
                      QString::number(o.GetShrinkSize().Y),
                      QString::number(rem.IsReminder),
                      rem.DateStr,
                      rem.TimeStr,
                      rem.ReadbleTimeString,
                      QString::number(o.Detached),
                      QString::number(o.DetachedOnTop),
                      QString::number(o.DetachedFadeOut),
                      QString::number(d.X) + "," + QString::number(d.Y) + "," +
                          QString::number(d.H) + "," + QString::number(d.W),
                      QString::number(t.X) + "," + QString::number(t.W),
                      QString::number(o.DetachedTabDockedWhere),
                      QString::number(o.HideToolbar),
                      QString::number(o.SpacebarFlip),
                      QString::number(o.CloseToEdgeY),
                      o.ShowingTag};
        // The widget's geometry and the rectangle kept in the container object are both described,
        // since they can rightly differ: containerFilesLoad() has a container drawn at Y 700 whose
        // GetSize().Y is 1850.
        const QRectF g = Twips::geometry(m.Container(c));
        f << QString("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        f << QString("%1,%2,%3,%4").arg(r.X).arg(r.Y).arg(r.W).arg(r.H);
        out << "container " + f.join('|');
    }
    // The workspace's own shortcuts load first: slots are compared by content, not number.
    QStringList shortcuts;
    for (const ShortcutEntry &e : s.ShortcutSlots) {
        // A slot with a negative index or no object holds no shortcut, and its label must not be
        // asked for.
        if (e.Index < 0 || !e.Obj)
            continue;
        const clsShortcut &o = *e.Obj;
        // Colour, font size, boldness and place are read from the label, not from the object, so
        // the description also covers what the user sees.
        const ShortcutLabel *l = m.lblShortcut(e.Index);
        QStringList f{o.FullCaption,
                      o.Path,
                      o.Parameters,
                      o.StartIn,
                      o.Icon,
                      o.Tip,
                      o.Tags,
                      QString::number(o.ShortcutType),
                      QString::number(o.RunIn),
                      QString::number(o.SpeedLaunch),
                      QString::number(o.Color),
                      QString::number(o.FontBold),
                      QString::number(o.Admin),
                      QString::number(o.Confirm),
                      QString::number(o.Command),
                      QString::number(o.TagStart),
                      QString::number(l->ForeColor()),
                      QString::number(l->font().pointSize()),
                      QString::number(FontBold(l)),
                      l->parentWidget()->objectName() + ":" +
                          l->parentWidget()->property("ArrayIndex").toString(),
                      QString("%1,%2").arg(Twips::left(l)).arg(Twips::top(l))};
        shortcuts << "shortcut " + f.join('|');
    }
    // Sorting takes the slot order out of the comparison. The parent's name and ArrayIndex are
    // part of each line, so a shortcut that came back in the wrong container still shows as a
    // difference.
    shortcuts.sort();
    return out + shortcuts;
}

// Qt Test runs each private slot as a test of its own, and a slot named like another with "_data"
// added supplies that one's rows. The tests pass a workspace from one session to the next only by
// file content: a second Workspace is given the bytes the first one wrote.
class TestPersistence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A workspace built through the real commands comes back field for field, and saved
    // again it gives the same files to the byte.
    void workspaceRoundTrip() {
        // Both outlive the inner block, so the first workspace and its folder are gone before the
        // second one is started from the saved bytes alone.
        QStringList before;
        QMap<QString, QByteArray> saved;
        {
            Workspace ws;
            frmMain &m = ws.main();
            QTemporaryDir targets;
            const QString file = targets.path() + "/notes.txt";
            testfiles::writeFile(file, "x");
            for (int i = 0; i < 3; ++i) {
                // Puts the insertion point at 500, 4000 and 7500 for the three containers in turn.
                state().InsertX = float(500 + 3500 * i);
                m.mnuNew_Click();
            }
            QCOMPARE(state().ContainerCount, int16_t(3));
            m.ContainerLabel(1)->setText("Second, with a title");
            // setGeometry() moves the widget, and StoreContainerGeometry() is called after it
            // because describe() reads the object's rectangle as well. The height of 3300.5 checks
            // that half a twip survives the file.
            Twips::setGeometry(m.Container(1), 4200, 900, 2500, 3300.5);
            m.StoreContainerGeometry(1);
            m.ContainerNote(1)->setPlainText("two\nlines");
            clsContainer &o = *ContainerObj(2);
            // The reminder is set on the object directly, without the command behind it, so the
            // note's visibility and colours have to be brought into line by hand in the next
            // steps.
            o.SetReminder(true, "5/14/2024", "7:30 PM", "Tuesday");
            // A reminder shows its note, in the container's colours.
            m.ContainerNote(2)->show();
            setTextBoxColors(m.ContainerNote(2), m.ContainerFrame(2)->BackColor(),
                             labelForeColor(m.ContainerLabel(2)));
            // A reminder stays on the workspace: the detached window's fields go with the
            // container of shortcuts.
            clsContainer &d = *ContainerObj(1);
            // These fields are set on the object without detaching the container through a
            // command: the test is about the values reaching the file and coming back.
            d.Detached = true;
            d.DetachedOnTop = true;
            d.SetDetachedSize(100, 200, 3000, 4000);
            d.SetDetachedLabelPos(10, 20, 30, 40);
            d.DetachedTabDockedWhere = 2;
            o.SpacebarFlip = true;
            o.ShowingTag = "work";
            // One file is added twice, to container 1 and to the workspace itself, and a folder
            // goes to container 0, so the round trip covers three different parents. The shortcuts
            // take slots in the order of the calls: slot 0 is the one in container 1, slot 1 the
            // one on the workspace.
            QString a = file, b = file, c = targets.path();
            m.AddFile(a, m.ContainerFrame(1), 300, 450);
            m.AddFile(b, m.picBack, 1500, 2500);
            m.AddFile(c, m.ContainerFrame(0), 200, 600);
            clsShortcut &s0 = *state().ShortcutSlots[0].Obj;
            s0.Tags = "edit,text";
            s0.SpeedLaunch = 4;
            s0.Tip = "A tip";
            // Every value set on this shortcut differs from an empty or zero one, so a field that
            // was not written or not read shows up in the comparison.
            s0.Admin = s0.Confirm = true;
            s0.Parameters = "--flag";
            Twips::move(m.lblShortcut(1), 1700, 2600);
            state().WorkspaceFontName = "DejaVu Sans"; // a face that is installed comes back
            QVERIFY(m.SaveWorkspace(false, false));
            // Described after the save, so that if saving settles a value, the settled value is
            // the one compared.
            before = describe(m);
            for (const QString &name : files(ws.dataFolder()))
                saved[name] = testfiles::readFile(ws.dataFolder() + "/" + name);
        }
        // A full save leaves one ".con" file per container and the settings file, with no snapshot
        // beside them. QMap returns its keys sorted, which is why the expected list is in this
        // order.
        QCOMPARE(saved.keys(), QStringList({"Containers/0.con", "Containers/1.con",
                                            "Containers/2.con", "Tavendrel.ini"}));
        Workspace again(withFiles(saved));
        QCOMPARE(describe(again.main()), before);
        // Saving what was just loaded must write the same bytes again. This catches a value that
        // loads correctly but is written in another form, which describe() cannot see.
        QVERIFY(again.main().SaveWorkspace(false, false));
        for (auto it = saved.begin(); it != saved.end(); ++it) {
            // Compared as lists of lines, so a mismatch is reported at its line and not as one
            // long run of bytes. Each line keeps its "\r", so the line ends are compared too.
            const QList<QByteArray> now =
                testfiles::readFile(again.dataFolder() + "/" + it.key()).split('\n');
            const QList<QByteArray> was = it.value().split('\n');
            for (int i = 0; i < std::min(now.size(), was.size()); ++i)
                if (now[i] != was[i])
                    qWarning() << it.key() << i << was[i - 1] << was[i] << now[i];
            QCOMPARE(now, was);
        }
    }

    void settingsFileLoads() {
        Workspace ws(withFiles({{"Tavendrel.ini", Settings}}));
        frmMain &m = ws.main();
        const ProgramState &s = state();
        // The window takes its place in twips straight from the file, the half twip of the height
        // included.
        QCOMPARE(Twips::geometry(&m), QRectF(1500, 300, 9000, 4000.5));
        QVERIFY(m.mnuLock->isChecked());
        // isVisibleTo() asks whether the picture would show if picBack did, so the answer does not
        // depend on the state of the windows above it. Exactly one of the two lock pictures may be
        // on.
        QVERIFY(m.PicLockToolbar->isVisibleTo(m.picBack));
        QVERIFY(!m.PicUnLockToolbar->isVisibleTo(m.picBack));
        QCOMPARE(s.MaxContainers, int16_t(12));
        QCOMPARE(m.picBack->BackColor(), 255);
        // The face named in the file is not installed, so the workspace falls back to Tahoma.
        // workspaceRoundTrip() covers the other case, a face that is kept.
        QCOMPARE(s.WorkspaceFontName, QString("Tahoma"));
        // The "0" of "[Effect]" has to win over the default, which firstStartThenEditThenExit()
        // shows to be true.
        QVERIFY(!s.ExplodeEffect);
        QVERIFY(!s.StretchWallpaper); // no first-run values with a settings file
        QCOMPARE(s.RecentSearches.Items[0], std::optional<QString>("news"));
        QVERIFY(!s.LoadingWorkspace);
        // The settings have no "[Hidden]" entry, and without one the window shows.
        QVERIFY(m.isVisible());
    }

    void firstStartThenEditThenExit() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(state().ExplodeEffect); // no "[Effect]": true after loading
        QVERIFY(state().StretchWallpaper);
        QVERIFY(!QFileInfo::exists(ws.dataFolder())); // nothing written by a start
        m.mnuNew_Click();                             // a new container: its snapshot
        // Snapshots carry the ending ".REC" and stand beside the names of the full save, one for
        // the settings and one for the container.
        QCOMPARE(files(ws.dataFolder()), QStringList({"Containers/0.REC", "Tavendrel.REC"}));
        // The container commands work on the current container, so it is chosen before the click.
        state().CurrentContainer = 0;
        m.mnuContainerHideToolbar_Click(); // an edit of a container: its snapshot
        // The second snapshot replaces the first under the same names, so the number of files does
        // not grow with the number of edits.
        QCOMPARE(files(ws.dataFolder()), QStringList({"Containers/0.REC", "Tavendrel.REC"}));
        QVERIFY(state().LastSaveError.isEmpty());
        m.mnuExitMainWin_Click();
        QVERIFY(state().ProcessEnded);
        // The full save at exit writes the ".con" and ".ini" files and clears the snapshots away.
        // A ".REC" left here would be taken for newer content at the next start.
        QCOMPARE(files(ws.dataFolder()), QStringList({"Containers/0.con", "Tavendrel.ini"}));
        // The edit made before the exit is in the full save too, not only in the snapshot that has
        // just been removed.
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Containers/0.con")
                    .contains("[HideToolbar]\r\n1\r\n"));
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Tavendrel.ini")
                    .startsWith("108\r\n[Hidden]\r\n0\r\n"));
    }

    void savedSettingsComeBack() {
        QByteArray saved;
        QString folder;
        QRectF geometry;
        {
            Workspace ws(withFiles({{"Tavendrel.ini", Settings}}));
            frmMain &m = ws.main();
            // Settings has no entry for the opacity, so 99 can reach the second session only
            // through the save.
            state().Opacity = 99;
            m.mnuAlign->setChecked(false);
            Twips::setGeometry(&m, 1200, 150, 8000, 4500);
            // Read back from the window instead of repeating the four numbers, so the comparison
            // is with the place the window really took.
            geometry = Twips::geometry(&m);
            QVERIFY(m.SaveWorkspace(false, false));
            saved = testfiles::readFile(ws.dataFolder() + "/Tavendrel.ini");
            folder = ws.dataFolder();
        }
        Workspace again(withFiles({{"Tavendrel.ini", saved}}));
        QCOMPARE(state().Opacity, int16_t(99));
        QVERIFY(!again.main().mnuAlign->isChecked());
        QCOMPARE(Twips::geometry(&again.main()), geometry);
        // The lock was never touched in the first session: a setting that was only loaded must be
        // written out again as well.
        QVERIFY(again.main().mnuLock->isChecked());
        // Saved again unchanged, the file is the same to the byte.
        QVERIFY(again.main().SaveWorkspace(false, false));
        QCOMPARE(testfiles::readFile(again.dataFolder() + "/Tavendrel.ini"), saved);
    }

    // The last snapshot followed the deletion of both containers.
    void snapshotsOfACrashArePromoted() {
        Workspace ws(withFiles({{"Tavendrel.ini", crlf("108\n[Opacity]\n10\n")},
                                {"Tavendrel.REC", crlf("108\n[Opacity]\n20\n")},
                                {"Tavendrel.deleted", "2\r\n"},
                                {"Containers/0.con", Container},
                                {"Containers/1.con", Container}}));
        // The snapshot's 20 wins over the 10 of the older full save. The start then leaves one
        // settings file: the snapshot has taken its place, and the deletion note is gone together
        // with the two container files.
        QCOMPARE(state().Opacity, int16_t(20));
        QCOMPARE(files(ws.dataFolder()), QStringList({"Tavendrel.ini"}));
    }

    void whatCannotBeRestoredIsWrittenBack() {
        Workspace ws(withFiles({{"Tavendrel.ini", Settings},
                                {"Containers/0.con", Container},
                                {"Containers/1.con", crlf("garbage without entries")},
                                {"Containers/3.con", Container}}));
        QVERIFY(ws.main().SaveWorkspace(false, false));
        // Two container files remain after the full save. Numbers 0 and 1 are written anew from
        // what the session held, and number 3, which lay beyond the gap at 2, is no longer there.
        QCOMPARE(files(ws.dataFolder()),
                 QStringList({"Containers/0.con", "Containers/1.con", "Tavendrel.ini"}));
        // The file that made no container stays, at the bottom, its last line ended; the feed
        // container is kept as a container with its address.
        QCOMPARE(testfiles::readFile(ws.dataFolder() + "/Containers/0.con"),
                 crlf("garbage without entries\n"));
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Containers/1.con")
                    .startsWith("108\r\n[RSS]\r\nhttp://a.example/rss\r\nA\r\n-1\r\n"));
        const QByteArray ini = testfiles::readFile(ws.dataFolder() + "/Tavendrel.ini");
        // The link entry came without a "[Size]" and is written with an empty one, while its
        // position is kept exactly as it was: " 10 " and " 20 ".
        QVERIFY(ini.contains("[Link]\r\n[Size]\r\n\r\n[LinkX]\r\n 10 \r\n[LinkY]\r\n 20 \r\n"));
    }

    // Loading never changes what a stored shortcut starts: a launcher or link file that is its
    // target stays its target, with the stored parameters and icon. Only a bare program name
    // that a dropped launcher left (saved so by an older build) is looked up on the search path,
    // as a fresh drop looks it up, so that Verify Shortcuts finds it.
    void storedShortcutsLoadAsTheyWereStored_data() {
        // The rows use the placeholders <apps>, <bin> and <work>, because the temporary folder
        // they stand for is made only when the test function runs, anew for each row.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<bool>("command");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("startIn");
        QTest::addColumn<QString>("loadedPath");
        QTest::addColumn<bool>("valid"); // Verify Shortcuts finds nothing missing
        // For the rows where loading must change nothing: the expected path is the stored path,
        // and the shortcut is not a command.
        const auto same = [](const char *name, const QString &path, const QString &parameters,
                             const QString &icon, const QString &startIn, bool valid) {
            QTest::newRow(name) << path << parameters << false << icon << startIn << path << valid;
        };
        same("a launcher as the target", "<apps>/countme.desktop", "", "", "", true);
        // The stored parameters and icon differ from those inside the launcher file, so values
        // taken from the launcher would show.
        same("a launcher as the target, with its own parameters and icons",
             "<apps>/countme.desktop", "--other", "<apps>/tool.png", "<work>", true);
        same("a terminal launcher as the target", "<apps>/vim.desktop", "", "accessories", "",
             true);
        same("an internet shortcut file as the target", "<apps>/site.url", "", "", "", true);
        same("a program in the desktop's terminal", "<bin>/x-terminal-emulator",
             "-e \"<bin>/launched-tool\" \"--flag\"", "utilities-terminal", "<work>", true);
        // The one row whose path changes on loading: "launched-tool" becomes its full path in the
        // <bin> folder, while the parameters stay as stored.
        QTest::newRow("a bare program name from a dropped launcher")
            << "launched-tool"
            << "\"--flag\"" << false << ""
            << ""
            << "<bin>/launched-tool" << true;
        // When the search finds nothing, the bare name stays as it was stored, and the shortcut
        // counts as missing.
        same("a bare name found nowhere", "no-such-program-here", "", "", "", false);
        // The same bare name as above, but marked as a command: it is not looked up, and Verify
        // Shortcuts still has nothing to say against it.
        QTest::newRow("a bare name run as a command") << "launched-tool"
                                                      << "" << true << ""
                                                      << ""
                                                      << "launched-tool" << true;
        // A path with folders in it is not a bare name. It stays as stored even though a program
        // of the same file name is on the search path.
        same("a path that is not there", "/opt/nowhere/launched-tool", "", "", "", false);
    }
    void storedShortcutsLoadAsTheyWereStored() {
        QFETCH(QString, path);
        QFETCH(QString, parameters);
        QFETCH(bool, command);
        QFETCH(QString, icon);
        QFETCH(QString, startIn);
        QFETCH(QString, loadedPath);
        QFETCH(bool, valid);
        QTemporaryDir dir;
        // Takes its text by value because QString::replace() changes the string in place, and the
        // row's own text is needed again for the comparisons further down.
        const auto placed = [&dir](QString text) {
            return text.replace("<apps>", dir.path() + "/apps")
                .replace("<bin>", dir.path() + "/bin")
                .replace("<work>", dir.path() + "/work");
        };
        QDir().mkpath(dir.path() + "/work");
        // The scripts have to exist before the workspace is made, because the bare name is looked
        // up while the settings load.
        testfiles::writeScript(dir.path() + "/bin/launched-tool", "exit 0");
        testfiles::writeScript(dir.path() + "/bin/x-terminal-emulator", "exit 0");
        // The launcher has its own program, arguments and icon. If loading took it apart, the
        // path, parameters and icon compared below would become "launched-tool", its arguments and
        // "counter".
        testfiles::writeFile(dir.path() + "/apps/countme.desktop",
                             "[Desktop Entry]\nType=Application\nName=Count\nExec=launched-tool "
                             "--flag \"two words\" %U\nIcon=counter\n");
        testfiles::writeFile(dir.path() + "/apps/vim.desktop",
                             "[Desktop Entry]\nType=Application\nName=Vim\nExec=launched-tool "
                             "%F\nTerminal=true\nIcon=vim\n");
        testfiles::writeFile(dir.path() + "/apps/site.url",
                             "[InternetShortcut]\r\nURL=http://site.example/\r\n");
        testfiles::writeFile(dir.path() + "/apps/tool.png", "not read here");
        const QByteArray searchPath = qgetenv("PATH");
        // The guard stands before the change of PATH, so the old value also comes back when a
        // failed QCOMPARE leaves the function early. Otherwise the rows and tests after it would
        // run with a folder that has been deleted.
        const auto restore = qScopeGuard([&] { qputenv("PATH", searchPath); });
        // The test's folder goes in front, so its "launched-tool" and "x-terminal-emulator" are
        // found before programs of the same name on the machine.
        qputenv("PATH", (dir.path() + "/bin:").toLocal8Bit() + searchPath);
        // URL extraction is switched on to make the row with the internet shortcut file count:
        // even then the stored ".url" file has to stay the target.
        const QByteArray settings = crlf(
            "108\n[ExtractURLs]\n1\n[Link]\n[Size]\n 8 \n[LinkX]\n 600 \n[LinkY]\n 600 \n"
            "[LinkLabel]\nStored\n[LinkType]\n 2 \n[LinkPath]\n" +
            placed(path) + "\n[LinkParam]\n" + placed(parameters) +
            "\n[Color]\n-1\n[Bold]\n0\n[Confirm]\n0\n[Command]\n" + (command ? "1" : "0") +
            "\n[Icon]\n" + placed(icon) + "\n[Tags]\n\n[RunIn]\n 1 \n[TagStart]\n0\n[StartIn]\n" +
            placed(startIn) + "\n[Admin]\n0\n[SpeedLaunch]\n 0 \n[Tip]\n\n[End Link]\n");
        Workspace ws(withFiles({{"Tavendrel.ini", settings}}));
        QVERIFY(state().ExtractURLs);
        QCOMPARE(int(state().ShortcutCount), 1);
        const clsShortcut &o = *state().ShortcutSlots[0].Obj;
        QCOMPARE(int(o.ShortcutType), 2);
        QCOMPARE(o.Path, placed(loadedPath));
        QCOMPARE(o.Parameters, placed(parameters));
        QCOMPARE(o.Icon, placed(icon));
        QCOMPARE(o.StartIn, placed(startIn));
        QCOMPARE(o.FullCaption, QString("Stored"));
        // Only rows with nothing missing go on to Verify Shortcuts. The single box expected there
        // also proves that loading itself asked nothing.
        if (valid) {
            ws.main().VerifyShortcuts();
            QCOMPARE(askedBoxes().size(), 1);
            QCOMPARE(askedBoxes()[0].text, QString("All shortcuts are valid"));
        }
    }

    void containerFilesLoad() {
        // A negative X and the flipped state are the edge cases here; no icon is named, so the
        // default has to be filled in.
        const QByteArray flipped = crlf("108\n[Container]\n-1\n[Name]\nFlip\n[NOTE ON]\n1\n"
                                        "[START Note]\nhello\nworld\n[END Note]\n[Folded]\n0\n"
                                        "[Flipped]\n1\n[Shrink]\n0\n[X]\n-40\n[Y]\n700\n[W]\n"
                                        "2000\n[H]\n1500\n[ShowTag]\nwork\n");
        // The entry has no name, no note switch and no geometry, only the reminder, so the rest
        // has to come from defaults.
        const QByteArray reminder = crlf("108\n[Container]\n-1\n[Reminder]\n1\n[ReminderTime]\n"
                                         "9:00 AM\n[ReminderDate]\n1/2/2025\n[Readable]\nSoon\n");
        Workspace ws(withFiles({{"Containers/0.con", flipped},
                                {"Containers/1.con", reminder},
                                {"Containers/3.con", flipped}}));
        frmMain &m = ws.main();
        QCOMPARE(state().ContainerCount, int16_t(2)); // file 3 is beyond the gap
        const clsContainer &f = *ContainerObj(0);
        // The stored X of -40 is brought to 0, so the container does not begin left of the
        // workspace; Y, width and height stay as stored.
        QCOMPARE(Twips::geometry(m.Container(0)), QRectF(0, 700, 2000, 1500));
        QVERIFY(f.CloseToEdgeY);
        // For the flipped container the object's own Y is not the widget's: 700 + 1500 - 350 =
        // 1850, while the widget stays at 700.
        QCOMPARE(f.GetSize().Y, 700 + 1500 - 350);
        QCOMPARE(f.ShowingTag, QString("work"));
        QCOMPARE(m.ContainerNote(0)->toPlainText(), QString("hello\nworld"));
        QVERIFY(Visible(m.ContainerNote(0)));
        // A bold pin label goes with a note that is switched on.
        QVERIFY(FontBold(m.lblPinNote(0)));
        // Neither file names an icon. The container with a note gets the note icon, and the one
        // with only a reminder, checked at the end, gets the empty one.
        QCOMPARE(f.ShrinkPath, ws.programFolder() + "/note.ico");
        QVERIFY(m.HasReminders);
        QCOMPARE(ContainerObj(1)->GetReminder(),
                 (ReminderRecord{true, "1/2/2025", "9:00 AM", "Soon"}));
        // A reminder shows its note without a "[NOTE ON]" entry, and its pin label is hidden.
        QVERIFY(!Visible(m.lblPinNote(1)));
        QVERIFY(Visible(m.ContainerNote(1)));
        QCOMPARE(ContainerObj(1)->ShrinkPath, ws.programFolder() + "/emptyicon.ico");
    }

    void tooManyContainersEndTheProgramWithoutSaving() {
        // Three container files against a limit of two, which the settings file itself sets.
        const QMap<QString, QByteArray> content{
            {"Tavendrel.ini", crlf("108\n[MaxContainers]\n2\n")},
            {"Containers/0.con", Container},
            {"Containers/1.con", Container},
            {"Containers/2.con", Container}};
        Workspace ws(withFiles(content));
        // The end of the program is a flag in the state here, so the test goes on running and can
        // look at what was left behind.
        QVERIFY(state().ProcessEnded);
        QVERIFY(state().ExitWithoutSaving);
        QCOMPARE(askedBoxes().last().text,
                 QString("There is a maximum of 2 containers in the workspace. You can manually "
                         "change it in the .ini file."));
        QCOMPARE(files(ws.dataFolder()), QStringList(content.keys()));
        // The content is compared as well as the names: not even the short settings file may have
        // been completed with further entries.
        for (auto it = content.begin(); it != content.end(); ++it)
            QCOMPARE(testfiles::readFile(ws.dataFolder() + "/" + it.key()), it.value());
    }

    void saveWorkspaceReportsAFailure() {
        Workspace ws;
        frmMain &m = ws.main();
        // Something in the way of the container folder: the save cannot complete.
        QDir().mkpath(ws.dataFolder());
        // A plain file under the folder's name keeps the folder from being created, so the
        // container part of the save fails.
        testfiles::writeFile(ws.dataFolder() + "/Containers", "a file where the folder belongs");
        answerNextBoxes({1});
        m.mnuSave_Click();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().title, QString("Error"));
        QCOMPARE(askedBoxes().last().style, 48);
        QVERIFY(askedBoxes().last().text.startsWith("The workspace could not be saved."));
        QVERIFY(m.lblCaption->text() != "Workspace Saved");
        // Only the obstacle is there: the failed save left neither a settings file nor a snapshot
        // behind.
        QCOMPARE(files(ws.dataFolder()), QStringList({"Containers"}));

        // With the obstacle gone the same command works in the same session. The count of boxes
        // stays at 1, so success is not announced with a box.
        QFile::remove(ws.dataFolder() + "/Containers");
        m.mnuSave_Click();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(files(ws.dataFolder()), QStringList({"Tavendrel.ini"}));
    }

    void failedSaveAtExitAsksFirst() {
        Workspace ws;
        frmMain &m = ws.main();
        // A snapshot is written first, so there is one whose survival can be checked after the
        // failed exit.
        QVERIFY(m.SaveWorkspace(true, false));
        // A folder with something in it holds the name of the settings file, so the full save
        // cannot put its file there. The snapshot's name is still free.
        QVERIFY(QDir().mkpath(ws.dataFolder() + "/Tavendrel.ini/in the way"));
        answerNextBoxes({7}); // No: stay
        m.mnuExitMainWin_Click();
        QVERIFY(!state().ProcessEnded);
        QVERIFY(m.isVisible());
        QCOMPARE(askedBoxes().last().style, 52 + 256);
        QVERIFY(QFileInfo::exists(ws.dataFolder() + "/Tavendrel.REC")); // the snapshot stays
        answerNextBoxes({6});                                           // Yes: quit all the same
        m.mnuExitMainWin_Click();
        QVERIFY(state().ProcessEnded);
        // Quitting without a full save must leave the snapshot in place: it is then the only
        // record of the session, and the next start can promote it.
        QVERIFY(QFileInfo::exists(ws.dataFolder() + "/Tavendrel.REC"));
    }

    void noSaveWhileLoadingOrAfterDiscarding() {
        Workspace ws(notLoaded());
        // Form_Load() is called alone, without the loading that normally follows, so the workspace
        // is still marked as loading when the saves below are tried.
        MainForm().Form_Load();
        // Set by hand so that a save that did go through would write to the folder checked below.
        state().DataFolder = ws.dataFolder();
        // A save that is skipped returns true: nothing failed, so the caller has no error to
        // report.
        QVERIFY(MainForm().SaveWorkspace(true, false));
        QVERIFY(MainForm().SaveContainers(true));
        QVERIFY(!QFileInfo::exists(ws.dataFolder()));
        // The loading mark is taken away before the other flag is set, so the last save is held
        // back by ExitWithoutSaving alone.
        state().LoadingWorkspace = false;
        state().ExitWithoutSaving = true;
        QVERIFY(MainForm().SaveWorkspace(false, false));
        QVERIFY(!QFileInfo::exists(ws.dataFolder()));
    }

    // The window shows before the last steps of the loading: an edit typed on it then is in a
    // snapshot as soon as the loading is over, not only at the next save.
    void anEditWhileLoadingIsSnapshottedOnceLoaded() {
        Workspace ws;
        frmMain &m = ws.main();
        // Puts the finished workspace back into its loading phase, which stands in for an edit
        // made before the last steps of a real start.
        state().LoadingWorkspace = true;
        m.mnuLock_Click();
        QVERIFY(!QFileInfo::exists(ws.dataFolder() + "/Tavendrel.REC"));
        // Ending the loading clears the mark and makes up for the snapshot that the click could
        // not write.
        Persistence::endLoading(m);
        QVERIFY(!state().LoadingWorkspace);
        QVERIFY(
            testfiles::readFile(ws.dataFolder() + "/Tavendrel.REC").contains("[LOCKED]\r\n1\r\n"));
        // The second pass checks that the earlier edit is not remembered: with the snapshot
        // removed and nothing edited since, endLoading() must write none.
        QFile::remove(ws.dataFolder() + "/Tavendrel.REC");
        state().LoadingWorkspace = true;
        Persistence::endLoading(m); // nothing was edited this time
        QVERIFY(!QFileInfo::exists(ws.dataFolder() + "/Tavendrel.REC"));
    }

    void exitWhileHiddenStoresHidden() {
        Workspace ws;
        // The window is hidden before the exit, and the save has to record that state even though
        // it brings the window up to write its normal geometry.
        ws.main().hide();
        ws.main().mnuExitMainWin_Click();
        const QByteArray ini = testfiles::readFile(ws.dataFolder() + "/Tavendrel.ini");
        QVERIFY(ini.startsWith("108\r\n[Hidden]\r\n1\r\n"));
        Workspace again(withFiles({{"Tavendrel.ini", ini}}));
        QVERIFY(!again.main().isVisible());
    }

    void unreadableFilesAreNeverReplaced() {
        // A container file far beyond any workspace is not read: saving must not drop it.
        WorkspaceOptions o =
            withFiles({{"Tavendrel.ini", Settings}, {"Containers/0.con", Container}});
        // The earlier step is copied out first because o.prepare is replaced just below. The new
        // step runs the old one and then adds to what it laid out.
        const auto lay = o.prepare;
        o.prepare = [lay](const QString &folder) {
            lay(folder);
            // Comes after lay(), which creates the Containers folder this file goes into.
            QFile huge(folder + "/Containers/1.con");
            // A QVERIFY that fails inside the lambda records the failure but returns only from the
            // lambda, so the workspace is still started afterwards.
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(300LL * 1024 * 1024)); // sparse
        };
        Workspace again(o);
        QVERIFY(!again.main().SaveWorkspace(false, false));
        // The message names the file, so the user can find what stands in the way.
        QVERIFY(state().LastSaveError.contains("1.con"));
        // The whole save is refused, not just the one container: the settings file still has its
        // original bytes.
        QCOMPARE(testfiles::readFile(again.dataFolder() + "/Tavendrel.ini"), Settings);
    }

    // Every save of the session is refused: said once, when the workspace is there.
    void aSessionThatCannotBeSavedIsToldAtStart() {
        WorkspaceOptions o = withFiles({{"Containers/0.con", Container}});
        const auto lay = o.prepare;
        o.prepare = [lay](const QString &folder) {
            lay(folder);
            QFile huge(folder + "/Containers/1.con");
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(300LL * 1024 * 1024)); // sparse, far beyond any workspace
        };
        Workspace ws(o);
        // The box is there before any save is tried, so the user learns of it before working for
        // nothing.
        QCOMPARE(askedBoxes().size(), 1);
        const AskedBox told = askedBoxes().first();
        QCOMPARE(told.style, 48);
        QVERIFY2(told.text.contains("1.con"), qPrintable(told.text));
        QVERIFY2(told.text.contains("Data folder: " + QDir::toNativeSeparators(ws.dataFolder())),
                 qPrintable(told.text));
        // Each save still returns false. The event loop runs after each one, so a notice that was
        // only queued would have come up before the boxes are counted again.
        for (int edit = 0; edit < 3; ++edit) {
            QVERIFY(!ws.main().SaveContainers(true));
            QCoreApplication::processEvents();
        }
        QCOMPARE(askedBoxes().size(), 1);
    }

    // A session whose saving is refused stays so until a restart, and its notice says so; a
    // failure that the next save may get past keeps the promise to try again.
    void theNoticeSaysWhetherARestartIsNeeded_data() {
        // The second column decides which of two wordings is expected: "restart" when true, "keeps
        // trying" when false.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("restart");
        QTest::newRow("a file that could not be read at start") << "unreadable" << true;
        QTest::newRow("snapshots that could not be put in place") << "promotion" << true;
        QTest::newRow("a folder that cannot be written") << "folder" << false;
    }
    void theNoticeSaysWhetherARestartIsNeeded() {
        QFETCH(QString, cause);
        QFETCH(bool, restart);
        WorkspaceOptions o = withFiles({{"Containers/0.con", Container}});
        const auto lay = o.prepare;
        o.prepare = [lay, cause](const QString &folder) {
            lay(folder);
            if (cause == "unreadable") {
                QFile huge(folder + "/Containers/1.con");
                QVERIFY(huge.open(QIODevice::WriteOnly));
                QVERIFY(huge.resize(300LL * 1024 * 1024)); // sparse, beyond any workspace
            } else if (cause == "promotion") {
                // All three snapshots are valid, but container 1's cannot take its final name,
                // because a folder that is not empty stands there.
                testfiles::writeFile(folder + "/Tavendrel.REC", "108\r\n");
                testfiles::writeFile(folder + "/Containers/0.REC", Container);
                testfiles::writeFile(folder + "/Containers/1.REC", Container);
                QVERIFY(QDir().mkpath(folder + "/Containers/1.con/in the way"));
            }
        };
        Workspace ws(o);
        frmMain &m = ws.main();
        // This obstacle is laid only after a good start. The session itself may save, and it is
        // just this one attempt that fails.
        if (cause == "folder") {
            QVERIFY(QDir(ws.dataFolder() + "/Containers").removeRecursively());
            testfiles::writeFile(ws.dataFolder() + "/Containers", "a file where the folder is");
        }
        QVERIFY(!m.SaveWorkspace(true, false));
        // Lets a queued notice appear. In each row the count has to be 1, whether the notice came
        // up at the start or only with this save.
        QCoreApplication::processEvents();
        QCOMPARE(askedBoxes().size(), 1);
        const QString told = askedBoxes().first().text;
        // The two checks are mirror images: with restart true, the first phrase has to be there
        // and the second absent, and with false the other way round.
        QVERIFY2(told.contains("restart") == restart, qPrintable(told));
        QVERIFY2(told.contains("keeps trying") != restart, qPrintable(told));
    }

    // A full disk or a folder that cannot be written: the first failed snapshot is told, the
    // next ones are not, and the first good save after them is told too.
    void failingSnapshotsAreToldOnceAndSoIsTheirEnd() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.SaveWorkspace(false, false));
        QVERIFY(QDir(ws.dataFolder() + "/Containers").removeRecursively());
        testfiles::writeFile(ws.dataFolder() + "/Containers", "a file where the folder belongs");
        // Three failures in a row must bring one box, not three.
        for (int edit = 0; edit < 3; ++edit) {
            QVERIFY(!m.SaveWorkspace(true, false));
            QCoreApplication::processEvents();
        }
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().style, 48);
        QVERIFY(askedBoxes().last().text.contains(QDir::toNativeSeparators(ws.dataFolder())));
        // The box carries the same error text that the state still holds after the third failure.
        QVERIFY(askedBoxes().last().text.contains(state().LastSaveError));

        QFile::remove(ws.dataFolder() + "/Containers");
        // Two good saves, so the test also sees that the recovery is told with the first one and
        // not repeated with the second.
        for (int edit = 0; edit < 2; ++edit) {
            QVERIFY(m.SaveWorkspace(true, false));
            QCoreApplication::processEvents();
        }
        QCOMPARE(askedBoxes().size(), 2);
        // The recovery comes in a box of a different style from the failure's 48.
        QCOMPARE(askedBoxes().last().style, 64);
        QVERIFY(askedBoxes().last().text.contains("saved again"));
    }

    // The snapshot is written while the workspace goes on: what it came to is heard of as soon
    // as the writer has written it or failed, with no other edit after it; a failure once, and
    // the recovery once.
    void theWritersFailureIsToldWhenItHappens() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.SaveWorkspace(false, false));
        // With this off, SaveWorkspace(true, ...) no longer waits for the writer. Its true then
        // means only that the snapshot was handed over, and the result comes from
        // waitForSnapshot().
        Persistence::savedFiles().awaitSnapshots = false;
        QVERIFY(QDir(ws.dataFolder() + "/Containers").removeRecursively());
        testfiles::writeFile(ws.dataFolder() + "/Containers", "a file where the folder belongs");
        QVERIFY(m.SaveWorkspace(true, false)); // handed over
        QVERIFY(!Persistence::waitForSnapshot());
        // The box is brought up through the event loop after the writer has ended, so the test
        // keeps that loop running until the box is there.
        QTRY_COMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().style, 48);
        QVERIFY(askedBoxes().last().text.contains(state().LastSaveError));
        QVERIFY(m.SaveWorkspace(true, false)); // fails again, and is not told again
        QVERIFY(!Persistence::waitForSnapshot());
        // Gives a wrongly repeated notice its chance to come up before the boxes are counted.
        QCoreApplication::processEvents();
        QCOMPARE(askedBoxes().size(), 1);

        QFile::remove(ws.dataFolder() + "/Containers");
        QVERIFY(m.SaveWorkspace(true, false));
        QVERIFY(Persistence::waitForSnapshot());
        // The recovery is told without a further edit, in the same way as the failure was.
        QTRY_COMPARE(askedBoxes().size(), 2);
        QCOMPARE(askedBoxes().last().style, 64);
    }

    // The exit save shows the window and takes it out of its states to write its normal
    // geometry; a user who stays after it failed finds the window as it was.
    void stayingAfterAFailedExitSaveKeepsTheWindowAsItWas_data() {
        QTest::addColumn<QString>("look");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("maximised") << "maximised";
    }
    void stayingAfterAFailedExitSaveKeepsTheWindowAsItWas() {
        QFETCH(QString, look);
        Workspace ws;
        frmMain &m = ws.main();
        if (look == "hidden")
            m.hide();
        else
            m.lblCaption_DblClick();
        // Taken once the window is hidden or maximised, so the comparison at the end is with the
        // state the user left, not with the normal geometry.
        const QRect before = m.geometry();
        QVERIFY(m.Maximized == (look == "maximised"));
        // The settings file's name is held by a folder, so the save fails only after the window
        // has been prepared for it.
        QVERIFY(QDir().mkpath(ws.dataFolder() + "/Tavendrel.ini/in the way"));
        answerNextBoxes({7}); // No: stay
        m.mnuExitMainWin_Click();
        QVERIFY(!state().ProcessEnded);
        // The hidden window has to be hidden again, although the exit save had shown it.
        QCOMPARE(m.isVisible(), look != "hidden");
        QCOMPARE(m.Maximized, look == "maximised");
        QCOMPARE(m.geometry(), before);
    }

    // A file written by hand from a detached container's file, with "[Detached]" set to 0 and
    // its tab and window values kept: the entry marks the container detached all the same. It
    // gets its window, with its shortcut, docked at the top edge behind its tab; saved, it stays
    // detached with its tab values.
    void aDetachedEntryWithZeroStillDetaches() {
        // The folder is a string literal set by the build and joined with the rest at compile
        // time, so the test needs the source tree in that place when it runs.
        QFile fixture(
            QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/persistence/detached-flag-off.con"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        Workspace ws(withFiles({{"Containers/0.con", fixture.readAll()}}));
        frmMain &m = ws.main();
        QCOMPARE(LiveContainers().size(), size_t(1));
        const int16_t n = LiveContainers().front();
        QVERIFY(ContainerObj(n)->Detached);
        // The container is still live but hidden on the workspace, because its window stands in
        // for it.
        QVERIFY(!Visible(m.Container(n)));
        QCOMPARE(frmContainer::loadedWindows().size(), size_t(1));
        frmContainer *w = frmContainer::loadedWindows().front();
        // The window is tied to its container by this number.
        QCOMPARE(w->G_GroupIndex, n);
        QCOMPARE(w->lblName->text(), QString("Odd One Out"));
        QCOMPARE(w->LinkCount, int16_t(1));
        QCOMPARE(w->lblShortcut(0)->text(), QString("Reach me"));
        QVERIFY(w->mnuTab->isChecked());
        QVERIFY(m.SaveWorkspace(false, false));
        const QByteArray saved = testfiles::readFile(ws.dataFolder() + "/Containers/0.con");
        // The "0" that was loaded is written as "1": the file now says what the session really
        // held.
        QVERIFY2(saved.contains("[Detached]\r\n1\r\n"), saved.constData());
        QVERIFY2(saved.contains("[DetachedTab]\r\n1\r\n"), saved.constData());
        // The docking value is written with a space on each side, unlike the two flags above it.
        // The check includes the spaces because they are part of the format.
        QVERIFY2(saved.contains("[DetachedTabDocked]\r\n 3 \r\n"), saved.constData());
    }

    // A container marked detached that has to stay on the workspace (one holding a picture)
    // is a workspace container from then on: saved so, and never refused again.
    void aContainerThatCouldNotBeDetachedIsSavedAttached() {
        WorkspaceOptions o;
        // The entry needs the full path of a picture in the data folder, which is known only when
        // the preparing step is called, so the text is put together here and not given to
        // withFiles().
        o.prepare = [](const QString &folder) {
            // A real picture file, written before the entry that names it.
            const QString pic =
                testpictures::write(folder + "/pic.jpg", testpictures::jpeg(QSize(8, 8)));
            testfiles::writeFile(
                folder + "/Containers/0.con",
                crlf("108\n[Container]\n-1\n[Name]\nHoliday\n[Detached]\n1\n[X]\n600\n"
                     "[Y]\n600\n[W]\n4000\n[H]\n3000\n[Picture]\n[Locked]\n0\n[PicX]\n 200 \n"
                     "[PicY]\n 200 \n[PicW]\n 1000 \n[PicH]\n 1000 \n[PicPath]\n" +
                     pic + "\n[Comment]\n\n[SlideShow]\n-1\n[End Picture]\n"));
        };
        Workspace ws(o);
        QCOMPARE(askedBoxes().size(), 1); // the refusal, this once
        // The mark is dropped in memory as soon as the container has been refused, so the save
        // below has no "[Detached]" entry to write.
        QVERIFY(!ContainerObj(LiveContainers().front())->Detached);
        QVERIFY(ws.main().SaveWorkspace(false, false));
        const QByteArray saved = testfiles::readFile(ws.dataFolder() + "/Containers/0.con");
        QVERIFY2(saved.contains("[Name]\r\nHoliday\r\n"), saved.constData());
        QVERIFY2(saved.contains("[Picture]"), saved.constData());
        QVERIFY2(!saved.contains("[Detached]\r\n"), saved.constData());
    }

    // "&Save Workspace" says so: the caption reads "Workspace Saved" while the workspace
    // bursts outward by 1500 twips on every side.
    void saveWorkspaceShowsItsEffectUnderItsCaption() {
        Workspace ws;
        frmMain &m = ws.main();
        // Placed so that the burst has room: 1500 twips more on every side of 3000, 1500, 9000,
        // 6000 gives 1500, 0, 12000, 9000.
        Twips::setGeometry(&m, 3000, 1500, 9000, 6000);
        // Created after the window is placed and before the click, so it sees the effect from its
        // first moment.
        CaptionAtEffects watch(m);
        m.mnuSave_Click();
        QCOMPARE(watch.shown.size(), 1);
        // When it is first shown, the effect covers just the window's own rectangle; the growth
        // comes later.
        QCOMPARE(watch.shown.first(), testcontainers::pixels(3000, 1500, 9000, 6000));
        QCOMPARE(watch.captions, QStringList{"Workspace Saved"});
        QTRY_VERIFY(testcontainers::effectsOver());
        // The caption is only borrowed for the effect: once that is over, it reads something else
        // again.
        QVERIFY(m.lblCaption->text() != "Workspace Saved");
    }
};

// Supplies the program's main(). The ".moc" include after it is needed because a Q_OBJECT class
// defined in a source file has its meta-object code compiled in that same file.
TAVENDREL_TEST_MAIN(TestPersistence)
#include "test_persistence.moc"

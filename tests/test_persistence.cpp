// The workspace and its data folder: loading a settings file, the snapshot after an edit,
// the full save at exit, Save Workspace, failures reported, and what cannot be restored kept.
#include "core/Twips.h"
#include "persistence/ContainerFile.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

namespace {

void put(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray crlf(const QString &text) {
    QByteArray out = text.toUtf8();
    out.replace("\n", "\r\n");
    return out;
}

QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

QStringList files(const QString &folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

WorkspaceOptions withFiles(const QMap<QString, QByteArray> &content) {
    WorkspaceOptions o;
    o.prepare = [content](const QString &folder) {
        for (auto it = content.begin(); it != content.end(); ++it)
            put(folder + "/" + it.key(), it.value());
    };
    return o;
}

const QByteArray Settings = crlf("108\n[X]\n 1500 \n[Y]\n 300 \n[W]\n 9000 \n[H]\n 4000.5 \n"
                                 "[LOCKED]\n1\n[MaxContainers]\n12\n[Background]\n 255 \n"
                                 "[Font Name]\nNo Such Face Anywhere\n[Effect]\n0\n"
                                 "[RSS Search0]\nnews\n[Link]\n[LinkType]\n 3 \n[LinkX]\n 10 \n"
                                 "[LinkY]\n 20 \n[LinkPath]\n/x\n[End Link]\n");
const QByteArray Container = crlf("108\n[RSS]\nhttp://a.example/rss\nA\n-1\n[Name]\nA\n");

} // namespace

class TestPersistence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settingsFileLoads() {
        Workspace ws(withFiles({{"Tavendrel.ini", Settings}}));
        frmMain &m = ws.main();
        const ProgramState &s = state();
        QCOMPARE(Twips::geometry(&m), QRectF(1500, 300, 9000, 4000.5));
        QVERIFY(m.mnuLock->isChecked());
        QVERIFY(m.PicLockToolbar->isVisibleTo(m.picBack));
        QVERIFY(!m.PicUnLockToolbar->isVisibleTo(m.picBack));
        QCOMPARE(s.MaxContainers, int16_t(12));
        QCOMPARE(m.picBack->BackColor(), 255);
        QCOMPARE(s.WorkspaceFontName, QString("Tahoma"));
        QVERIFY(!s.ExplodeEffect);
        QVERIFY(!s.StretchWallpaper); // no first-run values with a settings file
        QCOMPARE(s.RecentSearches.Items[0], std::optional<QString>("news"));
        QVERIFY(!s.LoadingWorkspace);
        QVERIFY(m.isVisible());
    }

    void firstStartThenEditThenExit() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(state().ExplodeEffect); // no "[Effect]": true after loading
        QVERIFY(state().StretchWallpaper);
        QVERIFY(!QFileInfo::exists(ws.dataFolder())); // nothing written by a start
        QVERIFY(m.SaveWorkspace(true, false));
        QCOMPARE(files(ws.dataFolder()), QStringList({"Tavendrel.REC"}));
        QVERIFY(state().LastSaveError.isEmpty());
        m.mnuExitMainWin_Click();
        QVERIFY(state().ProcessEnded);
        QCOMPARE(files(ws.dataFolder()), QStringList({"Tavendrel.ini"}));
        QVERIFY(read(ws.dataFolder() + "/Tavendrel.ini").startsWith("108\r\n[Hidden]\r\n0\r\n"));
    }

    void savedSettingsComeBack() {
        QByteArray saved;
        QString folder;
        QRectF geometry;
        {
            Workspace ws(withFiles({{"Tavendrel.ini", Settings}}));
            frmMain &m = ws.main();
            state().Opacity = 99;
            m.mnuAlign->setChecked(false);
            Twips::setGeometry(&m, 1200, 150, 8000, 4500);
            geometry = Twips::geometry(&m);
            QVERIFY(m.SaveWorkspace(false, false));
            saved = read(ws.dataFolder() + "/Tavendrel.ini");
            folder = ws.dataFolder();
        }
        Workspace again(withFiles({{"Tavendrel.ini", saved}}));
        QCOMPARE(state().Opacity, int16_t(99));
        QVERIFY(!again.main().mnuAlign->isChecked());
        QCOMPARE(Twips::geometry(&again.main()), geometry);
        QVERIFY(again.main().mnuLock->isChecked());
        // Saved again unchanged, the file is the same to the byte.
        QVERIFY(again.main().SaveWorkspace(false, false));
        QCOMPARE(read(again.dataFolder() + "/Tavendrel.ini"), saved);
    }

    void snapshotsOfACrashArePromoted() {
        Workspace ws(withFiles({{"Tavendrel.ini", crlf("108\n[Opacity]\n10\n")},
                                {"Tavendrel.REC", crlf("108\n[Opacity]\n20\n")},
                                {"Containers/0.con", Container},
                                {"Containers/1.con", Container}}));
        QCOMPARE(state().Opacity, int16_t(20));
        QCOMPARE(files(ws.dataFolder()), QStringList({"Tavendrel.ini"}));
    }

    void whatCannotBeRestoredIsWrittenBack() {
        Workspace ws(withFiles({{"Tavendrel.ini", Settings},
                                {"Containers/0.con", Container},
                                {"Containers/1.con", crlf("garbage without entries")},
                                {"Containers/3.con", Container}}));
        QVERIFY(ws.main().SaveWorkspace(false, false));
        QCOMPARE(files(ws.dataFolder()),
                 QStringList({"Containers/0.con", "Containers/1.con", "Tavendrel.ini"}));
        QCOMPARE(read(ws.dataFolder() + "/Containers/1.con"), crlf("garbage without entries"));
        const QByteArray ini = read(ws.dataFolder() + "/Tavendrel.ini");
        QVERIFY(ini.contains("[Link]\r\n[Size]\r\n\r\n[LinkX]\r\n 10 \r\n[LinkY]\r\n 20 \r\n"));
    }

    void saveWorkspaceReportsAFailure() {
        Workspace ws;
        frmMain &m = ws.main();
        // Something in the way of the container folder: the save cannot complete.
        QDir().mkpath(ws.dataFolder());
        put(ws.dataFolder() + "/Containers", "a file where the folder belongs");
        answerNextBoxes({1});
        m.mnuSave_Click();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().title, QString("Error"));
        QCOMPARE(askedBoxes().last().style, 48);
        QVERIFY(askedBoxes().last().text.startsWith("The workspace could not be saved."));
        QVERIFY(m.lblCaption->text() != "Workspace Saved");
        QCOMPARE(files(ws.dataFolder()), QStringList({"Containers"}));

        QFile::remove(ws.dataFolder() + "/Containers");
        m.mnuSave_Click();
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(files(ws.dataFolder()), QStringList({"Tavendrel.ini"}));
    }

    void failedSaveAtExitAsksFirst() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.SaveWorkspace(true, false));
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
        QVERIFY(QFileInfo::exists(ws.dataFolder() + "/Tavendrel.REC"));
    }

    void noSaveWhileLoadingOrAfterDiscarding() {
        Workspace ws(notLoaded());
        MainForm().Form_Load();
        state().DataFolder = ws.dataFolder();
        QVERIFY(MainForm().SaveWorkspace(true, false));
        QVERIFY(MainForm().SaveContainers(true));
        QVERIFY(!QFileInfo::exists(ws.dataFolder()));
        state().LoadingWorkspace = false;
        state().ExitWithoutSaving = true;
        QVERIFY(MainForm().SaveWorkspace(false, false));
        QVERIFY(!QFileInfo::exists(ws.dataFolder()));
    }

    void exitWhileHiddenStoresHidden() {
        Workspace ws;
        ws.main().hide();
        ws.main().mnuExitMainWin_Click();
        const QByteArray ini = read(ws.dataFolder() + "/Tavendrel.ini");
        QVERIFY(ini.startsWith("108\r\n[Hidden]\r\n1\r\n"));
        Workspace again(withFiles({{"Tavendrel.ini", ini}}));
        QVERIFY(!again.main().isVisible());
    }

    void unreadableFilesAreNeverReplaced() {
        // A container file far beyond any workspace is not read: saving must not drop it.
        WorkspaceOptions o =
            withFiles({{"Tavendrel.ini", Settings}, {"Containers/0.con", Container}});
        const auto lay = o.prepare;
        o.prepare = [lay](const QString &folder) {
            lay(folder);
            QFile huge(folder + "/Containers/1.con");
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(300LL * 1024 * 1024)); // sparse
        };
        Workspace again(o);
        QVERIFY(!again.main().SaveWorkspace(false, false));
        QVERIFY(state().LastSaveError.contains("1.con"));
        QCOMPARE(read(again.dataFolder() + "/Tavendrel.ini"), Settings);
    }
};

TAVENDREL_TEST_MAIN(TestPersistence)
#include "test_persistence.moc"

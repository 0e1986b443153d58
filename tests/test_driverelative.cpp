// Drive-relative paths: "@" stands for the mount root of the program's folder.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "shortcuts/DriveRelative.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

// A folder on a file system mounted apart from the root one, as a stick would be.
QString separateMount() {
    const QString shm = QStringLiteral("/dev/shm");
    // When /dev/shm is not a mount of its own, rootPath() names the mount that holds it, such as
    // "/", and the empty result makes the callers skip.
    return QStorageInfo(shm).rootPath() == shm ? shm : QString();
}

} // namespace

class TestDriveRelative : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a stored path with its expected relative form; "{stick}" is filled in by the
    // test, which looks up the mount when it runs.
    void onAStick_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("relative");
        QTest::newRow("file on the stick") << "{stick}/Pics/a.jpg"
                                           << "@/Pics/a.jpg";
        QTest::newRow("already relative") << "@/Pics/a.jpg"
                                          << "@/Pics/a.jpg";
        // Only paths on the program's own mount are shortened, so this one must come back
        // unchanged.
        QTest::newRow("another mount") << "/usr/share/x.png"
                                       << "/usr/share/x.png";
        QTest::newRow("not a full path") << "x"
                                         << "x";
        // Only a leading "@" is the marker; one further inside the path has to survive both
        // directions.
        QTest::newRow("at sign inside") << "{stick}/Data/@notes/a.txt"
                                        << "@/Data/@notes/a.txt";
    }
    void onAStick() {
        QFETCH(QString, stored);
        QFETCH(QString, relative);
        const QString stick = separateMount();
        if (stick.isEmpty())
            QSKIP("no separate file system to stand for a stick");
        Workspace ws(notLoaded());
        // The drive follows from AppPath alone, so it must be set before any of the conversions
        // below.
        state().AppPath = stick + QStringLiteral("/Tavendrel");
        stored.replace("{stick}", stick);
        QCOMPARE(MainModule::AppDriveLetter(), stick);
        QCOMPARE(MainModule::MakeDriveRelative(stored), relative);
        const QString resolved = MainModule::ResolveDriveRelative(relative);
        // With the stick at /dev/shm, "@/Pics/a.jpg" loses its "@" and becomes
        // "/dev/shm/Pics/a.jpg"; a path without the marker resolves to itself.
        QCOMPARE(resolved, relative.startsWith('@') ? stick + relative.mid(1) : relative);
        QCOMPARE(MainModule::ResolveDriveRelative(resolved), resolved); // never twice
    }

    void followsTheProgramToAnotherMount() {
        const QString stick = separateMount();
        if (stick.isEmpty())
            QSKIP("no separate file system to stand for a stick");
        Workspace ws(notLoaded());
        state().AppPath = stick + QStringLiteral("/Tavendrel");
        const QString relative = MainModule::MakeDriveRelative(stick + "/Pics/a.jpg");
        QCOMPARE(relative, QString("@/Pics/a.jpg"));
        // The root's drive is empty rather than "/", so that "@/Pics/a.jpg" resolves to
        // "/Pics/a.jpg" without a doubled slash.
        state().AppPath = QStringLiteral("/opt/Tavendrel"); // the root file system: drive ""
        QCOMPARE(MainModule::AppDriveLetter(), QString());
        QCOMPARE(MainModule::ResolveDriveRelative(relative), QString("/Pics/a.jpg"));
        QCOMPARE(MainModule::MakeDriveRelative("/home/ann/a.txt"), QString("@/home/ann/a.txt"));
        // A bare marker resolves to the drive alone, which is empty here.
        QCOMPARE(MainModule::ResolveDriveRelative("@"), QString());
        QCOMPARE(MainModule::ResolveDriveRelative(QString()), QString());
        // The program has left the stick, so a path there now lies on another mount and stays
        // absolute.
        QCOMPARE(MainModule::MakeDriveRelative(stick + "/x"), stick + "/x");
    }

    void changeToRelativePath() {
        Workspace ws;
        frmMain &m = ws.main();
        state().AppPath = QStringLiteral("/opt/Tavendrel");
        QString file = QStringLiteral("/home/ann/tool");
        m.AddFile(file, m.picBack, 1000, 1000);
        QString web = QStringLiteral("http://example.org/");
        m.AddURL(web, QString(), m.picBack, 1000, 1400, QString());
        QString command = QStringLiteral("/bin/ls");
        m.AddFile(command, m.picBack, 1000, 1800);
        // Slots follow the order of adding: 0 is the file, 1 the web address, 2 the command.
        state().ShortcutSlots[2].Obj->Command = true;
        state().ShortcutSlots[0].Obj->StartIn = QStringLiteral("/home/ann");
        for (int i : {0, 1})
            m.SetSelection(m.lblShortcut(i), true);
        state().CurrentShortcut = 2; // not selected: the command selects it first
        answerNextBoxes({7});
        m.mnuRelativePath_Click();
        // The answer 7 changes no path, though the current shortcut has already joined the
        // selection, making three.
        QCOMPARE(state().ShortcutSlots[0].Obj->Path, QString("/home/ann/tool"));
        QCOMPARE(state().SelectedShortcuts.size(), 3);
        QCOMPARE(askedBoxes()[0].text,
                 QString("Use a relative path for the selected shortcuts (Tavendrel's working "
                         "drive)?"));
        QCOMPARE(askedBoxes()[0].style, 36);
        // Two answers are queued because the command runs twice below.
        answerNextBoxes({6, 6});
        m.mnuRelativePath_Click();
        QCOMPARE(state().ShortcutSlots[0].Obj->Path, QString("@/home/ann/tool"));
        // Only Path is rewritten; StartIn keeps its absolute form.
        QCOMPARE(state().ShortcutSlots[0].Obj->StartIn, QString("/home/ann"));
        // Web addresses and shortcuts marked Command are passed over even when selected.
        QCOMPARE(state().ShortcutSlots[1].Obj->Path, QString("http://example.org/"));
        QCOMPARE(state().ShortcutSlots[2].Obj->Path, QString("/bin/ls"));
        m.mnuRelativePath_Click(); // twice leaves it as it was
        QCOMPARE(state().ShortcutSlots[0].Obj->Path, QString("@/home/ann/tool"));
    }
};

TAVENDREL_TEST_MAIN(TestDriveRelative)
#include "test_driverelative.moc"

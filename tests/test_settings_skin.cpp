// The skin that ships beside the program: the build puts it there, the first loading copies it
// into a data folder that has none (never over one that is there, never through links), its
// themes and colour themes read back and list in the settings dialog, and the workspace shows
// its button pictures.
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "settings/SkinFolders.h"
#include "settings/ThemeFile.h"
#include "settings/frmSettings.h"
#include "workspace/ButtonPictures.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

using namespace testfiles;

namespace {

const QString Shipped = QStringLiteral(TAVENDREL_BIN_DIR "/Skin");

// Every file under the folder, by its path relative to it.
QStringList filesUnder(const QString &folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size() + 1);
    files.sort();
    return files;
}

QStringList namesIn(const QString &folder, const QStringList &patterns) {
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name);
}

// A workspace loaded from a program folder `program` (the test's own, unless given).
void loadFrom(Workspace &ws, const QString &program) {
    state().AppPath = program;
    ws.main().LoadSettings();
}

void withDialog(frmMain &m, std::function<void(frmSettings &)> act) {
    bool opened = false;
    onNextModal([&](QWidget *w) {
        opened = true;
        act(*static_cast<frmSettings *>(w));
    });
    m.ShowSettingsDialog(1, false);
    QVERIFY(opened);
}

QStringList itemsOf(const QComboBox *box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    items.sort();
    return items;
}

} // namespace

class TestSettingsSkin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The pictures are drawn by a script kept with them; what lies in resources/ is what it
    // draws, and the build copies it beside the program.
    void shippedSkinIsWhatTheScriptDraws() {
        QProcess script;
        script.start(QStringLiteral(TAVENDREL_PYTHON),
                     {QStringLiteral(TAVENDREL_SOURCE_DIR "/scripts/make_skin.py"),
                      QStringLiteral("--check"),
                      QStringLiteral(TAVENDREL_SOURCE_DIR "/resources/Skin")});
        QVERIFY(script.waitForFinished(120000));
        QVERIFY2(script.exitCode() == 0, script.readAllStandardOutput().constData());
        const QStringList source =
            filesUnder(QStringLiteral(TAVENDREL_SOURCE_DIR "/resources/Skin"));
        QVERIFY(!source.isEmpty());
        for (const QString &file : source)
            QVERIFY2(QFile::exists(Shipped + QLatin1Char('/') + file), qPrintable(file));
    }

    // Every set has the four pictures the workspace and the dialog load: real GIF pictures of
    // 16 x 16 pixels, see-through at the corner and drawn in the middle.
    void everyButtonSetHasItsFourPictures() {
        const QStringList sets =
            QDir(Shipped + "/Buttons").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(sets.contains(QStringLiteral("default")));
        QVERIFY(sets.contains(QStringLiteral("vista"))); // the set a new workspace starts with
        for (const QString &set : sets)
            for (const char *file : {"rss.gif", "lock.gif", "unlock.gif", "dock.gif"}) {
                QImageReader reader(Shipped + "/Buttons/" + set + "/" + file);
                QCOMPARE(reader.format(), QByteArray("gif"));
                const QImage picture = reader.read();
                const QString what = set + "/" + file;
                QVERIFY2(!picture.isNull(), qPrintable(what));
                QCOMPARE(picture.size(), QSize(16, 16));
                QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
                QCOMPARE(picture.pixelColor(8, 12).alpha(), 255);
            }
    }

    // Each theme and colour theme reads back whole, and a save of what was read gives the same
    // bytes; a theme's wallpaper and button set are there.
    void shippedThemesReadBack() {
        const QStringList themes = namesIn(Shipped, {QStringLiteral("*.kvt")});
        const QStringList colours = namesIn(Shipped + "/Colors", {QStringLiteral("*.kvc")});
        QVERIFY(themes.size() >= 2);
        QVERIFY(colours.size() >= 2);
        const auto check = [](const QString &path, bool theme) {
            const QByteArray bytes = readFile(path);
            const ThemeFile::Content content = ThemeFile::read(bytes);
            QVERIFY2(content.marked, qPrintable(path));
            ThemeFile::Theme saved;
            int coloursRead = 0;
            for (const ThemeFile::Entry &e : content.entries) {
                if (e.kind == ThemeFile::Entry::Color) {
                    QVERIFY2(e.color, qPrintable(path));
                    saved.colors[static_cast<size_t>(e.colorTag)] = *e.color;
                    ++coloursRead;
                } else if (e.kind == ThemeFile::Entry::Wallpaper) {
                    saved.wallpaper = e.text;
                    QVERIFY(e.stretch);
                    saved.stretch = *e.stretch == 1;
                } else {
                    saved.buttons = e.text;
                }
            }
            QCOMPARE(coloursRead, 6);
            QCOMPARE(saved.wallpaper.has_value(), theme);
            if (theme) {
                QImageReader wallpaper(Shipped + "/Wallpaper/" + *saved.wallpaper);
                QVERIFY2(!wallpaper.read().isNull(), qPrintable(*saved.wallpaper));
                QVERIFY2(QDir(Shipped + "/Buttons/" + saved.buttons.toLower()).exists(),
                         qPrintable(saved.buttons));
            }
            QCOMPARE(ThemeFile::write(saved), bytes);
        };
        for (const QString &t : themes)
            check(Shipped + "/" + t, true);
        for (const QString &c : colours)
            check(Shipped + "/Colors/" + c, false);
    }

    // A first start: the data folder gets the whole skin, and the workspace's caption buttons
    // show the pictures of the set it starts with.
    void freshDataFolderGetsTheSkin() {
        Workspace ws(notLoaded());
        loadFrom(ws, QStringLiteral(TAVENDREL_BIN_DIR));
        const QString skin = ws.dataFolder() + QStringLiteral("/Skin");
        QCOMPARE(filesUnder(skin), filesUnder(Shipped));
        for (const QString &file : filesUnder(Shipped))
            QCOMPARE(readFile(skin + "/" + file), readFile(Shipped + "/" + file));
        QCOMPARE(QDir(ws.dataFolder()).entryList({QStringLiteral("Skin-*")}, QDir::AllEntries),
                 QStringList());
        // The copies are the user's: a colour theme can be changed and deleted.
        QVERIFY(QFileInfo(skin + "/Colors/classic.kvc").isWritable());

        frmMain &m = ws.main();
        QCOMPARE(state().ButtonSet, QStringLiteral("Vista"));
        const QImage lock(skin + "/Buttons/vista/lock.gif");
        QVERIFY(!lock.isNull());
        QCOMPARE(m.PicLockToolbar->Picture().convertToFormat(QImage::Format_ARGB32),
                 lock.convertToFormat(QImage::Format_ARGB32));
        QVERIFY(m.PicLockToolbar->Picture() != ButtonPictures::Lock());
        QCOMPARE(m.PicDock->Picture().convertToFormat(QImage::Format_ARGB32),
                 QImage(skin + "/Buttons/vista/dock.gif").convertToFormat(QImage::Format_ARGB32));

        // The DEFAULT set, as themes without a set of their own choose it.
        m.InitButtons(QStringLiteral("DEFAULT"));
        const QImage feeds(skin + "/Buttons/default/rss.gif");
        QCOMPARE(m.PicRSSRefreshALL->Picture().convertToFormat(QImage::Format_ARGB32),
                 feeds.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(m.ImgLock->Picture().convertToFormat(QImage::Format_ARGB32),
                 QImage(skin + "/Buttons/default/lock.gif").convertToFormat(QImage::Format_ARGB32));
    }

    // A "Skin" in the data folder, of whatever kind, is the user's: nothing is added to it,
    // changed in it or made in its place.
    void existingSkinIsLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder with a theme of the user's") << "folder";
        QTest::newRow("an empty folder") << "empty";
        QTest::newRow("a file") << "file";
        QTest::newRow("a link that leads nowhere") << "dangling link";
        QTest::newRow("a link to a folder") << "link";
    }
    void existingSkinIsLeftAlone() {
        QFETCH(QString, kind);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.path() + QStringLiteral("/target");
        Workspace ws({.prepare =
                          [&](const QString &data) {
                              const QString skin = data + QStringLiteral("/Skin");
                              if (kind == QLatin1String("folder"))
                                  writeFile(skin + "/ocean.kvt", "[1.01]\r\nmine\r\n");
                              else if (kind == QLatin1String("empty"))
                                  QDir().mkpath(skin);
                              else if (kind == QLatin1String("file"))
                                  writeFile(skin, "mine");
                              else if (kind == QLatin1String("dangling link"))
                                  QFile::link(target, skin);
                              else {
                                  QDir().mkpath(target);
                                  QFile::link(target, skin);
                              }
                          },
                      .load = false});
        loadFrom(ws, QStringLiteral(TAVENDREL_BIN_DIR));
        const QString skin = ws.dataFolder() + QStringLiteral("/Skin");
        if (kind == QLatin1String("folder")) {
            QCOMPARE(filesUnder(skin), QStringList({"ocean.kvt"}));
            QCOMPARE(readFile(skin + "/ocean.kvt"), QByteArray("[1.01]\r\nmine\r\n"));
        } else if (kind == QLatin1String("empty")) {
            QCOMPARE(filesUnder(skin), QStringList());
        } else if (kind == QLatin1String("file")) {
            QCOMPARE(readFile(skin), QByteArray("mine"));
        } else {
            QVERIFY(QFileInfo(skin).isSymLink());
            if (kind == QLatin1String("dangling link"))
                QVERIFY(!QFileInfo::exists(target));
            else
                QCOMPARE(filesUnder(target), QStringList());
        }
        QCOMPARE(QDir(ws.dataFolder()).entryList({QStringLiteral("Skin-*")}, QDir::AllEntries),
                 QStringList());
    }

    // Links in the shipped folder are not followed into the data folder; files that are only
    // readable beside the program become the user's own.
    void linksAreNotCopied() {
        Workspace ws(notLoaded());
        const QString program = ws.programFolder();
        const QString outside = ws.tempPath() + QStringLiteral("/outside");
        writeFile(outside + "/secret.txt", "not for the skin");
        writeFile(program + "/Skin/Colors/calm.kvc", "[1.01]\r\n");
        QFile::setPermissions(program + "/Skin/Colors/calm.kvc", QFile::ReadOwner);
        QVERIFY(QFile::link(outside + "/secret.txt", program + "/Skin/Colors/linked.kvc"));
        QVERIFY(QFile::link(outside, program + "/Skin/Wallpaper"));
        loadFrom(ws, program);
        const QString skin = ws.dataFolder() + QStringLiteral("/Skin");
        QCOMPARE(filesUnder(skin), QStringList({"Colors/calm.kvc"}));
        QVERIFY(!QFileInfo::exists(skin + "/Wallpaper"));
        QVERIFY(QFileInfo(skin + "/Colors/calm.kvc").permissions() & QFile::WriteOwner);
    }

    // Nothing ships beside the program: the data folder gets no "Skin".
    void nothingShippedNothingCopied() {
        Workspace ws;
        QVERIFY(!QFileInfo::exists(ws.dataFolder() + QStringLiteral("/Skin")));
    }

    // The shipped themes, colour themes and button sets list in the dialog; a theme chosen
    // there shows its wallpaper and buttons on the page and reaches the workspace on OK.
    void shippedThemesInTheDialog() {
        Workspace ws(notLoaded());
        loadFrom(ws, QStringLiteral(TAVENDREL_BIN_DIR));
        frmMain &m = ws.main();
        ThemeFile::Content ocean =
            ThemeFile::read(readFile(ws.dataFolder() + QStringLiteral("/Skin/ocean.kvt")));
        QVERIFY(ocean.marked && ocean.entries[0].color);
        answerNextBoxes({6});
        withDialog(m, [&](frmSettings &d) {
            QCOMPARE(itemsOf(d.CboThemes), QStringList({"DUSK", "NIGHT", "OCEAN"}));
            QStringList colours;
            for (int i = 0; i < d.ListColors->count(); ++i)
                colours << d.ListColors->item(i)->text();
            QCOMPARE(colours,
                     QStringList({"classic", "graphite", "mint", "rose", "sand", "slate"}));
            QCOMPARE(itemsOf(d.CboButtons), QStringList({"DEFAULT", "NIGHT", "VISTA"}));

            d.CboThemes->setCurrentIndex(d.CboThemes->findText(QStringLiteral("OCEAN")));
            d.CboThemes_Click();
            QCOMPARE(d.picBackColor->BackColor(), *ocean.entries[0].color);
            QVERIFY(d.OptionBackground(1)->isChecked());
            QVERIFY(!d.picWallpaper->Picture().isNull());
            QCOMPARE(d.CboButtons->currentText(), QStringLiteral("VISTA"));
            QVERIFY(!d.PicButton(12)->Picture().isNull());
            d.cmdOK->click();
        });
        for (const AskedBox &box : askedBoxes())
            QVERIFY2(box.text == QLatin1String("Apply new colors to existing containers?"),
                     qPrintable(box.text));
        QCOMPARE(m.picBack->BackColor(), *ocean.entries[0].color);
        QCOMPARE(state().ButtonSet, QStringLiteral("VISTA"));
        QVERIFY(state().Wallpaper.endsWith(QStringLiteral("/Skin/Wallpaper/waves.gif")));
    }
};

TAVENDREL_TEST_MAIN(TestSettingsSkin)
#include "test_settings_skin.moc"

// Shortcut creation and layout: the labels, their captions, icon boxes and icons, and the
// link files that added shortcuts point through.
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Tag.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFontMetricsF>
#include <QImage>

using testfiles::writeFile;

namespace {

// The macro is a string literal joined to the rest at compile time. The closing slash lets the
// tests append a bare file name.
const QString SampleLinks = QStringLiteral(TAVENDREL_SOURCE_DIR "/tests/data/lnk/");

// Reads the slot at ShortcutCount - 1, which is the latest addition as long as the slots fill in
// order without gaps. At least one shortcut must exist: a count of 0 would turn into a huge index.
clsShortcut &newest() {
    return *state().ShortcutSlots[size_t(state().ShortcutCount - 1)].Obj;
}

// Measures with the label's own font, so a font change on the label changes the answer. The result
// is not rounded; a caller that compares it with a label's width rounds it first.
double captionWidth(const QLabel *label, const QString &text) {
    return QFontMetricsF(label->font()).horizontalAdvance(text) * Twips::PerPixel;
}

// The desktop's icons as the program asks for them, counted by file.
class CountingIconProvider : public QFileIconProvider {
public:
    // The base class still supplies the real icon, so drawing goes on as usual while the request
    // is noted.
    QIcon icon(const QFileInfo &info) const override {
        asked << info.absoluteFilePath();
        return QFileIconProvider::icon(info);
    }
    using QFileIconProvider::icon;
    // One entry per request in the order of asking, repeats included: the test uses both the
    // length and the last entry. It is mutable because icon() is const in Qt.
    mutable QStringList asked;
};

} // namespace

// Every test opens its own Workspace, so shortcut indexes start at 0 and the literal indexes below
// hold. Container 0 is taken to exist from the start. A test that changes a caption, a font or
// TagHidden by hand calls SetNewLinkHeight afterwards, which lays the label out again from what is
// stored and set.
class TestShortcutLabels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addFileMakesALabelAndAnIconBox() {
        Workspace ws;
        frmMain &m = ws.main();
        // A named variable, because AddFile takes the path by reference and writes the tidied form
        // back into it. The test does not create this folder: type and caption come from the text.
        QString path = QStringLiteral("  /home/Ann/Music/  ");
        m.AddFile(path, m.picBack, 1200, 900);
        QCOMPARE(path, QString("/home/Ann/Music")); // trimmed, no trailing "/", case kept
        QCOMPARE(state().ShortcutCount, int16_t(1));
        const clsShortcut &s = newest();
        QCOMPARE(s.Path, QString("/home/Ann/Music"));
        QCOMPARE(s.FullCaption, QString("Music"));
        // A path gets type 2 and RunIn 1, where a web address gets type 1 and RunIn 0.
        QCOMPARE(s.ShortcutType, int16_t(2));
        QCOMPARE(s.Color, -1);
        QCOMPARE(s.RunIn, int16_t(1));
        QCOMPARE(s.FontSize, int16_t(10));
        ShortcutLabel *label = m.lblShortcut(0);
        QCOMPARE(tagOf(label), QString("0"));
        QCOMPARE(label->parentWidget(), m.picBack);
        QCOMPARE(label->text(), QString("Music"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->isHidden());
        QCOMPARE(Twips::left(label), 1200.0);
        QCOMPARE(Twips::top(label), 900.0);
        QCOMPARE(label->font().family(), state().WorkspaceFontName);
        QCOMPARE(label->ForeColor(), m.picBack->ForeColor());
        // The label is the rounded caption width plus a margin of 100 twips: a caption measuring
        // 600.4 gives 700.
        QCOMPARE(Twips::width(label), std::nearbyint(captionWidth(label, "Music")) + 100);
        ShortcutIcon *icon = m.picShortcut(0);
        QCOMPARE(icon->parentWidget(), m.picBack);
        QCOMPARE(icon->size(), QSize(16, 16));
        // 240 is the box's 16 pixels in twips, 15 to the pixel, and 50 is the gap to the label, so
        // the box starts at 910. Below, it is centred on the label: with a label 300 high, its top
        // is 900 + 150 - 120 = 930.
        QCOMPARE(Twips::left(icon), 1200.0 - 240 - 50);
        QCOMPARE(Twips::top(icon), 900 + Twips::height(label) / 2 - 120);
        QVERIFY(state().SelectedShortcuts.isEmpty());

        // The root is the exception to dropping the closing slash: without it both the path and
        // the caption would be empty.
        QString second = QStringLiteral("/");
        m.AddFile(second, m.picBack, 100, 100);
        QCOMPARE(second, QString("/"));
        QCOMPARE(newest().FullCaption, QString("/"));
        QVERIFY(m.lblShortcut(1) != m.lblShortcut(0));
        QCOMPARE(tagOf(m.lblShortcut(1)), QString("1"));
    }

    // A label made straight in a container body takes the body's colour and the workspace
    // font, as one made on the workspace does; and a shortcut's two controls keep their array
    // place, tag and twips geometry without dynamic properties (thousands of them stay in
    // memory all day).
    void aShortcutInABodyHasTheBodysLookAndNoDynamicProperties() {
        Workspace ws;
        frmMain &m = ws.main();
        QString first = QStringLiteral("/home/Ann/first.txt");
        m.AddFile(first, m.picBack, 300, 300);
        Surface *body = m.ContainerFrame(0);
        body->setForeColor(0x00336699);
        QString second = QStringLiteral("/home/Ann/second.txt");
        // 307 twips lie between 20 pixels (300) and 21 pixels (315), so a place read back from the
        // widget's pixels could not give it. The exact value has to be stored with the control.
        m.AddFile(second, body, 307, 451);
        ShortcutLabel *label = m.lblShortcut(1);
        ShortcutIcon *icon = m.picShortcut(1);
        QCOMPARE(label->parentWidget(), body);
        QCOMPARE(icon->parentWidget(), body);
        QCOMPARE(label->ForeColor(), 0x00336699);
        QCOMPARE(label->font().family(), state().WorkspaceFontName);
        QCOMPARE(label->font().pointSizeF(), double(state().WorkspaceFontSize));
        QVERIFY(!label->font().bold());
        QCOMPARE(label->cursor().shape(), m.lblShortcut(0)->cursor().shape());
        for (const QWidget *control :
             {static_cast<QWidget *>(label), static_cast<QWidget *>(icon)}) {
            // Qt lists here only what setProperty() added without a declaration. The two reads
            // that follow must still answer, so ArrayMember and ArrayIndex have to be declared
            // properties of the control classes.
            QVERIFY2(control->dynamicPropertyNames().isEmpty(), control->metaObject()->className());
            QVERIFY(control->property("ArrayMember").toBool());
            QCOMPARE(control->property("ArrayIndex").toInt(), 1);
        }
        QCOMPARE(tagOf(label), QString("1"));
        QCOMPARE(Twips::left(label), 307.0); // not a whole pixel: kept as set
        QCOMPARE(Twips::top(label), 451.0);
        const Surface fresh; // an unset geometry reads as none, as Twips expects
        QVERIFY(!fresh.property("twipsGeometry").isValid());
    }

    void captionsOfLaunchableFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("extract");
        QTest::addColumn<QString>("caption");
        QTest::newRow("program") << "Setup.EXE" << true << "Setup";
        QTest::newRow("resolving off") << "Setup.exe" << false << "Setup.exe";
        // Four characters are dropped when the name ends in "exe", without a check that the first
        // of them is a dot: the ten letters of "notepadexe" leave "notepa".
        QTest::newRow("no dot") << "notepadexe" << true << "notepa";
        // Three letters are too few to lose four, so the name stays whole instead of becoming
        // empty.
        QTest::newRow("only the letters") << "exe" << true << "exe";
        QTest::newRow("document") << "Letter.txt" << true << "Letter.txt";
    }
    void captionsOfLaunchableFiles() {
        QFETCH(QString, name);
        QFETCH(bool, extract);
        QFETCH(QString, caption);
        Workspace ws;
        // Set before AddFile, which settles the caption while it adds. The file itself is never
        // created; the caption needs only its name.
        state().ExtractURLs = extract;
        QString path = ws.tempPath() + QLatin1Char('/') + name;
        ws.main().AddFile(path, ws.main().picBack, 500, 500);
        QCOMPARE(newest().FullCaption, caption);
        QCOMPARE(ws.main().lblShortcut(0)->text(), caption);
    }

    void longCaptionsAreCutWithDots() {
        Workspace ws;
        frmMain &m = ws.main();
        QString url = QStringLiteral("https://example.org/");
        const QString caption = QString("A very long caption ").repeated(6);
        m.AddURL(url, caption, m.picBack, 600, 600, QString());
        ShortcutLabel *label = m.lblShortcut(0);
        QVERIFY(label->text().endsWith("..."));
        // A cut label is given the full limit as its width, without the 100 twips of margin that
        // an uncut one gets.
        QCOMPARE(Twips::width(label), 3000.0);
        const QString kept = label->text().chopped(3);
        QVERIFY(caption.startsWith(kept));
        // Together with the next check this pins the longest text that fits. If 30 characters with
        // the dots measured 2950 and 31 measured 3040, only 30 would pass both.
        QVERIFY(captionWidth(label, kept + "...") <= 3000);
        QVERIFY(captionWidth(label, caption.left(kept.size() + 1) + "...") > 3000);
        QCOMPARE(newest().FullCaption, caption); // the cut form is never stored
    }

    void theCutStartsAtThreeThousandTwips() {
        Workspace ws;
        frmMain &m = ws.main();
        QString url = QStringLiteral("https://example.org/");
        m.AddURL(url, QStringLiteral("x"), m.picBack, 600, 600, QString());
        ShortcutLabel *label = m.lblShortcut(0);
        // Grow a caption until it is as wide as the limit or wider; one character less is not.
        QString caption;
        // Rounded before comparing: 2999.6 counts as having reached the limit, 2999.4 does not.
        // The loop ends because each added letter widens the text.
        while (std::nearbyint(captionWidth(label, caption)) < 3000)
            caption += QLatin1Char('m');
        // Written straight into the stored caption and laid out again, so both lengths are tried
        // on the same label in the same font.
        newest().FullCaption = caption.chopped(1);
        m.SetNewLinkHeight(0);
        QCOMPARE(label->text(), caption.chopped(1));
        // Below the limit the margin still applies, so an uncut label can be wider than a cut one:
        // a caption of 2950 makes a label of 3050, against 3000.
        QCOMPARE(Twips::width(label),
                 std::nearbyint(captionWidth(label, caption.chopped(1))) + 100);
        newest().FullCaption = caption;
        m.SetNewLinkHeight(0);
        QVERIFY(label->text().endsWith("..."));
    }

    void aLargeFontGivesTheLargeIconBox_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("box");
        QTest::newRow("10 is small") << 10.0 << 16;
        // 10.5 rounds half to even and is stored as FontSize 10, the same as the row above, yet
        // the box is large. The choice therefore has to rest on the font's real size, not on the
        // stored one.
        QTest::newRow("10.5 is large") << 10.5 << 32;
        QTest::newRow("14") << 14.0 << 32;
    }
    void aLargeFontGivesTheLargeIconBox() {
        QFETCH(double, points);
        QFETCH(int, box);
        Workspace ws;
        frmMain &m = ws.main();
        QString path = ws.tempPath();
        m.AddFile(path, m.picBack, 800, 800);
        QFont f = m.lblShortcut(0)->font();
        f.setPointSizeF(points);
        m.lblShortcut(0)->setFont(f);
        // The label is laid out first, because the icon box is centred on its height.
        m.SetNewLinkHeight(0);
        m.MoveLinkIcon(0, false);
        QCOMPARE(m.picShortcut(0)->size(), QSize(box, box));
        QCOMPARE(newest().FontSize, int16_t(std::nearbyint(points)));
        QCOMPARE(tagOf(m.picShortcut(0)), QString("0"));
    }

    void tagHiddenLabelsStayHidden() {
        Workspace ws;
        frmMain &m = ws.main();
        QString path = ws.tempPath();
        m.AddFile(path, m.picBack, 800, 800);
        // AddFile has already shown the label, so the layout call must hide it, not merely leave
        // it alone.
        newest().TagHidden = true;
        m.SetNewLinkHeight(0);
        QVERIFY(m.lblShortcut(0)->isHidden());
    }

    void webShortcutsShowTheAddressWhenUncaptioned() {
        Workspace ws;
        frmMain &m = ws.main();
        QString url = QStringLiteral("  http://example.org/page  ");
        // The empty caption falls back to the address after its blanks are trimmed, so the checks
        // below compare with the tidied url.
        m.AddURL(url, QString(), m.picBack, 700, 700, QString());
        QCOMPARE(url, QString("http://example.org/page"));
        QCOMPARE(newest().FullCaption, url);
        QCOMPARE(newest().ShortcutType, int16_t(1));
        QCOMPARE(newest().RunIn, int16_t(0));
        // The second argument says whether the shortcut's own Icon counts. With true, an empty
        // Icon gives the page's icon and a filled one is returned as it stands, though no such
        // file is made here; with false it is passed over.
        QCOMPARE(m.ShortcutIconSource(state().ShortcutSlots[0], true),
                 state().AppPath + "/Tavendrel Home Page.html");
        newest().Icon = QStringLiteral("/custom/site.ico");
        QCOMPARE(m.ShortcutIconSource(state().ShortcutSlots[0], true), QString("/custom/site.ico"));
        QCOMPARE(m.ShortcutIconSource(state().ShortcutSlots[0], false),
                 state().AppPath + "/Tavendrel Home Page.html");
    }

    void aMissingTargetShowsTheNoIconPicture() {
        Workspace ws;
        frmMain &m = ws.main();
        QString missing = ws.tempPath() + QStringLiteral("/gone/away.txt");
        m.AddFile(missing, m.picBack, 900, 900);
        // The box's tag records how drawing went: -1 for the no-icon picture, 0 for a real icon.
        QCOMPARE(tagOf(m.picShortcut(0)), QString("-1"));
        QString present = ws.tempPath();
        m.AddFile(present, m.picBack, 900, 1500);
        QCOMPARE(tagOf(m.picShortcut(1)), QString("0"));
        QVERIFY(m.picShortcut(1)->hasDrawing());
        // The boxes hold no copy of the parent's look: it shows where the icon leaves it (inside
        // the no-icon frame of the first).
        for (int i : {0, 1}) {
            QVERIFY(m.picShortcut(i)->seeThrough());
            QVERIFY(m.picShortcut(i)->Picture().isNull());
        }
        ShortcutIcon *box = m.picShortcut(0);
        const QPoint inside(box->width() / 2, box->height() / 2);
        // The box is a child of picBack, so adding its position turns a point of the box into the
        // point beneath it. The middle must match that pixel, while (1, 1) lies on the drawn frame
        // and must differ.
        QCOMPARE(box->Image().pixelColor(inside),
                 m.picBack->Image().pixelColor(box->pos() + inside));
        QVERIFY(box->Image().pixelColor(1, 1) !=
                m.picBack->Image().pixelColor(box->pos() + QPoint(1, 1)));
    }

    void commandShortcutsShowTheInterpreter() {
        Workspace ws;
        frmMain &m = ws.main();
        QString path = QStringLiteral("echo hello");
        m.AddFile(path, m.picBack, 900, 900);
        // Set after the add, since AddFile takes the text as a path. From then on the icon comes
        // from the interpreter and not from the words of the command.
        newest().Command = true;
        QCOMPARE(m.ShortcutIconSource(state().ShortcutSlots[0], true), QString("/usr/bin/sh"));
    }

    void addedLinkFilesPointAtTheirTargets() {
        Workspace ws;
        frmMain &m = ws.main();
        QString link = SampleLinks + QStringLiteral("local_file.lnk");
        m.AddFile(link, m.picBack, 900, 900);
        // The target is stored just as the link file holds it, here a Windows path, and the
        // caption is the link's name without its ending.
        QCOMPARE(newest().Path, QString("C:\\Windows\\explorer.exe"));
        QCOMPARE(newest().FullCaption, QString("local_file"));

        QString notALink = SampleLinks + QStringLiteral("not_a_link.lnk");
        m.AddFile(notALink, m.picBack, 900, 1500);
        QCOMPARE(newest().Path, SampleLinks + "not_a_link.lnk"); // keeps the file's own path

        // The line ends in CR and LF, and the stored address must carry neither.
        QString url = writeFile(ws.tempPath() + "/Docs.url",
                                "[InternetShortcut]\r\nURL=https://example.org/docs\r\n");
        // Counting around the call shows that a link file yields one shortcut, not one for itself
        // and another for its address.
        const int16_t before = state().ShortcutCount;
        m.AddFile(url, m.picBack, 900, 2000);
        QCOMPARE(state().ShortcutCount, int16_t(before + 1));
        QCOMPARE(newest().ShortcutType, int16_t(1));
        QCOMPARE(newest().Path, QString("https://example.org/docs"));
        QCOMPARE(newest().FullCaption, QString("Docs"));

        // A program whose name merely ends in those letters stays a program.
        QString program = writeFile(ws.tempPath() + "/curl", "#!/bin/sh\n");
        m.AddFile(program, m.picBack, 900, 2500);
        QCOMPARE(newest().ShortcutType, int16_t(2));
        QCOMPARE(newest().Path, ws.tempPath() + "/curl");
    }

    void linkFilesInFolderContainersStayThemselves() {
        Workspace ws;
        frmMain &m = ws.main();
        // A filled CopyPath makes this a folder container, where a link is one of the folder's
        // files. It is then neither followed nor shortened: the caption keeps ".lnk", which the
        // same file loses on the workspace.
        state().ContainerSlots[0].Obj->CopyPath = ws.tempPath() + "/";
        QString link = SampleLinks + QStringLiteral("local_file.lnk");
        m.AddFile(link, m.ContainerFrame(0), 300, 300);
        QCOMPARE(newest().Path, SampleLinks + "local_file.lnk");
        QCOMPARE(newest().FullCaption, QString("local_file.lnk"));
        QCOMPARE(m.lblShortcut(0)->parentWidget(), m.ContainerFrame(0));
    }

    void siblingFontSizes() {
        Workspace ws;
        frmMain &m = ws.main();
        QString a = ws.tempPath();
        m.AddFile(a, m.ContainerFrame(0), 300, 300);
        QCOMPARE(m.GetSiblingFontSize(0, 0), int16_t(10)); // only itself
        QString b = ws.tempPath();
        m.AddFile(b, m.ContainerFrame(0), 300, 600);
        QFont f = m.lblShortcut(1)->font();
        f.setPointSizeF(13.5);
        m.lblShortcut(1)->setFont(f);
        // The first argument is the container and the second the shortcut that asks, whose own
        // size is passed over. Only the other label's 13.5 is left, and it rounds to 14.
        QCOMPARE(m.GetSiblingFontSize(0, 0), int16_t(14));
        QString loose = ws.tempPath();
        m.AddFile(loose, m.picBack, 300, 300);
        QCOMPARE(m.GetSiblingFontSize(-1, 2), int16_t(10)); // loose labels have no body
    }

    void iconsAreDrawnAgainOnRefresh() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = writeFile(ws.tempPath() + "/later.txt", "x");
        // Written and removed again, so the target is missing when the shortcut is added and the
        // refresh has something to find later.
        QFile::remove(file);
        QString path = file;
        m.AddFile(path, m.picBack, 900, 900);
        QCOMPARE(tagOf(m.picShortcut(0)), QString("-1"));
        writeFile(file, "back");
        m.mnuRefreshIcons_Click();
        QCOMPARE(tagOf(m.picShortcut(0)), QString("0"));
        m.picShortcut(0)->hide();
        m.ShowAllShortcutIcons();
        QVERIFY(!m.picShortcut(0)->isHidden());
    }

    // A workspace of thousands of shortcuts asks the desktop once per kind of target: an
    // extension, a folder, the interpreter of command shortcuts; and each shows that icon.
    void theDesktopIsAskedOncePerKindOfTarget() {
        Workspace ws;
        frmMain &m = ws.main();
        auto provider = std::make_shared<CountingIconProvider>();
        state().IconProvider = provider;
        // An icon still cached from before would be served without a request and spoil the count,
        // so the cache is emptied after the provider is swapped and before the first add.
        state().IconCache.clear();
        QStringList paths;
        for (int i = 0; i < 4; ++i) {
            paths << writeFile(ws.tempPath() + QStringLiteral("/note%1.txt").arg(i), "x");
            paths << writeFile(ws.tempPath() + QStringLiteral("/page%1.html").arg(i), "<p>");
            const QString folder = ws.tempPath() + QStringLiteral("/folder%1").arg(i);
            QVERIFY(QDir().mkpath(folder));
            paths << folder;
        }
        // Copied by value because AddFile may rewrite its argument, while the list is needed
        // unchanged below.
        for (QString path : paths)
            m.AddFile(path, m.picBack, 900, 900);
        // These files are never written, so adding them finds no icon. The interpreter is first
        // asked for at the refresh, after Command is set.
        for (int i = 0; i < 3; ++i) {
            QString command = ws.tempPath() + QStringLiteral("/run%1.sh").arg(i);
            m.AddFile(command, m.picBack, 900, 900);
            newest().Command = true;
        }
        m.mnuRefreshIcons_Click();
        const int shortcuts = int(paths.size()) + 3;
        QCOMPARE(state().ShortcutCount, int16_t(shortcuts));
        // Twelve files and folders and three commands, 15 shortcuts drawn on adding and again on
        // refresh, make only four requests.
        QCOMPARE(provider->asked.size(), 4); // .txt, .html, a folder, the interpreter
        for (int i = 0; i < shortcuts; ++i)
            QCOMPARE(tagOf(m.picShortcut(int16_t(i))), QString("0"));
        // The interpreter is the last kind to be asked for. It is recognised by its shape, an
        // existing file without a suffix, and not by its name.
        const QFileInfo interpreter(provider->asked.last());
        QVERIFY2(interpreter.isFile() && interpreter.suffix().isEmpty(),
                 qPrintable(provider->asked.join(' ')));
        // What a kind shows is what the desktop gives for any one of its files.
        const auto image = [&](const QString &path) {
            return m.GetFileIconPicture(path, 0).toImage();
        };
        // The list repeats as note, page, folder, so 3 and 0 are two notes, and 2 and 5 below are
        // two folders. The qualified call goes round the counting override.
        QCOMPARE(image(paths[3]),
                 provider->QFileIconProvider::icon(QFileInfo(paths[0])).pixmap(32, 32).toImage());
        QCOMPARE(image(paths[2]),
                 provider->QFileIconProvider::icon(QFileInfo(paths[5])).pixmap(32, 32).toImage());
    }

    // An icon file shown by several shortcuts is read once, yet a changed file shows anew.
    void iconFilesShowWhatTheyHoldNow() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = ws.tempPath() + "/shared.ico";
        // The time is set by hand, because two quick writes could leave the same modification time
        // and hide the change. A QVERIFY that fails in here leaves only the lambda; the test is
        // marked as failed but runs on.
        const auto writeIcon = [&](Qt::GlobalColor colour, const QDateTime &changed) {
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(colour);
            QVERIFY(picture.save(file, "ICO"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(changed, QFileDevice::FileModificationTime));
        };
        const auto centre = [&](int i) {
            const ShortcutIcon *box = m.picShortcut(int16_t(i));
            return box->Image().pixelColor(box->width() / 2, box->height() / 2);
        };
        // A minute back, so that the second time, 30 seconds later, still lies in the past.
        const QDateTime first = QDateTime::currentDateTime().addSecs(-60);
        writeIcon(Qt::red, first);
        for (int i = 0; i < 2; ++i) {
            QString path = file;
            m.AddFile(path, m.picBack, 900, 900 + i * 600);
        }
        QCOMPARE(centre(0), QColor(Qt::red));
        QCOMPARE(centre(1), QColor(Qt::red));
        writeIcon(Qt::blue, first.addSecs(30));
        m.mnuRefreshIcons_Click();
        QCOMPARE(centre(0), QColor(Qt::blue));
        QCOMPARE(centre(1), QColor(Qt::blue));
    }
};

TAVENDREL_TEST_MAIN(TestShortcutLabels)
#include "test_shortcut_labels.moc"

// The shared helpers: colour arithmetic, texts and paths, sorting, clipboard file lists,
// deleting to the trash, twips and the double-click pause.
#include "core/CopyPasteFiles.h"
#include "core/MainModule.h"
#include "core/Twips.h"
#include "support/HttpServer.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDirIterator>
#include <QMimeData>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// Packs a colour with red in the lowest byte: rgb(7, 41, 41) is 0x00292907. QColor's own rgb() has
// red and blue the other way round, so the two must not be mixed.
int32_t rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

} // namespace

// Most tests call one helper with fixed input and compare its result. Those that reach the
// program's shared state() or a method of frmMain first make a Workspace; the ones that also need
// files take its temporary folder for them. Tables name the helper in a text column, and the test
// function picks the call by it.
class TestHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lightening adds 40 to each channel and stops at 255; darkening takes 40 away and stops at 0,
    // so rgb(129, 0, 0) becomes rgb(89, 0, 0).
    void shading_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("lighten grey") << "lighten" << rgb(41, 41, 41) << rgb(81, 81, 81);
        QTest::newRow("darken white") << "darken" << rgb(255, 255, 255) << rgb(215, 215, 215);
        QTest::newRow("lighten white") << "lighten" << rgb(255, 255, 255) << rgb(255, 255, 255);
        QTest::newRow("contrast background") << "contrast" << rgb(41, 41, 41) << rgb(81, 81, 81);
        QTest::newRow("contrast white") << "contrast" << rgb(255, 255, 255) << rgb(215, 215, 215);
        // Contrast does not go by overall brightness: cyan has two full channels and is still
        // lightened, while a red of 129 with nothing else is darkened. The next two rows pin the
        // switch between red 128 and 129.
        QTest::newRow("contrast cyan lightens")
            << "contrast" << rgb(0, 255, 255) << rgb(40, 255, 255);
        QTest::newRow("contrast red 128") << "contrast" << rgb(128, 0, 0) << rgb(168, 40, 40);
        QTest::newRow("contrast red 129") << "contrast" << rgb(129, 0, 0) << rgb(89, 0, 0);
        // A colour with the high bit set names a system colour and has no channels to shift, so
        // all three helpers answer 0.
        const int system = static_cast<int>(0x80000005);
        QTest::newRow("system colour lighten") << "lighten" << system << 0;
        QTest::newRow("system colour darken") << "darken" << system << 0;
        QTest::newRow("system colour contrast") << "contrast" << system << 0;
    }
    void shading() {
        QFETCH(QString, op);
        QFETCH(int, in);
        QFETCH(int, out);
        // The last branch takes every other op, so a new helper in the table needs its own branch
        // before it.
        const int32_t got = op == "lighten"  ? MainModule::LightenColor(in)
                            : op == "darken" ? MainModule::DarkenColor(in)
                                             : MainModule::ContrastShade(in);
        QCOMPARE(got, out);
    }

    // The real colour dialog: a basic colour is chosen, and so is the filler grey set in the
    // dialog's own boxes; an untouched custom cell counts as no choice.
    void colourDialogCells_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("chosen"); // -1: no choice, -2: another colour than the first
        QTest::newRow("basic colour") << "basic" << -2;
        QTest::newRow("untouched custom cell") << "custom" << -1;
        QTest::newRow("the same grey typed") << "typed" << rgb(160, 160, 160);
    }
    void colourDialogCells() {
        QFETCH(QString, how);
        QFETCH(int, chosen);
        Workspace ws(notLoaded());
        // With the seams switched off, ShowColorDialog opens a real QColorDialog instead of being
        // answered by the test. The guard on the next line switches them on again even when a
        // failed check returns early, so later tests keep their answers.
        state().seams.active = false;
        const auto seamsBack = qScopeGuard([] { state().seams.active = true; });
        QWidget owner;
        bool picked = false;
        // ShowColorDialog does not return until its dialog is closed, so the clicks have to be
        // queued beforehand; this runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // The two wells, basic colours above the custom ones.
            QList<QWidget *> wells;
            // The class of the colour grids is private to Qt, so they can be found only by their
            // class name.
            for (QWidget *w : dialog->findChildren<QWidget *>())
                if (QByteArray(w->metaObject()->className()) == "QWellArray")
                    wells << w;
            // The order of the children is not a promise of Qt, but the position on the screen
            // tells the grids apart: index 0 is then the basic one.
            std::sort(wells.begin(), wells.end(), [](QWidget *a, QWidget *b) {
                return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
            });
            if (wells.size() == 2) {
                // The point (6, 6) lies in the first cell of the grid. The typed case clicks a
                // basic colour too, and then sets the grey over it.
                QTest::mouseClick(wells[how == "custom" ? 1 : 0], Qt::LeftButton, {}, QPoint(6, 6));
                QCoreApplication::processEvents();
                if (how == "typed")
                    dialog->setCurrentColor(QColor(160, 160, 160));
                picked = true;
            }
            // Accepted even when the grids were not found, as otherwise the dialog would stay open
            // and the test would hang. In that case picked is still false and the check after the
            // call fails.
            dialog->accept();
        });
        const MainModule::ChooseColorRecord r = MainModule::ShowColorDialog(&owner, rgb(1, 2, 3));
        QVERIFY(picked);
        // No choice is reported by a null hwndOwner along with a colour of 0. The colour alone
        // could not tell, because 0 is also black.
        QCOMPARE(r.hwndOwner, chosen == -1 ? nullptr : &owner);
        if (chosen == -2)
            QVERIFY(r.rgbResult != rgb(1, 2, 3));
        else
            QCOMPARE(r.rgbResult, chosen == -1 ? 0 : chosen);
    }

    // The search starts from the second colour lightened once and goes on lightening while the
    // result equals the first. From 41 it gets 81, which is the colour to avoid, and so goes on to
    // 121; when black is to be avoided, 81 is already good.
    void distinctColour() {
        Workspace ws(notLoaded());
        frmMain &m = ws.main();
        QCOMPARE(m.PickDistinctColor(rgb(81, 81, 81), rgb(41, 41, 41)), rgb(121, 121, 121));
        QCOMPARE(m.PickDistinctColor(rgb(0, 0, 0), rgb(41, 41, 41)), rgb(81, 81, 81));
        // White can never be lightened away from white: the search ends instead of looping.
        QCOMPARE(m.PickDistinctColor(rgb(255, 255, 255), rgb(250, 250, 250)), rgb(255, 255, 255));
    }

    void texts_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("commas") << "RemoveCommas"
                                << "a,b,,c"
                                << "abc";
        QTest::newRow("no commas") << "RemoveCommas"
                                   << ""
                                   << "";
        QTest::newRow("file name chars") << "MakeValidFileName"
                                         << "a:b*c?d"
                                         << "a_b_c_d";
        // Each forbidden character becomes one underscore, so the name keeps its length.
        QTest::newRow("all nine") << "MakeValidFileName"
                                  << "<>:\"/\\|?*"
                                  << "_________";
        QTest::newRow("plain name") << "MakeValidFileName"
                                    << "notes 2026"
                                    << "notes 2026";
        QTest::newRow("folder") << "FolderOfPath"
                                << "/a/b.txt"
                                << "/a/";
        QTest::newRow("bare name folder") << "FolderOfPath"
                                          << "b.txt"
                                          << "";
        QTest::newRow("empty folder") << "FolderOfPath"
                                      << ""
                                      << "";
        QTest::newRow("name") << "FileNameOfPath"
                              << "/home/ann/b.txt"
                              << "b.txt";
        // A colon separates as a slash does, so a drive letter without a slash after it is cut off
        // as well.
        QTest::newRow("name after drive") << "FileNameOfPath"
                                          << "C:x.txt"
                                          << "x.txt";
        QTest::newRow("address") << "FileNameOfPath"
                                 << "http://host/dir/page.html"
                                 << "page.html";
        QTest::newRow("folder ends in separator") << "FileNameOfPath"
                                                  << "/home/dir/"
                                                  << "";
        // A path this short comes back whole, separator included, although a longer one would be
        // cut after its last slash.
        QTest::newRow("short path whole") << "FileNameOfPath"
                                          << "a/b"
                                          << "a/b";
        QTest::newRow("host") << "UrlHost"
                              << "http://example.org/a/b"
                              << "example.org";
        // The port stays part of the host. Without a scheme, as in the next row, the answer is
        // empty and not the text itself.
        QTest::newRow("host and port") << "UrlHost"
                                       << "https://h:8080/x"
                                       << "h:8080";
        QTest::newRow("no host") << "UrlHost"
                                 << "example.org"
                                 << "";
        // The null character is joined on as a QChar, because a plain C string would end there and
        // the helper would never see the rest. The text is cut at the first null; blanks at both
        // ends go too, but those inside stay.
        QTest::newRow("nul") << "TrimAtNull" << QStringLiteral("abc") + QChar(0) + "def"
                             << "abc";
        QTest::newRow("leading nul") << "TrimAtNull" << QString(QChar(0)) + "x"
                                     << "";
        QTest::newRow("blanks") << "TrimAtNull"
                                << "  a b  "
                                << "a b";
    }
    // TrimAtNull is reached through the final else, so an op that has no branch of its own would
    // be run through it.
    void texts() {
        QFETCH(QString, op);
        QFETCH(QString, in);
        QFETCH(QString, out);
        QString got;
        if (op == "RemoveCommas")
            got = MainModule::RemoveCommas(in);
        else if (op == "MakeValidFileName")
            got = MainModule::MakeValidFileName(in);
        else if (op == "FolderOfPath")
            got = MainModule::FolderOfPath(in);
        else if (op == "FileNameOfPath")
            got = MainModule::FileNameOfPath(in);
        else if (op == "UrlHost")
            got = MainModule::UrlHost(in);
        else
            got = CopyPasteFiles::TrimAtNull(in);
        QCOMPARE(got, out);
    }

    // The set is worked through one character at a time over the whole text, so its order matters.
    // With "&%" the text goes from a&b%c to a%26b%c and then to a%2626b%26c; with "%&" it would
    // end as a%26b%26c. An escape character therefore belongs first in the set.
    void replaceCharsReplacesAgainWhatALaterCharacterMatches() {
        QCOMPARE(MainModule::ReplaceChars("a b c", " ", ""), QString("abc"));
        // "&" becomes "%26", whose "%" is then replaced again as a later character of the set.
        QCOMPARE(MainModule::ReplaceChars("a&b%c", "&%", "%26"), QString("a%2626b%26c"));
    }

    // The folder keeps its closing slash. A path too short to give a folder empties LastFolder
    // rather than leaving the earlier one in place.
    void rememberFolder() {
        Workspace ws(notLoaded());
        MainModule::RememberFolderOfPath("/home/ann/b.txt");
        QCOMPARE(state().LastFolder, QString("/home/ann/"));
        MainModule::RememberFolderOfPath("/ab");
        QCOMPARE(state().LastFolder, QString());
    }

    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38. QUuid writes its digits in lower
    // case, so the helper has to raise them.
    void guidHas38Characters() {
        const QString g = MainModule::GuidToString(QUuid::createUuid());
        QCOMPARE(g.size(), 38);
        QVERIFY(g.startsWith('{') && g.endsWith('}'));
        QCOMPARE(g, g.toUpper());
    }

    // Both bounds are inclusive, so three keys are sorted with 0 and 2. The companion is moved
    // along with the keys: b, a, c with 1, 2, 3 becomes a, b, c with 2, 1, 3.
    void sortingStrings() {
        Workspace ws(notLoaded());
        QStringList keys{"b", "a", "c"};
        std::vector<int16_t> companion{1, 2, 3};
        ws.main().QuickSortStringsAsc(keys, companion, 0, 2, true);
        QCOMPARE(keys, (QStringList{"a", "b", "c"}));
        QCOMPARE(companion, (std::vector<int16_t>{2, 1, 3}));
        keys = {"b", "a", "c"};
        companion = {1, 2, 3};
        ws.main().QuickSortStringsDesc(keys, companion, 0, 2);
        QCOMPARE(keys, (QStringList{"c", "b", "a"}));
        QCOMPARE(companion, (std::vector<int16_t>{3, 1, 2}));
        keys = {"b", "a"};
        companion = {1, 2};
        // With false as the last argument only the keys are sorted and the companion stays as it
        // was, so its entries no longer belong to the keys beside them.
        ws.main().QuickSortStringsAsc(keys, companion, 0, 1, false);
        QCOMPARE(keys, (QStringList{"a", "b"}));
        QCOMPARE(companion, (std::vector<int16_t>{1, 2}));
    }

    // Pivots are rounded to whole numbers, so fractions that lie close together may stay out of
    // order, as the first case shows. Whole numbers sort fully.
    void sortingNumbers() {
        Workspace ws(notLoaded());
        // The pivot 10.6 rounds to 11; both keys lie below it, so nothing moves.
        std::vector<float> f{10.6f, 10.4f};
        std::vector<int16_t> companion{1, 2};
        ws.main().QuickSortByNumber(f, companion, 0, 1);
        QCOMPARE(f, (std::vector<float>{10.6f, 10.4f}));
        std::vector<int16_t> n{5, -3, 9, 0, 5, 2, 7, 1};
        // The companion starts as the index of each key, so after the sort c[i] tells where n[i]
        // came from. The check looks the key up through that index instead of expecting a fixed
        // order, because the two fives may end up either way round.
        std::vector<int16_t> c{0, 1, 2, 3, 4, 5, 6, 7};
        ws.main().QuickSortByNumber(n, c, 0, 7);
        QCOMPARE(n, (std::vector<int16_t>{-3, 0, 1, 2, 5, 5, 7, 9}));
        for (size_t i = 0; i < n.size(); ++i) // the companion followed each key
            QCOMPARE((std::vector<int16_t>{5, -3, 9, 0, 5, 2, 7, 1})[static_cast<size_t>(c[i])],
                     n[i]);
        // A range of one element, with both bounds equal, must end at once and change nothing.
        std::vector<int16_t> one{4};
        std::vector<int16_t> oc{9};
        ws.main().QuickSortByNumber(one, oc, 0, 0);
        QCOMPARE(one.front(), int16_t(4));
    }

    void clipboardFileLists() {
        const QStringList paths{"/tmp/a.txt", "/srv/b"};
        QVERIFY(CopyPasteFiles::CopyFilesToClipboard(paths));
        // Filled beforehand to show that a successful paste replaces the list and does not add to
        // it. Further down, a clipboard with only text returns 0 and must leave the list alone.
        QStringList got{"untouched"};
        QCOMPARE(CopyPasteFiles::PasteFilesFromClipboard(got), 2);
        QCOMPARE(got, paths);
        QGuiApplication::clipboard()->setText("only text");
        got = {"untouched"};
        QCOMPARE(CopyPasteFiles::PasteFilesFromClipboard(got), 0);
        QCOMPARE(got, QStringList{"untouched"});
    }

    void deleteMovesToTheTrashAndReportsFailures() {
        Workspace ws;
        const QString file = ws.tempPath() + "/data/doomed.txt";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QCOMPARE(ws.main().DeleteFileFromDisk(file), 0);
        QVERIFY(!QFile::exists(file));
        bool trashed = false;
        // Trash/files is where the desktop trash keeps the files themselves. Finding the name
        // there proves that the file was moved and not simply erased.
        QDirIterator it(ws.tempPath() + "/data/Trash/files");
        while (it.hasNext())
            trashed |= it.next().endsWith("doomed.txt");
        QVERIFY(trashed);
        QVERIFY(askedBoxes().isEmpty());

        // A failure is told twice: by the result, which is 0 only on success, and by one box that
        // shows the same number. The earlier check that no box had been asked makes sure this one
        // comes from the missing file.
        const int32_t result = ws.main().DeleteFileFromDisk(ws.tempPath() + "/data/missing.txt");
        QVERIFY(result != 0);
        QCOMPARE(askedBoxes().size(), 1);
        QCOMPARE(askedBoxes().last().text, QString("Delete Failed: %1").arg(result));
        QCOMPARE(askedBoxes().last().style, 16);
        QCOMPARE(askedBoxes().last().title, QString("Error"));
    }

    void downloadsIntoAFile() {
        Workspace ws;
        HttpServer server;
        // The length is passed because the bytes hold nulls, at which a plain C string would stop:
        // 4 bytes and the 4 letters of "icon" make 8.
        server.route("/favicon.ico", {200, QByteArray("\x00\x00\x01\x00icon", 8), "image/x-icon"});
        const QString target = ws.tempPath() + "/icon.ico";
        QVERIFY(MainModule::DownloadFile(server.url("/favicon.ico"), target));
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("\x00\x00\x01\x00icon", 8));
        QCOMPARE(server.requests.last().method, QByteArray("GET"));

        // Two ways to fail: the server runs but has no such route, and then nothing answers at the
        // address at all. Both must return false, and an error page must not end up in the target
        // file.
        const QString missing = ws.tempPath() + "/missing.ico";
        QVERIFY(!MainModule::DownloadFile(server.url("/nothing.ico"), missing));
        QVERIFY(!QFile::exists(missing)); // nothing is stored when the download fails
        QVERIFY(!MainModule::DownloadFile("http://127.0.0.1:1/x", missing));
    }

    void twipsKeepValuesThatAreNotWholePixels() {
        QWidget parent;
        QWidget child(&parent);
        // At 15 twips a pixel, 10 becomes pixel 1 and 2710 becomes 181, which would read back as
        // 15 and 2715. The exact values are therefore remembered beside the pixel geometry.
        Twips::setGeometry(&child, 10, 300, 3000, 2710);
        QCOMPARE(Twips::geometry(&child), QRectF(10, 300, 3000, 2710));
        QCOMPARE(child.geometry(), QRect(1, 20, 200, 181));
        child.move(5, 20); // moved by pixels: the left reads in pixels, the rest stays
        // Pixel 5 no longer agrees with the remembered 10 twips, so the left is worked out anew as
        // 5 * 15 = 75. The top is still at pixel 20 and keeps its remembered 300: each value is
        // judged by itself.
        QCOMPARE(Twips::left(&child), 75.0);
        QCOMPARE(Twips::top(&child), 300.0);
        // The lowest byte is red, so 0x00292907 has red 7; the way back must give the same number.
        QCOMPARE(toQColor(0x00292907), QColor(7, 41, 41));
        QCOMPARE(fromQColor(QColor(7, 41, 41)), 0x00292907);
    }

    void doubleClickPauseIsNotExtended() {
        Workspace ws;
        frmMain &m = ws.main();
        m.SetDblClickDelay();
        QVERIFY(state().DblClickDelay);
        QThread::msleep(100); // time passes, but no event runs: the timer cannot fire meanwhile
        m.SetDblClickDelay(); // a second double-click does not restart the 500 ms
        // After 100 ms about 400 of the 500 are left, whereas a restart would show nearly 500. The
        // limit of 450 lies between the two and leaves room for an inexact clock.
        QVERIFY(m.TimerDblClickLabelDelay.remainingTime() <= 450);
        // The wait runs the event loop, so the timer can fire at last and clear the flag. It must
        // then be inactive, as a repeating timer would cut later pauses short.
        QTRY_VERIFY_WITH_TIMEOUT(!state().DblClickDelay, 2000);
        QVERIFY(!m.TimerDblClickLabelDelay.isActive());
    }
};

TAVENDREL_TEST_MAIN(TestHelpers)
#include "test_helpers.moc"

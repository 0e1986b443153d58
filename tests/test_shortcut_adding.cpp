// Shortcuts added through the "New" menus and their dialogs, answered through the test seams;
// folders turned into groups of shortcuts; the web address dialog and the site icon that
// arrives after the shortcut.
#include "support/Containers.h"
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/CopyPasteFiles.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "persistence/KeptItems.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"
#include "shortcuts/frmInternetShortcut.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <limits>

using namespace testcontainers;

namespace {

// Takes the slot with the highest number, which is the newest shortcut as long as no freed slot
// has been filled again. After a deletion it can be wrong: in aFreedSlotIsTakenAgain the new
// shortcut lands in slot 0 while the count stays 2, so this would return slot 1. That test reads
// NewestShortcut instead.
ShortcutEntry *newest() {
    return ShortcutParents::liveEntry(state().ShortcutCount - 1);
}

// A folder holding `count` files named e00, e01, ... and one without a dot in its name.
QString folderWith(Workspace &ws, const QString &name, int count) {
    // The dotless file is part of `count`: a count of 3 gives e00.txt, e01.txt and NoDot, and a
    // count of 1 gives NoDot alone. The numbers are padded to two digits so that order by name is
    // also order by number.
    const QString folder = ws.tempPath() + '/' + name;
    QDir().mkpath(folder);
    for (int i = 0; i < count - 1; ++i)
        testfiles::writeFile(folder + QStringLiteral("/e%1.txt").arg(i, 2, 10, QChar('0')), "x");
    testfiles::writeFile(folder + QStringLiteral("/NoDot"), "x");
    return folder;
}

// The live shortcuts whose labels stand in `parent`.
QList<ShortcutEntry *> shortcutsIn(const QWidget *parent) {
    // Goes through the slots in order, so the result follows slot numbers and not places on the
    // screen. While nothing has been deleted that is the order of making, and the tests count on
    // it when they take the first entry as the head of a folder's group. A free slot has Index -1
    // and must be skipped before its label is asked for.
    QList<ShortcutEntry *> out;
    for (ShortcutEntry &e : state().ShortcutSlots)
        if (e.Index != -1 && e.Obj && MainForm().lblShortcut(e.Index)->parentWidget() == parent)
            out.append(&e);
    return out;
}

// Adds the addresses in the web address dialog the next time it opens, with "Keep Open" set
// while more follow.
void addAddresses(const QStringList &addresses, bool favicon = false) {
    // Has to be called before the menu action is triggered, as the dialog runs inside that call.
    // The lambda copies the list because it runs after this function has returned.
    onNextModal([addresses, favicon](QWidget *w) {
        auto *d = qobject_cast<frmInternetShortcut *>(w);
        QVERIFY(d);
        d->chkFavIcon->setChecked(favicon);
        // Set once, before the loop, so with several addresses the box is still set at the last
        // one and OK leaves the dialog open. The Cancel after the loop is what ends it: three
        // addresses mean three clicks on OK and one on Cancel.
        d->chkKeepOpen->setChecked(addresses.size() > 1);
        for (const QString &a : addresses) {
            d->txtAddress->setText(a);
            d->OKButton->click();
        }
        d->CancelButton->click();
    });
}

} // namespace

// Commands are triggered as a user would, and what they would ask is prepared beforehand: file and
// folder answers are queued in state().seams, message boxes through answerNextBoxes, and dialogs
// of the program are worked by a lambda given to onNextModal. The results are then read from the
// slots and the labels, which must agree. A slot ending in _data supplies the rows for the slot of
// the same name, which runs once per row.
class TestShortcutAdding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFileFromTheOpenDialog() {
        Workspace ws;
        frmMain &m = ws.main();
        QString first = ws.tempPath() + "/first.txt";
        QString second = ws.tempPath() + "/second.txt";
        m.AddFile(first, m.picBack, 1000, 1000);
        m.AddFile(second, m.picBack, 1000, 2000);
        // Two shortcuts are selected beforehand to show that the new one joins the selection and
        // does not replace it: 2 + 1 = 3 below.
        m.SetSelection(m.lblShortcut(0), true);
        m.SetSelection(m.lblShortcut(1), true);
        const QString chosen = testfiles::writeFile(ws.tempPath() + "/docs/chosen.txt", "x");
        state().seams.openFileAnswers.append(chosen);
        state().InsertX = 3000;
        state().InsertY = 4000;
        // Comes after the setup, so that the check at the end speaks of the command and not of the
        // shortcuts added above.
        forgetSnapshot(ws);
        m.mnuAddFileLink->trigger();
        ShortcutEntry *made = newest();
        QVERIFY(made);
        QCOMPARE(made->Obj->Path, chosen);
        QCOMPARE(m.lblShortcut(made->Index)->parentWidget(), m.picBack);
        QCOMPARE(Twips::left(m.lblShortcut(made->Index)), 3000.0);
        QCOMPARE(state().SelectedShortcuts.size(), 3);
        QCOMPARE(state().LastFolder, ws.tempPath() + "/docs/");
        QCOMPARE(state().seams.dialogTitles.last(), QString("Add File Shortcut"));
        QVERIFY(snapshotWritten(ws));
    }

    void aCancelledOpenDialogAddsNothing() {
        Workspace ws;
        frmMain &m = ws.main();
        // A null string is what QFileDialog gives back when the user cancels, so it stands for a
        // cancelled dialog here.
        state().seams.openFileAnswers.append(QString());
        forgetSnapshot(ws);
        m.mnuAddFileLink->trigger();
        QCOMPARE(state().ShortcutCount, int16_t(0));
        QVERIFY(!snapshotWritten(ws));
    }

    void theContainerMenuAddsIntoTheCurrentContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        // The container's object is found through the number in the widget's tag, not through n
        // itself. The tag it shows is set before the command, because the new shortcut takes it
        // over when it is added.
        ContainerObj(static_cast<int16_t>(tagOf(m.Container(n)).toInt()))->ShowingTag = "home";
        // No menu is opened by hand here, so the container that the menu's command acts on has to
        // be named first.
        state().CurrentContainer = n;
        state().seams.openFileAnswers.append(testfiles::writeFile(ws.tempPath() + "/in.txt", "x"));
        m.mnuConFileShortcut->trigger();
        ShortcutEntry *made = newest();
        QVERIFY(made);
        QCOMPARE(m.lblShortcut(made->Index)->parentWidget(), m.ContainerFrame(n));
        QCOMPARE(made->Obj->Tags, QString("home"));
    }

    void aFolderFromTheWorkspaceMenu_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("notAll");
        // The answers are the button values for No (7) and Yes (6). `added` counts the folder's
        // entries that get a shortcut, at most 10, without the shortcut for the folder itself.
        QTest::newRow("No: a folder shortcut") << 7 << 3 << 0 << false;
        QTest::newRow("Yes, 11 entries") << 6 << 11 << 10 << true;
        QTest::newRow("Yes, 10 entries") << 6 << 10 << 10 << true;
        QTest::newRow("Yes, 3 entries") << 6 << 3 << 3 << false;
    }
    void aFolderFromTheWorkspaceMenu() {
        QFETCH(int, answer);
        QFETCH(int, entries);
        QFETCH(int, added);
        QFETCH(bool, notAll);
        Workspace ws;
        frmMain &m = ws.main();
        const QString folder = folderWith(ws, "Holiday Photos", entries);
        state().seams.folderAnswers.append(folder);
        answerNextBoxes({answer});
        const int16_t containers = state().ContainerCount;
        m.mnuAddFolderLink->trigger();
        QVERIFY(boxTexts().first().startsWith("Create a container with some of the items in "));
        if (answer == 7) {
            QCOMPARE(state().ContainerCount, containers);
            QCOMPARE(shortcutsIn(m.picBack).size(), 1);
            QCOMPARE(newest()->Obj->Path, folder);
            return;
        }
        QCOMPARE(state().ContainerCount, containers + 1);
        // The container just made is taken to be the last one, so its index is the new count less
        // one.
        const auto n = static_cast<int16_t>(state().ContainerCount - 1);
        const QList<ShortcutEntry *> made = shortcutsIn(m.ContainerFrame(n));
        // One more than the entries, because the group is headed by a shortcut to the folder
        // itself: 11 entries give 10 shortcuts and the head, 11 in all.
        QCOMPARE(made.size(), added + 1);
        ShortcutLabel *head = m.lblShortcut(made.first()->Index);
        QCOMPARE(head->text(), QString("Holiday Photos"));
        // Bold is checked on the label, which is what the user sees, and on the shortcut's object,
        // which has to hold the same setting.
        QVERIFY(head->font().bold());
        QVERIFY(made.first()->Obj->FontBold);
        // The entries keep the folder's case, and a name without a dot is listed too.
        QStringList paths;
        for (const ShortcutEntry *e : made.mid(1))
            paths.append(e->Obj->Path);
        for (const QString &p : paths)
            QVERIFY2(p.startsWith(folder + '/'), qPrintable(p));
        // NoDot can be asked for only when nothing was cut off. In an order that ignores case it
        // comes after e00 to e09, so in the row with 11 entries it is the eleventh and falls past
        // the limit.
        if (added == entries)
            QVERIFY(paths.contains(folder + "/NoDot"));
        QCOMPARE(boxTexts().join('|').contains("Not all items were added."), notAll);
        // Stacked below the folder's shortcut, which stays where it was made.
        for (const ShortcutEntry *e : made.mid(1))
            QVERIFY(Twips::top(m.lblShortcut(e->Index)) > Twips::top(head) ||
                    Twips::left(m.lblShortcut(e->Index)) > Twips::left(head));
    }

    void theFolderGroupStartsByTheFontSize_data() {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("10 points") << 10 << 600.0 << 400.0;
        QTest::newRow("12 points") << 12 << 800.0 << 500.0;
    }
    void theFolderGroupStartsByTheFontSize() {
        QFETCH(int, fontSize);
        QFETCH(double, left);
        QFETCH(double, top);
        Workspace ws;
        frmMain &m = ws.main();
        // Set before the container and the group are made, since the place of the group's first
        // shortcut is worked out from this size.
        state().WorkspaceFontSize = static_cast<int16_t>(fontSize);
        const int16_t n = make(m, 1000, 1000, 6000, 6000);
        QString folder = folderWith(ws, "group", 2);
        m.AddFolderItems(10, n, folder);
        const ShortcutLabel *head = m.lblShortcut(shortcutsIn(m.ContainerFrame(n))[0]->Index);
        // Widgets stand on whole pixels, so a place given in twips can come back slightly changed.
        // Up to one pixel of difference is accepted.
        QVERIFY(std::abs(Twips::left(head) - left) <= Twips::PerPixel);
        QVERIFY(std::abs(Twips::top(head) - top) <= Twips::PerPixel);
    }

    // Hidden entries fall among the others, as a file manager lists them, ignoring case and
    // a leading dot; the limit takes the first of that order.
    void aFolderGroupListsEntriesAsAFileManager() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 6000, 9000);
        const QString folder = ws.tempPath() + "/project";
        // Twelve entries against a limit of 10. A slash at the end marks a name to be made as a
        // folder. In the expected order README and zeta.c come last, so those two are left out.
        for (const char *name :
             {".git/", ".gitignore", "Makefile", "README", "build/", ".cache/", "zeta.c", "alpha.c",
              "Beta.h", ".ALPHA", "main.cpp", "notes.txt"}) {
            const QString path = folder + '/' + QString::fromLatin1(name);
            if (path.endsWith('/'))
                QDir().mkpath(path);
            else
                testfiles::writeFile(path, "x");
        }
        m.AddFolderItems(10, n, folder);
        QStringList captions;
        for (const ShortcutEntry *e : shortcutsIn(m.ContainerFrame(n)))
            captions << e->Obj->Path.section('/', -1);
        // The group's head comes first, then ten entries. With the leading dot and the case
        // ignored, .ALPHA is compared as "alpha" and goes before alpha.c, .cache follows build,
        // and main.cpp goes before Makefile because "mai" sorts before "mak".
        QCOMPARE(captions,
                 QStringList({"project", ".ALPHA", "alpha.c", "Beta.h", "build", ".cache", ".git",
                              ".gitignore", "main.cpp", "Makefile", "notes.txt"}));
    }

    // Slots are numbered by 16-bit indexes: the one shortcut too many is refused, said once
    // for each command, and no shortcut already there is touched.
    void theSlotsRefuseTheOneTooMany() {
        Workspace ws;
        frmMain &m = ws.main();
        QString kept = "/tmp/kept.txt";
        m.AddFile(kept, m.picBack, 1000, 1000);
        const QString before = m.lblShortcut(0)->text();
        // Only the count is raised; the slots still hold the one real shortcut. The count is an
        // int16_t, so at 32,767 one more would not fit.
        state().ShortcutCount = std::numeric_limits<int16_t>::max(); // as if every slot is taken
        const size_t slots = state().ShortcutSlots.size();
        const QString full = "The workspace holds as many shortcuts as it can (32,767). Remove "
                             "some before adding more.";

        QString one = "/tmp/one.txt";
        m.AddFile(one, m.picBack, 1000, 1600);
        QCOMPARE(boxTexts(), QStringList({full}));
        m.mnuNewCommand_Click();
        // The refusal has to come before the dialog for the new command opens, or the user would
        // fill it in for nothing.
        QVERIFY(state().seams.modalsShown.isEmpty());
        CopyPasteFiles::CopyFilesToClipboard({"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt"});
        m.mnuPaste_Click();
        // One box each for the added file, the new command and the paste. The paste holds three
        // files and still adds a single box, so the total is three and not five.
        QCOMPARE(boxTexts(), QStringList({full, full, full}));

        QCOMPARE(state().ShortcutCount, std::numeric_limits<int16_t>::max());
        QCOMPARE(state().ShortcutSlots.size(), slots);
        QCOMPARE(m.lblShortcut(0)->text(), before);
        QCOMPARE(state().ShortcutSlots[0].Obj->Path, QString("/tmp/kept.txt"));
    }

    // Records of the workspace files past the last slot: each is kept for the files, and the
    // load says once, at its end, how many were not loaded; no box stops it per record.
    void recordsPastTheLastSlotAreToldOnceAtLoad() {
        Workspace ws;
        frmMain &m = ws.main();
        QString kept = "/tmp/kept.txt";
        m.AddFile(kept, m.picBack, 1000, 1000);
        state().ShortcutCount = std::numeric_limits<int16_t>::max(); // as if every slot is taken
        // While this is set, a refused record is counted and no box is shown. It is cleared again
        // before the report is asked for.
        state().LoadingWorkspace = true;
        for (const char *path : {"/tmp/a.txt", "/tmp/b.txt", "/tmp/c.txt"}) {
            LinkRecord r;
            r.LinkType = " 2 ";
            r.LinkX = " 600 ";
            r.LinkY = 600;
            r.LinkPath = path;
            m.ReadLinkRecord(r, m.picBack);
        }
        QVERIFY(askedBoxes().isEmpty());
        // Records read for the workspace itself, not for a container, are kept under the key -1.
        // All three must be there, or saving could lose them from the files.
        QCOMPARE(keptItems()[-1].size(), size_t(3));
        state().LoadingWorkspace = false;
        m.ReportShortcutsNotLoaded();
        QCOMPARE(boxTexts(),
                 QStringList({"The workspace holds as many shortcuts as it can (32,767): 3 "
                              "shortcuts of its files were not loaded. They stay in the files; "
                              "remove other shortcuts and start Tavendrel again to see them."}));
        // The first report uses up the count, so the second call finds nothing to tell and the
        // number of boxes stays at 1.
        m.ReportShortcutsNotLoaded(); // said once
        QCOMPARE(boxTexts().size(), 1);
    }

    // A deleted shortcut's slot is taken by the next new one, and the command that made it
    // goes on with the new shortcut: here the open-file dialog's, which selects it.
    void aFreedSlotIsTakenAgain() {
        Workspace ws;
        frmMain &m = ws.main();
        QString first = "/tmp/first.txt", second = "/tmp/second.txt";
        m.AddFile(first, m.picBack, 1000, 1000);
        m.AddFile(second, m.picBack, 1000, 1600);
        m.DeleteShortcut(0);
        state().seams.openFileAnswers = {"/tmp/third.txt"};
        m.mnuAddFileLink_Click();
        // Deleting shortcut 0 left its slot free and the count at 2. The third file fills that
        // slot, so the count does not grow and the newest shortcut has a lower number than the
        // older second one.
        QCOMPARE(state().ShortcutCount, int16_t(2));
        QCOMPARE(state().NewestShortcut, int16_t(0));
        QCOMPARE(state().ShortcutSlots[0].Obj->Path, QString("/tmp/third.txt"));
        QCOMPARE(state().SelectedShortcuts, QList<int16_t>({0}));
        QCOMPARE(state().ShortcutSlots[1].Obj->Path, QString("/tmp/second.txt"));
    }

    // The file dialogs show what a Linux folder holds: every file under "All Files", names
    // without a dot too, and every picture the program reads, whatever the case of its name.
    void fileDialogFilters_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::newRow("file shortcut")
            << "file"
            << "All Files" << QStringList({"Makefile", "README", "tool.sh", ".hidden"})
            << QStringList();
        QTest::newRow("picture") << "picture"
                                 << "Picture Files"
                                 << QStringList({"a.png", "B.PNG", "c.bmp", "d.jpg", "E.JPG",
                                                 "f.gif", "g.jpeg"})
                                 << QStringList({"notes.txt", "Makefile"});
    }
    void fileDialogFilters() {
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        Workspace ws;
        frmMain &m = ws.main();
        // The toolkit's own dialog, shown for real, read and cancelled.
        QStringList filters;
        QTimer watch;
        // The dialog blocks the call that opens it, so it can only be read from a timer that fires
        // in the dialog's own event loop. The timer must be running before the dialog is opened,
        // or nothing would close it.
        QObject::connect(&watch, &QTimer::timeout, [&filters] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
                    filters = d->nameFilters();
                    d->reject();
                }
        });
        watch.start(50);
        // Turns the prepared answers off so that the real dialog appears. They are turned on again
        // right after the call, before any check can leave the function early.
        state().seams.active = false;
        if (dialog == "file")
            m.AddFileShortcutDialog(m.picBack);
        else
            m.AskPictureFile();
        state().seams.active = true;
        QCOMPARE(filters.size(), 1);
        const QString filter = filters[0];
        // The patterns are cut out below by the first opening bracket and the last character,
        // which works only if the caption has no bracket of its own. A filter such as "Picture
        // Files (*.png *.jpg)" gives "*.png" and "*.jpg".
        QVERIFY2(filter.startsWith(caption + " (") && filter.endsWith(')') &&
                     filter.count('(') == 1,
                 qPrintable(filter));
        const QStringList patterns =
            filter.section('(', 1).chopped(1).split(' ', Qt::SkipEmptyParts);
        const auto matches = [&patterns](const QString &name) {
            for (const QString &pattern : patterns)
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                        .match(name)
                        .hasMatch())
                    return true;
            return false;
        };
        for (const QString &name : shown)
            QVERIFY2(matches(name), qPrintable(name + " in " + filter));
        for (const QString &name : hidden)
            QVERIFY2(!matches(name), qPrintable(name + " in " + filter));
    }

    void theContainerMenuNeverOffersAContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        state().CurrentContainer = n;
        state().seams.folderAnswers.append(folderWith(ws, "sub", 2));
        m.mnuConDirectoryShortcut->trigger();
        // The same kind of folder makes the workspace's menu ask about a container. Here no box
        // may appear, and the folder becomes one plain shortcut.
        QVERIFY(askedBoxes().isEmpty());
        QCOMPARE(shortcutsIn(m.ContainerFrame(n)).size(), 1);
    }

    void aCancelledCommandIsRemoved_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("kept") << false;
    }
    void aCancelledCommandIsRemoved() {
        QFETCH(bool, cancel);
        Workspace ws;
        frmMain &m = ws.main();
        QString seenLabel;
        onNextModal([&seenLabel, cancel](QWidget *w) {
            auto *d = qobject_cast<frmEditLink *>(w);
            QVERIFY(d);
            // Read before the click, which closes the dialog. If the dialog never opened, the text
            // would stay empty and the comparison after the trigger would fail.
            seenLabel = d->txtLabel->text();
            if (!cancel)
                d->txtParam->setPlainText("echo kept");
            (cancel ? d->cmdEditCancel : d->cmdEditOK)->click();
        });
        m.mnuNewCommand->trigger();
        QCOMPARE(seenLabel, QString("Command"));
        QCOMPARE(shortcutsIn(m.picBack).size(), cancel ? 0 : 1);
    }

    void proposedCaptions_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("caption");
        QTest::newRow("plain") << "http://www.site.com"
                               << "site";
        QTest::newRow("with a path") << "http://www.site.com/a"
                                     << "site.com/a";
        QTest::newRow("another scheme") << "https://www.site.com"
                                        << "https://www.site";
        QTest::newRow("upper case stays") << "HTTP://WWW.site.com"
                                          << "HTTP://WWW.site";
        QTest::newRow("no scheme") << "www.site.com"
                                   << "site";
    }
    void proposedCaptions() {
        QFETCH(QString, address);
        QFETCH(QString, caption);
        frmInternetShortcut d(nullptr);
        // A label typed earlier does not survive: changing the address puts the proposed caption
        // over it.
        d.txtLabel->setText("typed first");
        d.txtAddress->setText(address);
        QCOMPARE(d.txtLabel->text(), caption);
    }

    void keepOpenCascades() {
        Workspace ws;
        frmMain &m = ws.main();
        state().InsertX = 1000;
        state().InsertY = 1000;
        addAddresses({"http://a.example/", "http://b.example/", "http://c.example/"});
        m.mnuAddLink->trigger();
        QList<ShortcutEntry *> made = shortcutsIn(m.picBack);
        QCOMPARE(made.size(), 3);
        // Each further shortcut stands 300 twips to the right and below the last: 1000, 1300,
        // 1600. This needs the offset to start at zero; no test before this one presses OK in the
        // address dialog.
        for (int k = 0; k < 3; ++k) {
            const ShortcutLabel *l = m.lblShortcut(made[k]->Index);
            QVERIFY(std::abs(Twips::left(l) - (1000 + 300 * k)) <= Twips::PerPixel);
            QVERIFY(std::abs(Twips::top(l) - (1000 + 300 * k)) <= Twips::PerPixel);
            QVERIFY(made[k]->Obj->Icon.isEmpty());
        }
        // The offset lasts as long as the program: the next opening goes on from it.
        addAddresses({"http://d.example/"});
        m.mnuAddLink->trigger();
        const ShortcutLabel *fourth = m.lblShortcut(newest()->Index);
        // Three shortcuts were added before this one, so it stands at 1000 + 3 × 300 = 1900,
        // although the dialog was closed in between.
        QVERIFY(std::abs(Twips::left(fourth) - 1900) <= Twips::PerPixel);
    }

    void aCascadedPlaceStaysInsideItsContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 3000, 3000);
        ContainerObj(static_cast<int16_t>(tagOf(m.Container(n)).toInt()))->ShowingTag = "t";
        state().CurrentContainer = n;
        state().InsertX = 2000;
        state().InsertY = 2000;
        // Enough addresses to run out of the container: even from a zero offset the fifth would
        // stand at 2000 + 4 × 300 = 3200, in a container 3000 wide.
        addAddresses({"http://a.example/", "http://b.example/", "http://c.example/",
                      "http://d.example/", "http://e.example/"});
        m.mnuConWebURL->trigger();
        const QList<ShortcutEntry *> made = shortcutsIn(m.ContainerFrame(n));
        QCOMPARE(made.size(), 5);
        for (const ShortcutEntry *e : made) {
            const ShortcutLabel *l = m.lblShortcut(e->Index);
            // Kept inside the body: the cascade alone would take the last ones out of it.
            QVERIFY(Twips::left(l) <= Twips::width(m.ContainerFrame(n)) - 700);
            QVERIFY(Twips::top(l) <= Twips::height(m.ContainerFrame(n)) - 200);
            // Only the newest takes the container's tag.
            QCOMPARE(e->Obj->Tags, e == made.last() ? QString("t") : QString());
        }
    }

    void aSiteThatIsSlowToAnswerDoesNotDelayTheShortcut() {
        Workspace ws;
        frmMain &m = ws.main();
        QTcpServer site;
        // No port is given, so the system picks a free one, and the address can be put together
        // only after this call.
        QVERIFY(site.listen(QHostAddress::LocalHost));
        const QString address = QStringLiteral("http://127.0.0.1:%1/page").arg(site.serverPort());
        // Checked after the trigger, because a failed check inside the lambda would leave only the
        // lambda. It stays false if the dialog does not open at all.
        bool madeAtOnce = false;
        onNextModal([&](QWidget *w) {
            auto *d = qobject_cast<frmInternetShortcut *>(w);
            QVERIFY(d);
            QVERIFY(d->chkFavIcon->isChecked());
            d->txtAddress->setText(address);
            d->OKButton->click();
            // The site has not answered: nothing has run the event loop since the click.
            madeAtOnce = newest() && newest()->Obj->Path == address;
        });
        m.mnuAddLink->trigger();
        QVERIFY(madeAtOnce);
        ShortcutEntry *made = newest();
        QVERIFY(made->Obj->Icon.isEmpty());
        // The site answers only now; its icon arrives afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(site.hasPendingConnections(), 30000);
        QTcpSocket *peer = site.nextPendingConnection();
        QByteArray request;
        // The request may arrive in pieces, so each try adds what has come so far until the blank
        // line that ends the headers. The waiting also runs the event loop, which the program
        // needs to send it, as both ends live in this process.
        QTRY_VERIFY_WITH_TIMEOUT((request += peer->readAll()).contains("\r\n\r\n"), 30000);
        // The icon is asked for at the root of the site, not beside the address's own path, /page.
        QVERIFY(request.startsWith("GET /favicon.ico "));
        // Only a picture is kept as the site's icon.
        QByteArray icon;
        QBuffer buffer(&icon);
        buffer.open(QIODevice::WriteOnly);
        QImage(16, 16, QImage::Format_ARGB32).save(&buffer, "PNG");
        // The length is taken from the real bytes, so that the whole picture is read. The bytes
        // are PNG although the header says x-icon, so the picture has to be recognised by its
        // content.
        peer->write("HTTP/1.0 200 OK\r\nContent-Type: image/x-icon\r\nContent-Length: " +
                    QByteArray::number(icon.size()) + "\r\n\r\n" + icon);
        peer->flush();
        // Closes the connection only after the data still waiting has been written.
        peer->disconnectFromHost();
        QTRY_VERIFY_WITH_TIMEOUT(!made->Obj->Icon.isEmpty(), 30000);
        // Icon holds the path of a saved file, and that file must have the very bytes the site
        // sent, not a converted picture.
        QCOMPARE(testfiles::readFile(made->Obj->Icon), icon);
    }
};

TAVENDREL_TEST_MAIN(TestShortcutAdding)
#include "test_shortcut_adding.moc"

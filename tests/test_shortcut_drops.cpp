// Files and text dropped from other programs: real drag events sent to the workspace and to
// container bodies, real folders for the folder containers, and the reading of the drop data.
#include "support/Containers.h"
#include "support/Drops.h"
#include "support/Files.h"
#include "support/SearchPath.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "notes/frmReminder.h"
#include "platform/folders.h"
#include "platform/linux/LinuxShell.h"
#include "shortcuts/DriveRelative.h"
#include "shortcuts/DroppedData.h"
#include "shortcuts/ShortcutParents.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

using namespace testcontainers;
using namespace drops;

namespace {

// The data of a program that quits as its drag ends: it still names its formats, and once the
// program is gone, reading one of them gives nothing.
class VanishingData : public QMimeData {
public:
    // Holds a single format and its bytes. The bytes are kept here and not handed to
    // QMimeData::setData, so that reading can be cut off later.
    explicit VanishingData(const QString &format, QByteArray bytes)
        : offered(format), content(std::move(bytes)) {}
    // Set by the test while the drop is under way. From then on formats() and hasFormat() answer
    // as before, and only the reading fails.
    bool gone = false;
    QStringList formats() const override { return {offered}; }
    bool hasFormat(const QString &format) const override { return format == offered; }

protected:
    // The data(), text() and urls() readers of QMimeData come through here. An invalid QVariant
    // makes them return something empty, just as for a format that was not offered.
    QVariant retrieveData(const QString &format, QMetaType) const override {
        return gone || format != offered ? QVariant() : QVariant(content);
    }

private:
    QString offered;
    QByteArray content;
};

// A script that writes its own name, its working folder and each argument, one a line, into
// `out`: which program ran, where and with what.
QString startRecorder(const QString &path, const QString &out) {
    return testfiles::writeScript(path,
                                  "printf '%s\\n' \"${0##*/}\" \"$PWD\" \"$@\" > '" + out + "'");
}

// The caller owns the result; the tests put it into a unique_ptr.
QMimeData *text(const QString &t) {
    auto *data = new QMimeData;
    data->setText(t);
    return data;
}

// Real files named `names` in a new folder `folder` of the test's temporary folder.
QStringList makeFiles(Workspace &ws, const QString &folder, const QStringList &names) {
    // The paths come back in the order of `names`. Each file contains its own name, so a test can
    // recognise a copy by its content.
    QStringList out;
    for (const QString &n : names)
        out.append(testfiles::writeFile(ws.tempPath() + '/' + folder + '/' + n, n.toUtf8()));
    return out;
}

// Goes from the container's control to its object by the number in the control's tag.
clsContainer *objOf(frmMain &m, int16_t n) {
    return ContainerObj(static_cast<int16_t>(tagOf(m.Container(n)).toInt()));
}

// The live shortcuts whose labels stand in `parent`, from the top down.
QList<ShortcutEntry *> shortcutsIn(const QWidget *parent) {
    // The pointers returned lead into state().ShortcutSlots and hold only as long as the slots are
    // left alone, so the list has to be fetched again after another drop.
    QList<ShortcutEntry *> out;
    for (ShortcutEntry &e : state().ShortcutSlots) {
        const QWidget *label = MainForm().lblShortcut(e.Index);
        // Passes over free slots (index -1), slots without an object and shortcuts without a
        // label. Only direct children count: asked for the workspace, it leaves out the labels
        // inside containers.
        if (e.Index != -1 && e.Obj && label && label->parentWidget() == parent)
            out.append(&e);
    }
    // Ordered by height on the screen and not by slot, so the tests see the stacking as the user
    // does. Labels at the same height come in no fixed order.
    std::sort(out.begin(), out.end(), [](ShortcutEntry *a, ShortcutEntry *b) {
        return Twips::top(MainForm().lblShortcut(a->Index)) <
               Twips::top(MainForm().lblShortcut(b->Index));
    });
    return out;
}

// The texts of the labels from the top down, so one comparison covers both which shortcuts were
// made and how they are stacked.
QStringList captionsIn(const QWidget *parent) {
    QStringList out;
    for (const ShortcutEntry *e : shortcutsIn(parent))
        out.append(MainForm().lblShortcut(e->Index)->text());
    return out;
}

const QString DuplicatesText = QStringLiteral("Duplicate items were not added");
const QPoint BodyPoint(30, 30);     // pixels in a body: free of the note and the controls
const QPoint SurfacePoint(40, 400); // pixels on the bare workspace, away from the containers

// Where a file of this name lies in the user's home trash under the freedesktop.org layout. That
// holds while the name is still free there, as a second file of the same name would be stored
// under another one; the tests with link files therefore remove theirs afterwards.
QString trashed(const QString &name) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Trash/files/") + name;
}

} // namespace

// Apart from the first two tests, which read drop data directly, the tests build a Workspace, send
// a drop through drop() and then look at the labels, the message boxes and the disk. The result of
// drop() tells whether the target let the drag enter, whether it accepted the drop and which
// action it answered.
class TestShortcutDrops : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dropDataIsRead_data() {
        QTest::addColumn<QByteArray>("uriList");
        // Kept beside the bytes because a format that is absent and one that is present but empty
        // are different input.
        QTest::addColumn<bool>("hasUriList");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("hasPlain");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("textOffered");
        QTest::addColumn<QString>("text");
        // The escaped %20 turns into a space, and CR LF ends a line.
        QTest::newRow("local files")
            << QByteArray("file:///tmp/a%20b.txt\r\nfile:///tmp/c\r\n") << true << QByteArray()
            << false << QStringList{"/tmp/a b.txt", "/tmp/c"} << false << "";
        // Lines starting with # and empty lines are passed over, and "localhost" counts as this
        // machine.
        QTest::newRow("comments and localhost")
            << QByteArray("# a comment\nfile://localhost/tmp/x\n\n") << true << QByteArray()
            << false << QStringList{"/tmp/x"} << false << "";
        // A file address naming another host gives neither a file nor a text.
        QTest::newRow("another machine's file")
            << QByteArray("file://elsewhere/tmp/x\n") << true << QByteArray() << false
            << QStringList() << false << "";
        QTest::newRow("web addresses give the first as text")
            << QByteArray("http://a.example/1\nhttps://b.example/2\n") << true << QByteArray()
            << false << QStringList() << true << "http://a.example/1";
        // The length is passed because the constructor would otherwise stop at the NUL itself, and
        // the cutting would never be tested.
        QTest::newRow("plain text cut at a NUL")
            << QByteArray() << false << QByteArray("abc\0def", 7) << true << QStringList() << true
            << "abc";
        // With both formats present, both are kept; the drop decides later which one to use.
        QTest::newRow("files and text")
            << QByteArray("file:///tmp/f\n") << true << QByteArray("words") << true
            << QStringList{"/tmp/f"} << true << "words";
        // HasText() must be true here although Text is empty, so it cannot be judged from the
        // text's length.
        QTest::newRow("an empty text is still text")
            << QByteArray() << false << QByteArray("") << true << QStringList() << true << "";
        QTest::newRow("nothing") << QByteArray() << false << QByteArray() << false << QStringList()
                                 << false << "";
    }
    void dropDataIsRead() {
        QFETCH(QByteArray, uriList);
        QFETCH(bool, hasUriList);
        QFETCH(QByteArray, plain);
        QFETCH(bool, hasPlain);
        QFETCH(QStringList, files);
        QFETCH(bool, textOffered);
        QFETCH(QString, text);
        // A format whose flag is false is passed as nullopt, the way a drag that does not offer it
        // is read.
        const DroppedData d =
            DroppedData::fromBytes(hasUriList ? std::optional(uriList) : std::nullopt,
                                   hasPlain ? std::optional(plain) : std::nullopt);
        QCOMPARE(d.Files, files);
        QCOMPARE(d.HasText(), textOffered);
        QCOMPARE(d.Text, text);
    }

    // A drag offering nothing but text/html counts as having no text, even though the markup holds
    // readable words.
    void htmlIsNeverTheText() {
        QMimeData data;
        data.setHtml(QStringLiteral("<b>bold</b>"));
        QVERIFY(!DroppedData::read(&data).HasText());
    }

    void threeFilesOnABodyAreSortedAndStacked() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        const int16_t other = make(m, 6000, 1000);
        // Another container is made current first, so that the check after the drop shows the
        // target taking over.
        state().CurrentContainer = other;
        // Given out of order: the sorted captions below must come from the program and not from
        // the order in the drop.
        const QStringList paths = makeFiles(ws, "in", {"cherry.txt", "apple.txt", "banana.txt"});
        forgetSnapshot(ws);
        std::unique_ptr<QMimeData> data(files(paths));
        const Dropped d = drop(m.ContainerFrame(n), BodyPoint, *data);
        QVERIFY(d.accepted);
        QCOMPARE(d.answered, Qt::CopyAction);
        QCOMPARE(captionsIn(m.ContainerFrame(n)),
                 QStringList({"apple.txt", "banana.txt", "cherry.txt"}));
        QCOMPARE(state().SelectedShortcuts.size(), 3);
        QCOMPARE(state().CurrentContainer, n);
        QVERIFY(snapshotWritten(ws));
        // Stacked in one column below the first.
        const QList<ShortcutEntry *> made = shortcutsIn(m.ContainerFrame(n));
        // The second label serves as the reference for the column. The first was placed by the
        // drop and may stand up to a grid step of 100 twips off; the third must share the second's
        // left edge exactly.
        const double left = Twips::left(m.lblShortcut(made[1]->Index));
        QVERIFY(std::abs(Twips::left(m.lblShortcut(made[0]->Index)) - left) < 100); // the grid
        QCOMPARE(Twips::left(m.lblShortcut(made[2]->Index)), left);
        for (const QString &p : paths)
            QVERIFY(QFile::exists(p)); // shortcuts only: the files stay
    }

    // Rows just below, at and just above the two limits. The message already comes when the limit
    // is reached: 250 files on a body make 250 shortcuts and show it, 251 still make 250. On the
    // workspace the same happens at 350.
    void limits_data() {
        QTest::addColumn<bool>("onWorkspace");
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("made");
        QTest::addColumn<bool>("message");
        QTest::newRow("249 on a body") << false << 249 << 249 << false;
        QTest::newRow("250 on a body") << false << 250 << 250 << true;
        QTest::newRow("251 on a body") << false << 251 << 250 << true;
        QTest::newRow("349 on the workspace") << true << 349 << 349 << false;
        QTest::newRow("350 on the workspace") << true << 350 << 350 << true;
        QTest::newRow("351 on the workspace") << true << 351 << 350 << true;
    }
    void limits() {
        QFETCH(bool, onWorkspace);
        QFETCH(int, dropped);
        QFETCH(int, made);
        QFETCH(bool, message);
        Workspace ws;
        frmMain &m = ws.main();
        QWidget *target = m.picBack;
        QPoint at = SurfacePoint;
        if (!onWorkspace) {
            const int16_t n = make(m, 1000, 1000, 6000, 6000);
            target = m.ContainerFrame(n);
            at = BodyPoint;
        }
        QStringList paths;
        // The paths run f000, f001 and so on, without the files being written. Different names
        // matter: a repeated one would be left out as a duplicate and upset the count.
        for (int i = 0; i < dropped; ++i)
            paths.append(ws.tempPath() + QStringLiteral("/many/f%1").arg(i, 3, 10, QChar('0')));
        std::unique_ptr<QMimeData> data(files(paths));
        QVERIFY(drop(target, at, *data).accepted);
        QCOMPARE(shortcutsIn(target).size(), made);
        const QString limitText =
            onWorkspace ? QStringLiteral("There's a limit of 350 shortcuts in the workspace. "
                                         "Please use containers instead.")
                        : QStringLiteral("There's a limit of 250 shortcuts per container (much "
                                         "less is recommended!)");
        // Looks for the exact text among the boxes shown, so another box during the drop would not
        // disturb the result.
        QCOMPARE(boxTexts().contains(limitText), message);
    }

    // The first drop must show no message about duplicates, which proves that the one after the
    // second drop was caused by the repetition. That second drop leaves the single shortcut as it
    // was.
    void theSameFileTwiceOnTheWorkspace() {
        Workspace ws;
        frmMain &m = ws.main();
        const QStringList paths = makeFiles(ws, "dup", {"one.txt"});
        std::unique_ptr<QMimeData> data(files(paths));
        drop(m.picBack, SurfacePoint, *data);
        QCOMPARE(captionsIn(m.picBack), QStringList({"one.txt"}));
        QVERIFY(!boxTexts().contains(DuplicatesText));
        drop(m.picBack, SurfacePoint, *data);
        QCOMPARE(captionsIn(m.picBack), QStringList({"one.txt"}));
        QVERIFY(boxTexts().contains(DuplicatesText));
    }

    void folderContainers_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("copy") << "copy";
        QTest::newRow("ctrl moves") << "move";
        QTest::newRow("name taken") << "taken";
        QTest::newRow("folder missing") << "missing";
        QTest::newRow("a folder into its own sub-folder") << "into itself";
    }
    // One flow for five cases. In the first two the file ends up in the folder and gets a
    // shortcut; in the other three nothing is made and the source stays where it was.
    void folderContainers() {
        QFETCH(QString, kind);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        const QString source = makeFiles(ws, "from", {"doc.txt"}).first();
        // Ends in a slash because names are appended to it as it is, here and in the path expected
        // of the shortcut.
        QString folder = ws.tempPath() + QStringLiteral("/target/");
        QString dropped = source;
        // Drops the folder "from" on a container that stands for from/inner/, so copying it would
        // mean copying a folder into a part of itself.
        if (kind == QLatin1String("into itself")) {
            dropped = ws.tempPath() + QStringLiteral("/from");
            folder = dropped + QStringLiteral("/inner/");
        }
        QVERIFY(QDir().mkpath(folder));
        if (kind == QLatin1String("taken"))
            testfiles::writeFile(folder + QStringLiteral("doc.txt"), "already there");
        // Changed after mkpath, so this path is never created. The container points at a folder
        // that is not there when the drop comes.
        if (kind == QLatin1String("missing"))
            folder = ws.tempPath() + QStringLiteral("/gone/");
        objOf(m, n)->CopyPath = folder;
        const Qt::KeyboardModifiers keys =
            kind == QLatin1String("move") ? Qt::ControlModifier : Qt::NoModifier;
        std::unique_ptr<QMimeData> data(files({dropped}));
        const Dropped d = drop(m.ContainerFrame(n), BodyPoint, *data, keys);
        QVERIFY(d.accepted);
        // Whatever the program did with the file, the source program must not remove it.
        QCOMPARE(d.answered, Qt::CopyAction);
        const QList<ShortcutEntry *> made = shortcutsIn(m.ContainerFrame(n));
        const QString name = QFileInfo(dropped).fileName();
        if (kind == QLatin1String("copy") || kind == QLatin1String("move")) {
            QCOMPARE(made.size(), 1);
            // The shortcut leads to the copy in the container's folder, not to the place the file
            // was dragged from.
            QCOMPARE(made[0]->Obj->Path, folder + name);
            QCOMPARE(testfiles::readFile(folder + name), QByteArray("doc.txt"));
            // Moving still makes a copy, and the source then goes to the trash: the file is gone
            // from its old folder yet can be brought back. A plain copy leaves the source and puts
            // nothing in the trash.
            QCOMPARE(QFile::exists(source), kind == QLatin1String("copy"));
            QCOMPARE(QFile::exists(trashed(name)), kind == QLatin1String("move"));
        } else {
            QVERIFY(made.isEmpty());
            QVERIFY(QFile::exists(source));
        }
        if (kind == QLatin1String("taken")) {
            // The file that held the name first keeps its content; nothing is written over it.
            QCOMPARE(testfiles::readFile(folder + name), QByteArray("already there"));
            QVERIFY(boxTexts().contains(DuplicatesText));
        }
        // The check is for from/inner/from, the first thing such a copy would have created.
        if (kind == QLatin1String("into itself"))
            QVERIFY(!QFileInfo::exists(folder + name));
    }

    void aLinkIsCopiedAsTheLinkItIs() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 4000, 4000);
        const QString target = makeFiles(ws, "from", {"real.txt"}).first();
        const QString link = ws.tempPath() + QStringLiteral("/from/link.txt");
        // The file comes first and the name of the new link second.
        QVERIFY(QFile::link(target, link));
        const QString folder = ws.tempPath() + QStringLiteral("/target/");
        QVERIFY(QDir().mkpath(folder));
        objOf(m, n)->CopyPath = folder;
        std::unique_ptr<QMimeData> data(files({link}));
        drop(m.ContainerFrame(n), BodyPoint, *data);
        const QFileInfo copy(folder + QStringLiteral("link.txt"));
        // The copy must be a symbolic link with the same target. A copy that followed the link
        // would leave an ordinary file with the target's content here.
        QVERIFY(copy.isSymLink());
        QCOMPARE(copy.symLinkTarget(), target);
        QCOMPARE(shortcutsIn(m.ContainerFrame(n)).size(), 1);
    }

    void feedAndReminderContainersRefuse_data() {
        QTest::addColumn<bool>("feed");
        QTest::newRow("feed") << true;
        QTest::newRow("reminder") << false;
    }
    // A container with a feed or a reminder takes no files, and both kinds must refuse in the same
    // way.
    void feedAndReminderContainersRefuse() {
        QFETCH(bool, feed);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        if (feed)
            objOf(m, n)->RSS = true;
        else
            objOf(m, n)->SetReminder(true, QStringLiteral("1/1/2030"),
                                     QStringLiteral("10:00:00 AM"), QString());
        std::unique_ptr<QMimeData> data(files(makeFiles(ws, "r", {"x.txt"})));
        const Dropped d = drop(m.ContainerFrame(n), BodyPoint, *data);
        // The refusal comes as the drag enters, so the pointer already shows it and no drop
        // follows.
        QVERIFY(!d.entered);
        QVERIFY(shortcutsIn(m.ContainerFrame(n)).isEmpty());
    }

    void textOnTheWorkspace_data() {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("webShortcut");
        QTest::newRow("an address") << "http://site.example/page" << true;
        // The address is recognised by its lower-case scheme; the same one in capitals is treated
        // as words.
        QTest::newRow("upper case is a note") << "HTTP://SITE.EXAMPLE/PAGE" << false;
        QTest::newRow("addresses on several lines are a note")
            << "http://a.example/\nhttp://b.example/" << false;
        QTest::newRow("plain words") << "remember the milk and the bread" << false;
    }
    // Dropped text takes one of two ways: a single web address becomes a shortcut, and other text
    // becomes a new container with the text in its note. In either case the count of the other
    // kind must not change.
    void textOnTheWorkspace() {
        QFETCH(QString, dropped);
        QFETCH(bool, webShortcut);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t containers = state().ContainerCount;
        std::unique_ptr<QMimeData> data(text(dropped));
        QVERIFY(drop(m.picBack, SurfacePoint, *data).accepted);
        const QList<ShortcutEntry *> made = shortcutsIn(m.picBack);
        if (webShortcut) {
            QCOMPARE(made.size(), 1);
            // Type 1 is the web address; programs and files have type 2, as the launcher rows
            // further down show.
            QCOMPARE(made[0]->Obj->ShortcutType, int16_t(1));
            QCOMPARE(made[0]->Obj->Path, dropped);
            QCOMPARE(m.lblShortcut(made[0]->Index)->text(), dropped);
            QCOMPARE(state().ContainerCount, containers);
        } else {
            QVERIFY(made.isEmpty());
            QCOMPARE(state().ContainerCount, containers + 1);
            // The new container is the last one counted, so its index is one less than the count.
            const auto note = static_cast<int16_t>(state().ContainerCount - 1);
            QCOMPARE(m.ContainerNote(note)->toPlainText(), dropped);
            // The title takes the first 15 characters: "remember the milk and the bread" gives
            // "remember the mi". The note keeps the whole text.
            QCOMPARE(m.ContainerLabel(note)->text(), dropped.left(15));
        }
    }

    void aDragOfWebAddressesMakesOneWebShortcut() {
        Workspace ws;
        frmMain &m = ws.main();
        QMimeData data;
        // setUrls offers the addresses as a URI list. No local file is among them, so the first
        // address stands in as the text and the second is dropped.
        data.setUrls({QUrl("http://first.example/"), QUrl("http://second.example/")});
        drop(m.picBack, SurfacePoint, data);
        const QList<ShortcutEntry *> made = shortcutsIn(m.picBack);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0]->Obj->Path, QString("http://first.example/"));
    }

    // When a drag offers both, the files win. The address in the text must not add a web shortcut
    // beside the file's.
    void filesAndTextDropAsFiles() {
        Workspace ws;
        frmMain &m = ws.main();
        std::unique_ptr<QMimeData> data(files(makeFiles(ws, "both", {"f.txt"})));
        data->setText(QStringLiteral("http://ignored.example/"));
        drop(m.picBack, SurfacePoint, *data);
        QCOMPARE(captionsIn(m.picBack), QStringList({"f.txt"}));
    }

    void textOnABodyGoesIntoTheNote() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        // The note ends in blank lines, one of them with spaces. They are trimmed before the new
        // text is added after one empty line, so "abc" and "more" give "abc\n\nmore".
        m.ContainerNote(n)->setPlainText(QStringLiteral("abc\r\n\r\n  \n"));
        std::unique_ptr<QMimeData> data(text(QStringLiteral("more")));
        drop(m.ContainerFrame(n), BodyPoint, *data);
        QCOMPARE(m.ContainerNote(n)->toPlainText(), QString("abc\n\nmore"));
        // The drop also brings up the note, which this test never opened itself.
        QVERIFY(Visible(m.ContainerNote(n)));
        QVERIFY(shortcutsIn(m.ContainerFrame(n)).isEmpty());
    }

    void shiftTextOnTheWorkspaceOpensAReminder() {
        Workspace ws;
        frmMain &m = ws.main();
        QString seen;
        // Registered before the drop, because the drop itself opens the window. `seen` stays empty
        // if some other window appears, and the comparison then fails.
        onNextModal([&seen](QWidget *w) {
            if (auto *r = qobject_cast<frmReminder *>(w))
                seen = r->txtReminder->toPlainText();
        });
        std::unique_ptr<QMimeData> data(text(QStringLiteral("call the dentist")));
        drop(m.picBack, SurfacePoint, *data, Qt::ShiftModifier);
        QCOMPARE(seen, QString("call the dentist"));
        QVERIFY(shortcutsIn(m.picBack).isEmpty());
    }

    void tagViewTakesNoDrop() {
        Workspace ws;
        frmMain &m = ws.main();
        // The tag view is on just for the drop; hiding it again lets the labels be checked in the
        // normal view.
        m.FrameLinkGroup->show();
        std::unique_ptr<QMimeData> data(files(makeFiles(ws, "tv", {"a.txt"})));
        drop(m.picBack, SurfacePoint, *data);
        m.FrameLinkGroup->hide();
        QVERIFY(shortcutsIn(m.picBack).isEmpty());
    }

    // A dropped desktop launcher becomes a shortcut to what it runs or opens, under its name;
    // field codes are no parameters.
    void dropsADesktopLauncher_data() {
        QTest::addColumn<QByteArray>("launcher");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("an application")
            << QByteArray("[Desktop Entry]\nType=Application\nName=Text Editor\nName[de]=Editor\n"
                          "Exec=\"/opt/my editor/edit\" --new-window \"a \\\\\"b\\\\\"\" %U\n"
                          "Icon=editor\n[Desktop Action new]\nName=New\nExec=other\n")
            << 2 << "Text Editor"
            << "/opt/my editor/edit" << QStringList({"--new-window", "a \"b\""});
        QTest::newRow("a link") << QByteArray("[Desktop Entry]\nType=Link\nName=Home Page\n"
                                              "URL=https://example.org/start\n")
                                << 1 << "Home Page"
                                << "https://example.org/start" << QStringList();
    }
    void dropsADesktopLauncher() {
        QFETCH(QByteArray, launcher);
        QFETCH(int, type);
        QFETCH(QString, caption);
        QFETCH(QString, path);
        QFETCH(QStringList, parameters);
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = testfiles::writeFile(ws.tempPath() + "/apps/thing.desktop", launcher);
        std::unique_ptr<QMimeData> data(files({file}));
        drop(m.picBack, SurfacePoint, *data);
        const QList<ShortcutEntry *> made = shortcutsIn(m.picBack);
        QCOMPARE(made.size(), 1);
        QCOMPARE(int(made[0]->Obj->ShortcutType), type);
        QCOMPARE(made[0]->Obj->FullCaption, caption);
        QCOMPARE(made[0]->Obj->Path, path);
        // Parameters is one command-line string. Splitting it again compares the arguments
        // themselves, so the way they are quoted may change without harm.
        QCOMPARE(QProcess::splitCommand(made[0]->Obj->Parameters), parameters);
    }

    void dropsOnADesktopLinkFile_data() {
        QTest::addColumn<bool>("onDesktop");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("recycled");
        QTest::newRow("a .url on the desktop") << true << "site.url" << true;
        QTest::newRow("a .url elsewhere") << false << "site.url" << false;
        QTest::newRow("a text file on the desktop") << true << "readme.txt" << false;
        QTest::newRow("a .desktop on the desktop") << true << "site.desktop" << true;
        QTest::newRow("a .desktop elsewhere") << false << "site.desktop" << false;
    }
    // The file goes to the trash when it is a link file and lies on the desktop; the rows leave
    // out one condition or the other. A shortcut is made in every case.
    void dropsOnADesktopLinkFile() {
        QFETCH(bool, onDesktop);
        QFETCH(QString, name);
        QFETCH(bool, recycled);
        Workspace ws;
        frmMain &m = ws.main();
        // Switched on for all rows, so that they differ only in the folder and the name.
        state().DeleteDesktopShortcuts = true;
        const QString desktop = MainModule::GetSpecialFolder(Folders::Desktop);
        // Both folders must end in a slash, since the file name is appended directly.
        const QString folder = onDesktop ? desktop : ws.tempPath() + QStringLiteral("/elsewhere/");
        // The text file gets the same content as the .url file. It must stay, which shows that the
        // ending decides and not what is inside.
        const QString file = testfiles::writeFile(
            folder + name, name.endsWith(".desktop")
                               ? "[Desktop Entry]\nType=Link\nName=Site\nURL=http://site.example/\n"
                               : "[InternetShortcut]\r\nURL=http://site.example/\r\n");
        std::unique_ptr<QMimeData> data(files({file}));
        drop(m.picBack, SurfacePoint, *data);
        QCOMPARE(shortcutsIn(m.picBack).size(), 1);
        QCOMPARE(QFile::exists(file), !recycled);
        // Clears the desktop and the trash for the next row. Removing a file that is not there
        // does nothing but return false.
        QFile::remove(file);
        QFile::remove(trashed(name));
    }

    // An installed launcher names its program by name and its icon by the theme's name or a
    // file: the shortcut keeps the program's whole path (its check, its folder and its icon need
    // it) and the launcher's icon; a name found nowhere stays as it was written.
    void aDroppedLauncherKeepsItsProgramAndIcon_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("path");       // "<bin>" stands for the folder on the search path
        QTest::addColumn<QString>("storedIcon"); // "<pictures>" for the folder of the icon file
        QTest::addColumn<bool>("iconShown");
        // The name alone is looked up on the search path and stored with its folder. An empty
        // stored icon means the program's own is shown.
        QTest::newRow("a bare name on the search path") << "launched-tool %u"
                                                        << ""
                                                        << "<bin>/launched-tool"
                                                        << "" << true;
        QTest::newRow("a whole path") << "<bin>/launched-tool --new %U"
                                      << ""
                                      << "<bin>/launched-tool"
                                      << "" << true;
        // The counterpart: a name that is not found is kept as written, and no icon can be shown
        // for it.
        QTest::newRow("a name found nowhere") << "no-such-program-here %u"
                                              << ""
                                              << "no-such-program-here"
                                              << "" << false;
        // The program is one that does not exist, here and in the next row, so the icon shown can
        // only come from the launcher.
        QTest::newRow("a theme icon name") << "no-such-program-here"
                                           << "accessories-text-editor"
                                           << "no-such-program-here"
                                           << "accessories-text-editor" << true;
        QTest::newRow("an icon file") << "no-such-program-here"
                                      << "<pictures>/tool.png"
                                      << "no-such-program-here"
                                      << "<pictures>/tool.png" << true;
    }
    void aDroppedLauncherKeepsItsProgramAndIcon() {
        QFETCH(QString, exec);
        QFETCH(QString, icon);
        QFETCH(QString, path);
        QFETCH(QString, storedIcon);
        QFETCH(bool, iconShown);
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        const QString pictures = ws.tempPath() + "/pictures";
        // Takes its text by value because replace() changes the string in place; the fetched
        // columns keep their markers for the tests further down.
        const auto placed = [&](QString text) {
            return text.replace("<bin>", bin).replace("<pictures>", pictures);
        };
        testfiles::writeScript(bin + "/launched-tool", "exit 0");
        QDir().mkpath(pictures);
        // One solid colour, so that a single pixel is enough to recognise the picture after
        // scaling.
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(pictures + "/tool.png"));
        const QByteArray searchPath = qgetenv("PATH");
        // Restores the search path on every way out, including a failed check, which returns from
        // the test early. Otherwise the tests that follow would run with this folder on their
        // path.
        const auto restore = qScopeGuard([&] { qputenv("PATH", searchPath); });
        // The test's folder is put in front, so its program is found before any other of that
        // name.
        qputenv("PATH", (bin + ':').toLocal8Bit() + searchPath);

        QByteArray launcher =
            "[Desktop Entry]\nType=Application\nName=Tool\nExec=" + placed(exec).toUtf8() + '\n';
        // Without an icon in the row the launcher gets no Icon line at all, rather than an empty
        // one.
        if (!icon.isEmpty())
            launcher += "Icon=" + placed(icon).toUtf8() + '\n';
        const QString file = testfiles::writeFile(ws.tempPath() + "/apps/tool.desktop", launcher);
        std::unique_ptr<QMimeData> data(files({file}));
        drop(m.picBack, SurfacePoint, *data);
        const QList<ShortcutEntry *> made = shortcutsIn(m.picBack);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made[0]->Obj->Path, placed(path));
        QCOMPARE(made[0]->Obj->Icon, placed(storedIcon));
        const Surface *box = m.picShortcut(made[0]->Index);
        // The icon box carries the tag "0" when it shows an icon and "-1" when there is none to
        // show.
        QCOMPARE(tagOf(box), QString(iconShown ? "0" : "-1"));
        if (icon.endsWith(".png"))
            QCOMPARE(box->Image().pixelColor(8, 8), QColor(Qt::red));

        // A program that is there is no missing target.
        m.VerifyShortcuts();
        // The whole list is compared, so this also shows that no other box came up since the drop.
        if (path.startsWith("<bin>"))
            QCOMPARE(boxTexts(), QStringList({"All shortcuts are valid"}));
    }

    // A dropped launcher starts its program as the desktop starts it: a terminal program in the
    // desktop's terminal (or another terminal where that is missing), in the launcher's working
    // folder, each argument exactly as the launcher wrote it. The search path holds only the
    // program and the terminals of the row, which record what ran.
    void aDroppedLauncherStartsAsTheDesktopStartsIt_data() {
        QTest::addColumn<QString>("lines"); // the launcher's lines beside Type, Name and Exec
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("terminals"); // on the search path
        QTest::addColumn<QStringList>("started");   // the program's name, its folder, arguments
        QTest::addColumn<QString>("box");
        const QString exec = "launched-tool --flag \"two words\" %U";
        // What a terminal is expected to be given after its own switch: the program with its whole
        // path, then its arguments. The field code %U is gone and "two words" is still one
        // argument.
        const QStringList tool = {"<bin>/launched-tool", "--flag", "two words"};
        // Both terminals are on the search path, and x-terminal-emulator must win over xterm.
        QTest::newRow("in the desktop's terminal, in its folder")
            << "Terminal=true\nPath=<work>\n"
            << exec << QStringList({"x-terminal-emulator", "xterm"})
            << QStringList({"x-terminal-emulator", "<work>", "-e"}) + tool << "";
        QTest::newRow("the alternative missing: another terminal")
            << "Terminal=true\nPath=<work>\n"
            << exec << QStringList({"xterm"}) << QStringList({"xterm", "<work>", "-e"}) + tool
            << "";
        QTest::newRow("a terminal that takes its program after --")
            << "Terminal=true\nPath=<work>\n"
            << exec << QStringList({"gnome-terminal"})
            << QStringList({"gnome-terminal", "<work>", "--"}) + tool << "";
        QTest::newRow("no terminal at all") << "Terminal=true\nPath=<work>\n"
                                            << exec << QStringList() << QStringList()
                                            << "No terminal is set up to run terminal programs.";
        // %f, %i and %k vanish, %c becomes the launcher's Name, and %% becomes a single percent
        // sign. The escaped dollar ends up as a plain one, and the $(...) must reach the program
        // letter by letter; a shell on the way would have replaced it.
        QTest::newRow("field codes and shell text in a terminal")
            << "Terminal=true\nPath=<work>\n"
            << "launched-tool %f --name=%c \"\\\\$(touch <work>/run); x\" %i \"100%%\" %k"
            << QStringList({"x-terminal-emulator"})
            << QStringList({"x-terminal-emulator", "<work>", "-e", "<bin>/launched-tool",
                            "--name=Tool", "$(touch <work>/run); x", "100%"})
            << "";
        // The recorder writes the program's name without its folder first, so mid(1) takes the
        // whole path off the expected arguments.
        QTest::newRow("no terminal wanted, in its folder")
            << "Path=<work>\n"
            << exec << QStringList({"x-terminal-emulator"})
            << QStringList({"launched-tool", "<work>"}) + tool.mid(1) << "";
        // Without a Path line the program starts in the current folder of the test.
        QTest::newRow("no terminal wanted, no folder")
            << "Terminal=false\n"
            << exec << QStringList({"x-terminal-emulator"})
            << QStringList({"launched-tool", "<here>"}) + tool.mid(1) << "";
    }
    void aDroppedLauncherStartsAsTheDesktopStartsIt() {
        QFETCH(QString, lines);
        QFETCH(QString, exec);
        QFETCH(QStringList, terminals);
        QFETCH(QStringList, started);
        QFETCH(QString, box);
        Workspace ws;
        frmMain &m = ws.main();
        const QString bin = ws.tempPath() + "/bin";
        // The space is on purpose: a working folder split at it would not match the recorded one.
        const QString work = ws.tempPath() + "/work folder";
        const QString out = ws.tempPath() + "/started.txt";
        QDir().mkpath(work);
        const auto placed = [&](QString text) {
            return text.replace("<bin>", bin)
                .replace("<work>", work)
                .replace("<here>", QDir::currentPath());
        };
        startRecorder(bin + "/launched-tool", out);
        // The terminals are recorders too. They write down what they were given and do not start
        // the program, so the file tells which of them was chosen and with which arguments.
        for (const QString &terminal : terminals)
            startRecorder(bin + "/" + terminal, out);
        // A named object, because the search path has to stay restricted until the program has
        // started. The recorders manage with it since printf is built into the shell.
        const SearchPath onlyThese(bin, SearchPath::Only);
        // The record is written by a process that really runs, so the shell that starts processes
        // is put in place before the shortcut is started.
        state().platform.shell = std::make_unique<LinuxShell>();

        const QString file = testfiles::writeFile(
            ws.tempPath() + "/apps/tool.desktop",
            ("[Desktop Entry]\nType=Application\nName=Tool\nExec=" + placed(exec) + "\n" +
             placed(lines))
                .toUtf8());
        std::unique_ptr<QMimeData> data(files({file}));
        drop(m.picBack, SurfacePoint, *data);
        const QList<ShortcutEntry *> made = shortcutsIn(m.picBack);
        QCOMPARE(made.size(), 1);
        m.StartShortcut(made[0]->Index, false, QString(), false);
        // With no box in the row the list must be empty, so one comparison covers both the
        // expected message and the absence of any.
        QCOMPARE(boxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(state().seams.modalsShown, QStringList()); // no properties: nothing is broken
        // Nothing may have run, so there is no record to wait for.
        if (started.isEmpty()) {
            QVERIFY(!QFile::exists(out));
            return;
        }
        QStringList expected;
        for (const QString &line : started)
            expected << placed(line);
        // The program runs on its own after StartShortcut returns, so its record is polled for, up
        // to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(testfiles::linesOf(out), expected, 20000);
        QVERIFY(!QFile::exists(work + "/run"));
    }

    // A drop whose data can no longer be read (the program it came from quit as its drag
    // ended) makes nothing: no note, no container, no shortcut.
    void dataThatCannotBeReadMakesNothing_data() {
        QTest::addColumn<bool>("onBody");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("content");
        // Gives four rows: a text and a file, each dropped on the workspace and on a body.
        for (const bool onBody : {false, true}) {
            const char *where = onBody ? " on a body" : " on the workspace";
            QTest::addRow("text%s", where) << onBody << "text/plain" << QByteArray("some text");
            QTest::addRow("files%s", where)
                << onBody << "text/uri-list" << QByteArray("file:///tmp/some.txt\r\n");
        }
    }
    void dataThatCannotBeReadMakesNothing() {
        QFETCH(bool, onBody);
        QFETCH(QString, format);
        QFETCH(QByteArray, content);
        Workspace ws;
        frmMain &m = ws.main();
        QWidget *target = m.picBack;
        // Stays -1 in the workspace rows, where it is never used as an index.
        int16_t n = -1;
        if (onBody) {
            n = make(m, 1000, 1000, 4000, 3000);
            // Existing text in the note shows whether an empty drop would change it, add blank
            // lines to it or open it.
            m.ContainerNote(n)->setPlainText(QStringLiteral("abc"));
            target = m.ContainerFrame(n);
        }
        const int16_t containers = state().ContainerCount;
        VanishingData data(format, content);
        // The data can be read at this point. Without this check the test would also pass with
        // data that never held anything.
        QVERIFY(DroppedData::read(&data).HasFiles() || DroppedData::read(&data).HasText());
        // drop() calls the last argument itself, and from then on the formats are still named but
        // read as empty. `data` is captured by reference, so the object the target reads is the
        // one that changes.
        drop(target, onBody ? BodyPoint : SurfacePoint, data, Qt::NoModifier,
             Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, [&data] { data.gone = true; });
        QCOMPARE(state().ContainerCount, containers);
        QCOMPARE(int(state().ShortcutCount), 0);
        if (onBody) {
            QCOMPARE(m.ContainerNote(n)->toPlainText(), QString("abc"));
            QVERIFY(!Visible(m.ContainerNote(n)));
        }
    }

    // A dropped link file on the desktop goes to the trash only when the shortcut made from it
    // points elsewhere: one that stayed the shortcut's target must stay where it is.
    void recyclesOnlyWhatNoShortcutPointsAt_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("extract");
        QTest::addColumn<bool>("deleteSetting");
        QTest::addColumn<bool>("onBody");
        QTest::addColumn<bool>("recycled");
        const QByteArray tool = "[Desktop Entry]\nType=Application\nName=Tool\nExec=/bin/true\n";
        const QByteArray site = "[Desktop Entry]\nType=Link\nName=Site\nURL=http://site.example/\n";
        // It has no Exec line, so there is nothing to point a shortcut at but the launcher file.
        const QByteArray broken = "[Desktop Entry]\nType=Application\nName=Broken\n";
        const QByteArray url = "[InternetShortcut]\r\nURL=http://site.example/\r\n";
        const QByteArray notALink = "not a shell link";
        // Two targets and two values for each of the two settings make eight combinations; with
        // five files in each, that is 40 rows.
        for (const bool onBody : {false, true}) {
            const char *where = onBody ? "on a body" : "on the workspace";
            for (const bool extract : {false, true}) {
                for (const bool setting : {false, true}) {
                    const QString row = QStringLiteral(" %1, ExtractURLs %2, Delete %3")
                                            .arg(where)
                                            .arg(int(extract))
                                            .arg(int(setting));
                    // Both settings are needed. ExtractURLs makes the shortcut point at what the
                    // link file opens, and Delete allows the file to go. With the first one off,
                    // the shortcut still needs the file; with the second off, the file is kept by
                    // choice.
                    const bool resolved = extract && setting;
                    QTest::newRow(qPrintable("launcher" + row))
                        << "tool.desktop" << tool << extract << setting << onBody << resolved;
                    QTest::newRow(qPrintable("web launcher" + row))
                        << "site.desktop" << site << extract << setting << onBody << resolved;
                    // Expected to stay under every setting, like the unreadable .lnk below: no
                    // target can be read from either, so the shortcut points at the file itself.
                    QTest::newRow(qPrintable("broken launcher" + row))
                        << "broken.desktop" << broken << extract << setting << onBody << false;
                    QTest::newRow(qPrintable(".url" + row))
                        << "site.url" << url << extract << setting << onBody << resolved;
                    QTest::newRow(qPrintable("unreadable .lnk" + row))
                        << "broken.lnk" << notALink << extract << setting << onBody << false;
                }
            }
        }
    }
    void recyclesOnlyWhatNoShortcutPointsAt() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, extract);
        QFETCH(bool, deleteSetting);
        QFETCH(bool, onBody);
        QFETCH(bool, recycled);
        Workspace ws;
        frmMain &m = ws.main();
        state().ExtractURLs = extract;
        state().DeleteDesktopShortcuts = deleteSetting;
        const QString file =
            testfiles::writeFile(MainModule::GetSpecialFolder(Folders::Desktop) + name, content);
        // The desktop and the trash are not in the folder of this Workspace, so both places are
        // cleared by hand. The guard runs after a failed check too, which keeps one bad row from
        // spoiling the next.
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(file);
            QFile::remove(trashed(name));
        });
        QWidget *target = m.picBack;
        if (onBody)
            target = m.ContainerFrame(make(m, 300, 300, 4000, 3000));
        std::unique_ptr<QMimeData> data(files({file}));
        drop(target, onBody ? BodyPoint : SurfacePoint, *data);
        const QList<ShortcutEntry *> made = shortcutsIn(target);
        QCOMPARE(made.size(), 1);
        // Looked at after the shortcut is known to exist, so a file that stayed because the drop
        // did nothing cannot pass.
        QCOMPARE(QFile::exists(file), !recycled);
        // Whatever the shortcut points at is still there.
        const clsShortcut &obj = *made[0]->Obj;
        // Web shortcuts have no file to look for. For type 2 the stored path may be relative to a
        // drive and is resolved first; it is then either the program the launcher names or the
        // dropped file itself.
        if (obj.ShortcutType == 2)
            QVERIFY2(QFileInfo::exists(MainModule::ResolveDriveRelative(obj.Path)),
                     qPrintable(obj.Path));
    }
};

TAVENDREL_TEST_MAIN(TestShortcutDrops)
#include "test_shortcut_drops.moc"

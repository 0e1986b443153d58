// Notes: the "N" toggle and its red mark, the note box's events, and note containers made from
// the menu, from pasted text and from text files.
#include "support/TestMain.h"

#include "containers/ContainerObjects.h"
#include "core/ControlProps.h"
#include "core/Twips.h"
#include "detached/frmContainer.h"
#include "persistence/Persistence.h"
#include "support/Containers.h"
#include "support/Files.h"

#include <QFile>
#include <QPlainTextEdit>

using namespace testcontainers;

namespace {

int16_t newest() {
    return static_cast<int16_t>(state().ContainerCount - 1);
}

bool noteShown(frmMain &m, int16_t n) {
    return Visible(m.ContainerNote(n)) && FontBold(m.lblPinNote(n)) &&
           m.lblPinNote(n)->toolTip() == QLatin1String("Hide Note");
}

bool noteHidden(frmMain &m, int16_t n) {
    return !Visible(m.ContainerNote(n)) && !FontBold(m.lblPinNote(n)) &&
           m.lblPinNote(n)->toolTip() == QLatin1String("Show Note");
}

bool marked(frmMain &m, int16_t n) {
    return Visible(m.shapeNoteIndicator(n));
}

QString writeBytes(Workspace &ws, const QString &name, const QByteArray &bytes) {
    const QString path = ws.tempPath() + QLatin1Char('/') + name;
    testfiles::writeFile(path, bytes);
    return path;
}

// A new pinned note that has the keyboard, in the workspace or in a detached window.
QPlainTextEdit *pinnedNoteWithTheKeys(Workspace &ws, bool detached) {
    frmMain &m = ws.main();
    m.show();
    if (!QTest::qWaitForWindowActive(&m))
        return nullptr;
    const int16_t n = make(m, 500, 500);
    m.lblPinNote_Click(n);
    QPlainTextEdit *note = m.ContainerNote(n);
    if (detached) {
        if (!m.DetachContainer(n, 3000, 3000))
            return nullptr;
        frmContainer *w = frmContainer::loadedWindows().front();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        note = w->txtNote;
    }
    return QTest::qWaitFor([note] { return note->hasFocus(); }) ? note : nullptr;
}

} // namespace

class TestNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theToggleShowsAndHidesTheNote() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 500, 500);
        QVERIFY(noteHidden(m, n));
        click(m.lblPinNote(n), QPoint(2, 2));
        QVERIFY(noteShown(m, n));
        QVERIFY(state().ContainerFocused);
        QVERIFY(!marked(m, n));
        m.ContainerNote(n)->setPlainText("buy milk");
        ContainerObj(n)->Detached_Note_Visible = true;
        click(m.lblPinNote(n), QPoint(2, 2));
        QVERIFY(noteHidden(m, n));
        QVERIFY(!ContainerObj(n)->Detached_Note_Visible);
        QVERIFY(marked(m, n)); // a hidden note with text
    }

    void aFoldedContainerOpensForItsNote() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 500, 500);
        m.FoldUnfoldContainer(n, false);
        QVERIFY(folded(m, n));
        m.lblPinNote_Click(n);
        QTRY_VERIFY(!folded(m, n));
        QVERIFY(noteShown(m, n));
    }

    void theTagViewLeavesTheToggleAlone() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 500, 500);
        m.FrameLinkGroup->show();
        m.lblPinNote_Click(n);
        QVERIFY(noteHidden(m, n));
        m.FrameLinkGroup->hide();
        m.lblPinNote_Click(n);
        QVERIFY(noteShown(m, n));
    }

    void theMarkShowsAHiddenNoteWithText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mark");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks, tabs and breaks") << " \t\r\n \n\t" << false;
        QTest::newRow("one character") << "\r\n x \t" << true;
    }
    void theMarkShowsAHiddenNoteWithText() {
        QFETCH(QString, text);
        QFETCH(bool, mark);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 500, 500);
        m.ContainerNote(n)->setPlainText(text);
        m.UpdateNoteIndicator(n);
        QCOMPARE(marked(m, n), mark);
        m.lblPinNote_Click(n); // displayed: never marked
        QVERIFY(!marked(m, n));
        m.lblPinNote_Click(n);
        QCOMPARE(marked(m, n), mark);
    }

    void newNoteFromTheMenu() {
        Workspace ws;
        frmMain &m = ws.main();
        state().InsertX = 1200;
        state().InsertY = 900;
        m.mnuNewNote->trigger();
        const int16_t n = newest();
        QVERIFY(live(n));
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Note"));
        QVERIFY(noteShown(m, n));
        QCOMPARE(m.ContainerNote(n)->toPlainText(), QString());
        QVERIFY(ContainerObj(n)->ShrinkPath.endsWith("note.ico"));
        QCOMPARE(Twips::left(m.Container(n)), 1200.0);
        QCOMPARE(Twips::top(m.Container(n)), 900.0);
        QCOMPARE(m.NewKind, int16_t(0));
        QCOMPARE(state().CurrentContainer, n);
    }

    void pastedTextMakesANoteSnappedToTheGrid_data() {
        QTest::addColumn<bool>("align");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::newRow("align off") << false << 1249.0 << 1350.0;
        QTest::newRow("align on") << true << 1200.0 << 1400.0;
    }
    void pastedTextMakesANoteSnappedToTheGrid() {
        QFETCH(bool, align);
        QFETCH(double, left);
        QFETCH(double, top);
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuAlign->setChecked(align);
        for (int i = 0; i < 2; ++i) {
            state().InsertX = 1249;
            state().InsertY = 1350;
            m.PasteTextFromClipboard("line one\r\nline two", "Clipboard Text");
            const int16_t n = newest();
            QCOMPARE(n, int16_t(i));
            QCOMPARE(m.ContainerNote(n)->toPlainText(), QString("line one\nline two"));
            QCOMPARE(m.ContainerLabel(n)->text(), QString("Clipboard Text"));
            QCOMPARE(Twips::left(m.Container(n)), left);
            QCOMPARE(Twips::top(m.Container(n)), top);
        }
    }

    void notesFromTextFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("note");
        QByteArray many;
        QString first200;
        for (int i = 1; i <= 250; ++i) {
            many += "line " + QByteArray::number(i) + "\r\n";
            if (i <= 200)
                first200 += QString("line %1\n").arg(i);
        }
        QTest::newRow("250 lines: the first 200") << many << first200;
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("last line unended") << QByteArray("a\nb") << QString("a\nb\n");
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 5\r\n") << QString("café € 5\n");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9\n") << QString("café\n");
    }
    void notesFromTextFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, note);
        Workspace ws;
        frmMain &m = ws.main();
        const QString file = writeBytes(ws, "Shopping List.TXT", bytes);
        m.NewNoteFromTextFile(file);
        const int16_t n = newest();
        QCOMPARE(n, int16_t(0));
        // Each line ends in CR LF, which the box shows as a line break.
        QCOMPARE(m.ContainerNote(n)->toPlainText(), note);
        QCOMPARE(m.ContainerLabel(n)->text(), QString("Shopping List.TXT"));
        QVERIFY(Visible(m.ContainerNote(n)));
        QVERIFY(FontBold(m.lblPinNote(n)));
        QCOMPARE(m.lblPinNote(n)->toolTip(), QString("Hide Note"));
        QCOMPARE(ContainerObj(n)->ShrinkPath, file);
        QVERIFY(askedBoxes().isEmpty());
    }

    void aHugeTextFileIsReadToItsFirstMegabyte() {
        Workspace ws;
        frmMain &m = ws.main();
        // 150 lines of 8,000 bytes: the first megabyte holds 131 of them whole.
        const QByteArray line = QByteArray(7999, 'x') + "\n";
        const QString file = writeBytes(ws, "big.txt", line.repeated(150));
        m.NewNoteFromTextFile(file);
        QCOMPARE(m.ContainerNote(newest())->toPlainText(), QString::fromLatin1(line.repeated(131)));
    }

    void anUnreadableTextFileMakesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.txt";
        QTest::newRow("a folder") << "folder.txt";
        QTest::newRow("no read permission") << "locked.txt";
    }
    void anUnreadableTextFileMakesNothing() {
        QFETCH(QString, name);
        Workspace ws;
        frmMain &m = ws.main();
        QDir(ws.tempPath()).mkdir("folder.txt");
        const QString locked = writeBytes(ws, "locked.txt", "secret\n");
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        if (name == "locked.txt" && QFile(locked).open(QIODevice::ReadOnly))
            QSKIP("running as a user who reads every file");
        const int16_t before = state().ContainerCount;
        m.NewNoteFromTextFile(ws.tempPath() + "/" + name);
        QCOMPARE(state().ContainerCount, before);
        QCOMPARE(askedBoxes().size(), 1);
        QVERIFY(askedBoxes()[0].text.contains(name));
        QCOMPARE(askedBoxes()[0].title, QString("Error"));
        QCOMPARE(askedBoxes()[0].style, 48);
    }

    void aKeyDatesTheNoteAndLeavingItSaves() {
        Workspace ws;
        frmMain &m = ws.main();
        m.show();
        QVERIFY(QTest::qWaitForWindowActive(&m, TavendrelWaitMs));
        const int16_t n = make(m, 500, 500);
        m.lblPinNote_Click(n);
        QPlainTextEdit *note = m.ContainerNote(n);
        QTRY_VERIFY(note->hasFocus());
        QVERIFY(m.TextHasFocus);
        QCOMPARE(state().CurrentContainer, n);
        ContainerObj(n)->ModifyDate.clear();
        forgetSnapshot(ws);
        ws.clock().advance(3600 * 1000);
        QTest::keyClick(note, Qt::Key_A);
        QCOMPARE(note->toPlainText(), QString("a"));
        QVERIFY(!ContainerObj(n)->ModifyDate.isEmpty());
        QVERIFY(!snapshotWritten(ws)); // typing alone saves nothing
        note->clearFocus();
        QTRY_VERIFY(!m.TextHasFocus);
        QTRY_VERIFY(snapshotWritten(ws));
    }

    // Once a note has had the keyboard (which takes the workspace's controls out of the Tab
    // order), a click in another note still gives it the keyboard, and the keys stay with the
    // notes: the note left lets go before the note clicked takes them, also once the snapshot of
    // leaving is written.
    void aClickHandsTheKeyboardFromNoteToNote() {
        Workspace ws;
        frmMain &m = ws.main();
        m.show();
        QVERIFY(QTest::qWaitForWindowActive(&m, TavendrelWaitMs));
        const int16_t a = make(m, 500, 500);
        const int16_t b = make(m, 4500, 500);
        m.lblPinNote_Click(b);
        m.lblPinNote_Click(a);
        QTRY_VERIFY(m.ContainerNote(a)->hasFocus());
        for (const int16_t n : {a, b})
            QVERIFY(m.ContainerNote(n)->focusPolicy() & Qt::ClickFocus);

        for (const int16_t n : {b, a}) {
            forgetSnapshot(ws);
            QPlainTextEdit *note = m.ContainerNote(n);
            QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            QVERIFY(note->hasFocus());
            QTRY_VERIFY(snapshotWritten(ws));
            QVERIFY(m.TextHasFocus);
            QCOMPARE(state().CurrentContainer, n);
        }
    }

    // Another program taking the keyboard, or a menu, leaves the note as surely as a click
    // elsewhere: what was typed may be the last the program ever gets to keep.
    void leavingTheNoteForAnyReasonWritesTheSnapshot_data() {
        QTest::addColumn<int>("reason");
        QTest::newRow("another program") << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("a menu") << int(Qt::PopupFocusReason);
        QTest::newRow("a click elsewhere") << int(Qt::MouseFocusReason);
    }
    void leavingTheNoteForAnyReasonWritesTheSnapshot() {
        QFETCH(int, reason);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 500, 500);
        m.lblPinNote_Click(n);
        QPlainTextEdit *note = m.ContainerNote(n);
        note->setPlainText("Call the garage");
        forgetSnapshot(ws);
        QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(note, &out);
        QTRY_VERIFY(snapshotWritten(ws));
        QVERIFY(
            testfiles::readFile(ws.dataFolder() + "/Containers/0.REC").contains("Call the garage"));
    }

    // In the workspace and in a detached window alike.
    void aPauseInTypingWritesTheSnapshot_data() {
        QTest::addColumn<bool>("detached");
        QTest::newRow("workspace note") << false;
        QTest::newRow("detached note") << true;
    }
    void aPauseInTypingWritesTheSnapshot() {
        QFETCH(bool, detached);
        Workspace ws;
        QPlainTextEdit *note = pinnedNoteWithTheKeys(ws, detached);
        QVERIFY(note);
        // A note that was left writes its snapshot from the events posted meanwhile; that one
        // is on disk before the typing starts.
        QCoreApplication::sendPostedEvents();
        QVERIFY(Persistence::waitForSnapshot());
        forgetSnapshot(ws);
        QTest::keyClicks(note, "garage");
        QVERIFY(!snapshotWritten(ws)); // not at every key
        QTRY_VERIFY_WITH_TIMEOUT(snapshotWritten(ws), 30000);
        QVERIFY(note->hasFocus());
        QVERIFY(testfiles::readFile(ws.dataFolder() + "/Containers/0.REC").contains("garage"));
    }

    // Steady typing, with no pause long enough for the pause's snapshot: the text is in a
    // snapshot ten seconds after the first key that no snapshot holds, so that a kill loses at
    // most the last ten seconds of it. In the workspace and in a detached window alike.
    void steadyTypingIsInASnapshotWithinTenSeconds_data() {
        QTest::addColumn<bool>("detached");
        QTest::newRow("workspace note") << false;
        QTest::newRow("detached note") << true;
    }
    void steadyTypingIsInASnapshotWithinTenSeconds() {
        QFETCH(bool, detached);
        Workspace ws;
        QPlainTextEdit *note = pinnedNoteWithTheKeys(ws, detached);
        QVERIFY(note);
        QCoreApplication::sendPostedEvents();
        QVERIFY(Persistence::waitForSnapshot());
        forgetSnapshot(ws);
        const QString typed = "abcdefghijklmno"; // one key a second for 15 seconds
        const auto saved = [&] {
            return QString::fromUtf8(testfiles::readFile(ws.dataFolder() + "/Containers/0.REC"))
                .section("[START Note]\r\n", 1)
                .section("\r\n", 0, 0);
        };
        for (int second = 0; second < typed.size(); ++second) {
            if (second > 0)
                ws.clock().advance(1000);
            QTest::keyClick(note, typed[second].toLatin1());
            QVERIFY(Persistence::waitForSnapshot());
            if (second < 10) {
                QVERIFY2(!snapshotWritten(ws), qPrintable(QString::number(second)));
                // Stopped now, the snapshot would come after the pause or at the ceiling.
                QVERIFY(ws.main().TimerNoteSnapshot.isActive());
                QCOMPARE(ws.main().TimerNoteSnapshot.interval(),
                         std::min(3000, 10000 - 1000 * second));
            } else {
                QCOMPARE(saved(), typed.left(11)); // the keys of seconds 0 to 10
            }
        }
        // The keys after it wait for their own pause or ceiling.
        QTRY_VERIFY_WITH_TIMEOUT(saved() == typed, 30000);
    }

    void aPressInTheNoteBringsItsContainerToTheFront() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = make(m, 500, 500);
        const int16_t b = make(m, 1000, 1000);
        m.lblPinNote_Click(a);
        QCOMPARE(state().ZOrderList.back().Index, b);
        click(m.ContainerNote(a)->viewport(), QPoint(5, 5));
        QCOMPARE(state().ZOrderList.back().Index, a);
    }
};

TAVENDREL_TEST_MAIN(TestNotes)
#include "test_notes.moc"

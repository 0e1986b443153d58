// The shortcut properties dialog: one shortcut, several, after a failed launch; what OK, Cancel,
// Esc, Reset and "Save and Open" write, and the dialog's own buttons.
#include "support/Containers.h"
#include "support/TestMain.h"

#include "core/Twips.h"
#include "core/msgboxmodule.h"
#include "persistence/format/SettingsFile.h"
#include "shortcuts/ShortcutParents.h"
#include "shortcuts/frmEditLink.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

namespace {

// Returns the index of the last slot, so it relies on AddFile putting the new shortcut at the end
// of ShortcutSlots. Tests with several shortcuts pass tops such as 1000, 1600 and 2200 to keep
// them apart.
int16_t addLoose(frmMain &m, const QString &path, double top = 1000) {
    QString p = path;
    m.AddFile(p, m.picBack, 1000, float(top));
    return state().ShortcutSlots.back().Index;
}

// Gives the live record behind the label, not a copy: tests write through it to prepare a shortcut
// and call it again after the dialog to read what was stored.
clsShortcut &obj(frmMain &m, int16_t i) {
    return *ShortcutParents::shortcutOf(m.lblShortcut(i));
}

// Opens the properties of shortcut i (made current) with the handler acting on the dialog.
void editWith(frmMain &m, int16_t i, std::function<void(frmEditLink *)> act) {
    // The dialog shows the current shortcut, whatever is selected, so this has to be set before
    // the menu item runs.
    state().CurrentShortcut = i;
    // The handler must be registered before the click, because the modal dialog opens, is acted on
    // and closes inside that call. A failing QVERIFY in here returns from the lambda alone; the
    // test function itself runs on.
    onNextModal([act](QWidget *w) {
        auto *d = qobject_cast<frmEditLink *>(w);
        QVERIFY(d);
        act(d);
    });
    m.mnuShortcutProperties_Click();
}

// Leaves CurrentShortcut as it is. Which of the selected shortcuts the dialog takes its values
// from is decided by the index later given to editWith.
void select(frmMain &m, std::initializer_list<int16_t> indexes) {
    for (int16_t i : indexes)
        m.SetSelection(m.lblShortcut(i), true);
}

// Every field of a record, to see that nothing changed.
QString recordOf(const clsShortcut &o) {
    // Flags and numbers are turned into text so that two states can be compared as one string, and
    // a mismatch prints both records in full.
    return QStringList{o.FullCaption,
                       o.Path,
                       o.Parameters,
                       o.StartIn,
                       QString::number(o.RunIn),
                       o.Icon,
                       o.Tip,
                       o.Tags,
                       QString::number(o.Color),
                       QString::number(o.SpeedLaunch),
                       QString::number(o.ShortcutType),
                       QString::number(o.Command),
                       QString::number(o.Admin),
                       QString::number(o.Confirm),
                       QString::number(o.TagStart),
                       QString::number(o.FontBold)}
        .join('|');
}

} // namespace

// The dialog tests share one order: build a Workspace, add shortcuts, queue the answers for
// message boxes, pickers and launches, then open the dialog. The opening call blocks until the
// handler presses a button, so anything queued later would come too late. Handlers copy what they
// see into locals, which are compared after the call, when the dialog no longer exists.
class TestShortcutProperties : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneShortcutShowsItsRecord() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/usr/bin/true");
        clsShortcut &o = obj(m, i);
        o.Parameters = "--flag";
        o.StartIn = "@:/work";
        o.RunIn = 3;
        o.SpeedLaunch = 4;
        o.Tags = "work,tools";
        o.Confirm = true;
        QString title, label, path, params, startIn, run, tags;
        // These start at the opposite of what is expected (speed -1 against 4, saveOpenShown true
        // against false), so the checks also fail if the handler never ran.
        int speed = -1;
        bool propertiesOn = false, confirm = false, saveOpenShown = true, errorShown = true;
        editWith(m, i, [&](frmEditLink *d) {
            title = d->windowTitle();
            label = d->txtLabel->text();
            path = d->txtPath->toPlainText();
            params = d->txtParam->toPlainText();
            startIn = d->txtStartIn->text();
            run = d->cboRun->currentText();
            tags = d->txtTags->text();
            speed = d->cboSpeedLaunch->currentIndex();
            propertiesOn = d->cmdProperties->isEnabled();
            confirm = d->chkConfirm->isChecked();
            saveOpenShown = d->cmdEditSaveOpen->isVisible();
            errorShown = d->lblError->isVisible();
            // Some button has to close the dialog in each handler, otherwise the call that opened
            // it would not return.
            d->cmdEditCancel->click();
        });
        QCOMPARE(title, QString("Shortcut Properties"));
        QCOMPARE(label, QString("true"));
        QCOMPARE(path, QString("/usr/bin/true"));
        QCOMPARE(params, QString("--flag"));
        QCOMPARE(startIn, QString("@:/work")); // "@" shown as stored
        QCOMPARE(run, QString("Maximized"));
        QCOMPARE(tags, QString("work,tools"));
        QCOMPARE(speed, 4);
        QVERIFY(propertiesOn);
        QVERIFY(confirm);
        QVERIFY(!saveOpenShown);
        QVERIFY(!errorShown);
    }

    void okWritesEveryField() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/usr/bin/true");
        // Adding the shortcut may have written a snapshot already. Forgetting it here ties the
        // final snapshotWritten check to the OK click.
        testcontainers::forgetSnapshot(ws);
        editWith(m, i, [](frmEditLink *d) {
            d->txtLabel->setText("Renamed");
            d->txtPath->setPlainText("/usr/bin/env");
            d->txtParam->setPlainText("-i FOO=1");
            d->txtStartIn->setText("/tmp/");
            // The list counts from 0 and RunIn from 1, so index 1 is stored as 2.
            d->cboRun->setCurrentIndex(1);
            // The blanks around the icon, tip and tags are deliberate: the stored values are
            // expected without them, for example " alpha,beta " as "alpha,beta".
            d->txtIcon->setText("  /tmp/icon.png ");
            d->txtTip->setText(" a comment ");
            d->txtTags->setText(" alpha,beta ");
            d->chkTagStart->setChecked(true);
            d->chkConfirm->setChecked(true);
            d->chkAdminPriv->setChecked(true);
            d->ChkBold->setChecked(true);
            d->txtSize->setText("14");
            // Here the list index is the stored number itself, 7 for 7, with entry 0 standing for
            // no number.
            d->cboSpeedLaunch->setCurrentIndex(7);
            d->cmdEditOK->click();
        });
        // Both sides are checked from here on: the record, and the label or picture that displays
        // it, since OK has to update the two together.
        const clsShortcut &o = obj(m, i);
        QCOMPARE(o.FullCaption, QString("Renamed"));
        QCOMPARE(m.lblShortcut(i)->text(), QString("Renamed"));
        QCOMPARE(o.Path, QString("/usr/bin/env"));
        QCOMPARE(o.Parameters, QString("-i FOO=1"));
        QCOMPARE(o.StartIn, QString("/tmp/"));
        QCOMPARE(o.RunIn, int16_t(2));
        QCOMPARE(o.Icon, QString("/tmp/icon.png"));
        QCOMPARE(o.Tip, QString("a comment"));
        QCOMPARE(m.picShortcut(i)->toolTip(), QString("a comment"));
        QCOMPARE(o.Tags, QString("alpha,beta"));
        QVERIFY(o.TagStart);
        QVERIFY(o.Confirm);
        QVERIFY(o.Admin);
        QVERIFY(o.FontBold);
        QVERIFY(m.lblShortcut(i)->font().bold());
        QCOMPARE(m.lblShortcut(i)->font().pointSizeF(), 14.0);
        QCOMPARE(o.FontSize, int16_t(14));
        QCOMPARE(o.SpeedLaunch, uint8_t(7));
        QVERIFY(testcontainers::snapshotWritten(ws));
    }

    // A text of nothing but blanks counts as empty. A shortcut cannot lose its label or target
    // that way, so the old ones stay, while the start folder is optional and may be emptied.
    void blankLabelAndTargetKeepTheStoredOnes() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/usr/bin/true");
        obj(m, i).StartIn = "/tmp/";
        editWith(m, i, [](frmEditLink *d) {
            d->txtLabel->setText("   ");
            d->txtPath->setPlainText("  ");
            d->txtStartIn->clear();
            d->cmdEditOK->click();
        });
        QCOMPARE(obj(m, i).FullCaption, QString("true"));
        QCOMPARE(obj(m, i).Path, QString("/usr/bin/true"));
        QCOMPARE(obj(m, i).StartIn, QString()); // emptied
    }

    // Two of the rows press OK or Save and Open, yet expect the outcome of Cancel: a shortcut
    // marked as a command without any command text is not accepted.
    void cancelWritesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << "cancel";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("OK with Command and no command") << "empty command";
        QTest::newRow("Save and Open with Command and no command") << "empty command, save";
    }
    void cancelWritesNothing() {
        QFETCH(QString, how);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/usr/bin/true");
        obj(m, i).Parameters = "--keep";
        const QString before = recordOf(obj(m, i));
        bool cancelled = false;
        // A QPointer turns null when its object is destroyed, which lets the test tell a deleted
        // dialog from one that is merely hidden and kept for the next opening.
        QPointer<frmEditLink> seen;
        testcontainers::forgetSnapshot(ws);
        editWith(m, i, [&](frmEditLink *d) {
            seen = d;
            // The fields are changed before each way out, so a value written by mistake would show
            // up in the record compared below.
            d->txtLabel->setText("Changed");
            d->txtTags->setText("changed");
            d->chkAdminPriv->setChecked(true);
            d->cboSpeedLaunch->setCurrentIndex(2);
            if (how == "cancel") {
                d->cmdEditCancel->click();
            } else if (how == "esc") {
                // The key goes to a line edit and not to the dialog, to prove that Esc still
                // reaches the dialog while a field has the focus.
                QTest::keyClick(d->txtTags, Qt::Key_Escape);
            } else {
                // click() emits clicked as a user's click would; setChecked() emits only toggled.
                // The parameter field still holds "--keep" at this point, so it has to be cleared
                // to get an empty command.
                d->ChkCommand->click();
                d->txtParam->clear();
                (how.endsWith("save") ? d->cmdEditSaveOpen : d->cmdEditOK)->click();
            }
            // Has to be read inside the handler, while the dialog still exists.
            cancelled = d->CancelDialog;
        });
        QVERIFY(cancelled);
        QCOMPARE(recordOf(obj(m, i)), before);
        // This matters for the Save and Open row: a refused command must not be launched either.
        QVERIFY(ws.shell().requests.isEmpty());
        QVERIFY(!seen); // this opening's dialog is gone after it
        // A snapshot is written after a cancelled dialog too. What Cancel protects is the record,
        // not the act of saving.
        QVERIFY(testcontainers::snapshotWritten(ws));
    }

    void enterIsOkAndLineBreaksBecomeBlanks() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/usr/bin/true");
        bool hidden = false;
        editWith(m, i, [&](frmEditLink *d) {
            d->txtParam->setFocus();
            d->txtParam->clear();
            // Contains both kinds of line break. "\r\n" must become one blank and not two, which
            // gives "one two three" from three pasted lines.
            QGuiApplication::clipboard()->setText("one\r\ntwo\nthree");
            d->txtParam->paste();
            // In a multi-line editor Return would normally insert a line. Here it must act as OK,
            // so the dialog is already hidden when keyClick returns.
            QTest::keyClick(d->txtParam, Qt::Key_Return);
            hidden = d->isHidden();
        });
        QVERIFY(hidden);
        QCOMPARE(obj(m, i).Parameters, QString("one two three"));
    }

    // Turning a web shortcut into a command changes how it is run but keeps its address: the
    // target field is only disabled, and Path holds the same text after OK.
    void commandOnAWebShortcut() {
        Workspace ws;
        frmMain &m = ws.main();
        QString address = "http://example.invalid/";
        m.AddURL(address, "site", m.picBack, 1000, 1000, QString());
        const int16_t i = state().ShortcutSlots.back().Index;
        bool propertiesOn = true;
        QString captionText;
        bool targetOn = true;
        editWith(m, i, [&](frmEditLink *d) {
            propertiesOn = d->cmdProperties->isEnabled();
            // The target field and the caption react to this click at once, so both are read
            // before OK closes the dialog.
            d->ChkCommand->click();
            targetOn = d->txtPath->isEnabled();
            captionText = d->Label3->text();
            d->txtParam->setPlainText("echo hi");
            d->cmdEditOK->click();
        });
        QVERIFY(!propertiesOn);
        QVERIFY(!targetOn);
        QCOMPARE(captionText, QString("Command:"));
        const clsShortcut &o = obj(m, i);
        QVERIFY(o.Command);
        QCOMPARE(o.ShortcutType, int16_t(2));
        QCOMPARE(o.Parameters, QString("echo hi"));
        QCOMPARE(o.Path, QString("http://example.invalid/"));
    }

    // The kept column says whether the new shortcut survives the dialog. OK with an empty command
    // drops it just as Cancel and Esc do.
    void newCommandLivesOnlyWithACommand_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("OK, empty") << "ok" << false;
        QTest::newRow("OK with a command") << "command" << true;
    }
    void newCommandLivesOnlyWithACommand() {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        Workspace ws;
        frmMain &m = ws.main();
        bool commandTicked = false;
        // editWith does not fit here, since there is no existing shortcut to make current: the
        // menu action itself leads to the dialog, with Command already ticked.
        onNextModal([&](QWidget *w) {
            auto *d = qobject_cast<frmEditLink *>(w);
            commandTicked = d->ChkCommand->isChecked();
            if (how == "cancel")
                d->cmdEditCancel->click();
            else if (how == "esc")
                QTest::keyClick(d, Qt::Key_Escape);
            else {
                if (how == "command")
                    d->txtParam->setPlainText("ls -l");
                d->cmdEditOK->click();
            }
        });
        m.mnuNewCommand->trigger();
        QVERIFY(commandTicked);
        // Entries are counted by a valid index and an object rather than by the list's size, so a
        // slot left behind by a dropped shortcut does not count as live.
        int live = 0;
        for (const ShortcutEntry &e : state().ShortcutSlots)
            live += e.Index >= 0 && e.Obj ? 1 : 0;
        QCOMPARE(live, kept ? 1 : 0);
        if (kept) {
            const clsShortcut &o = *state().ShortcutSlots.back().Obj;
            QVERIFY(o.Command);
            QCOMPARE(o.Parameters, QString("ls -l"));
        }
    }

    // With the current shortcut among several selected ones, fields that make sense for one
    // shortcut alone (label, speed launch) are disabled and label and target show a placeholder.
    // Fields that apply to the whole selection stay enabled, and the tags caption is bold.
    void severalShortcutsForm() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/tmp/a.txt", 1000);
        const int16_t b = addLoose(m, "/tmp/b.txt", 1600);
        obj(m, b).Tags = "shared";
        select(m, {a, b});
        QString label, path;
        bool labelOn = true, speedOn = true, tagsOn = false, tagsBold = false, confirmOn = false;
        QString tags;
        // b is made current because it alone has tags; seeing "shared" shows that the common
        // fields are filled from the current shortcut.
        editWith(m, b, [&](frmEditLink *d) {
            label = d->txtLabel->text();
            path = d->txtPath->toPlainText();
            labelOn = d->txtLabel->isEnabled();
            speedOn = d->cboSpeedLaunch->isEnabled();
            tagsOn = d->txtTags->isEnabled();
            tagsBold = d->lblTags->font().bold();
            confirmOn = d->chkConfirm->isEnabled();
            tags = d->txtTags->text();
            d->cmdEditCancel->click();
        });
        QCOMPARE(label, QString("[Multiple Shortcuts]"));
        QCOMPARE(path, QString("[Multiple Shortcuts]"));
        QVERIFY(!labelOn);
        QVERIFY(!speedOn);
        QVERIFY(tagsOn);
        QVERIFY(tagsBold);
        QVERIFY(confirmOn);
        QCOMPARE(tags, QString("shared"));
    }

    void severalShortcutsStyleQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(msgboxmodule::Answer::Yes);
        QTest::newRow("No") << int(msgboxmodule::Answer::No);
    }
    // Separates two groups of properties: tags, confirm and admin reach both shortcuts whatever
    // the answer, while colour, size and weight depend on it. After No, even the current shortcut
    // a keeps its old style.
    void severalShortcutsStyleQuestion() {
        QFETCH(int, answer);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/tmp/a.txt", 1000);
        const int16_t b = addLoose(m, "/tmp/b.txt", 1600);
        const int32_t follows = obj(m, a).Color; // -1: the workspace's text colour
        QCOMPARE(follows, -1);
        // Gives b a colour of its own, so that overwriting it after Yes and sparing it after No
        // can be told apart.
        obj(m, b).Color = 0x0000FF;
        select(m, {a, b});
        const int32_t swatch = m.picBack->ForeColor(); // the current shortcut a shows it
        // Queued before the dialog opens, because the question comes up during the OK click inside
        // the handler.
        answerNextBoxes({answer});
        editWith(m, a, [](frmEditLink *d) {
            d->txtTags->setText(" both ");
            d->chkConfirm->setChecked(true);
            d->chkAdminPriv->setChecked(true);
            d->ChkBold->setChecked(true);
            d->txtSize->setText("13");
            d->cmdEditOK->click();
        });
        QCOMPARE(boxTexts(), QStringList({"Apply the same color, size and font weight to all "
                                          "selected shortcuts?\r\n\r\n* Other properties will be "
                                          "updated for all selected shortcuts"}));
        QCOMPARE(askedBoxes()[0].style, 36);
        for (int16_t i : {a, b}) {
            QCOMPARE(obj(m, i).Tags, QString("both"));
            QVERIFY(obj(m, i).Confirm);
            QVERIFY(obj(m, i).Admin);
            // Holds for a and b alike: after Yes both are bold and 13 points, after No neither is,
            // although the dialog had both values entered.
            QCOMPARE(obj(m, i).FontBold, answer == msgboxmodule::Answer::Yes);
            QCOMPARE(m.lblShortcut(i)->font().pointSizeF() == 13.0,
                     answer == msgboxmodule::Answer::Yes);
        }
        QCOMPARE(obj(m, a).Color, -1); // equal to the swatch: still follows the workspace
        // After Yes b gets the swatch as a fixed colour, unlike a, whose -1 survives because the
        // swatch equals the colour it already shows. After No b keeps 0x0000FF.
        QCOMPARE(obj(m, b).Color, answer == msgboxmodule::Answer::Yes ? swatch : 0x0000FF);
    }

    void resetIsImmediateAndSkipsTheQuestion() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/tmp/a.txt", 1000);
        const int16_t b = addLoose(m, "/tmp/b.txt", 1600);
        const int16_t c = addLoose(m, "/tmp/c.txt", 2200);
        // Each shortcut gets a style that differs from the defaults in size, weight and colour, so
        // a shortcut that the reset missed would be noticed.
        for (int16_t i : {a, b, c}) {
            QFont f = m.lblShortcut(i)->font();
            f.setPointSizeF(20);
            f.setBold(true);
            m.lblShortcut(i)->setFont(f);
            obj(m, i).FontBold = true;
            obj(m, i).Color = 0x00FF00;
        }
        select(m, {a, b, c});
        // Reset, then Cancel: the reset stays.
        answerNextBoxes({msgboxmodule::Answer::Yes});
        QString sizeShown;
        bool boldShown = true;
        editWith(m, a, [&](frmEditLink *d) {
            d->cmdReset->click();
            // Read before Cancel, since Reset has to refresh the dialog's own fields as well. With
            // stale fields, a later OK would write the old style back.
            sizeShown = d->txtSize->text();
            boldShown = d->ChkBold->isChecked();
            d->cmdEditCancel->click();
        });
        const double workspaceSize = state().WorkspaceFontSize;
        // The size field shows the number in the user's locale, so the expected text is built the
        // same way instead of being written with a fixed decimal point.
        QCOMPARE(sizeShown, QLocale().toString(workspaceSize));
        QVERIFY(!boldShown);
        for (int16_t i : {a, b, c}) {
            // -1 means that the shortcut follows the workspace's text colour again, rather than
            // holding a copy of it.
            QCOMPARE(obj(m, i).Color, -1);
            QVERIFY(!obj(m, i).FontBold);
            QCOMPARE(m.lblShortcut(i)->font().pointSizeF(), workspaceSize);
        }
        // Reset, then OK with three selected: no style question; the dialog's style goes to all.
        select(m, {a, b, c});
        // One answer is queued for the one expected question. The box texts of both openings are
        // kept together, so a style question would appear as an extra entry in the list compared
        // below.
        answerNextBoxes({msgboxmodule::Answer::Yes});
        editWith(m, a, [](frmEditLink *d) {
            d->cmdReset->click();
            d->txtSize->setText("16");
            d->cmdEditOK->click();
        });
        // Only the two resets asked, the style question did not come.
        QCOMPARE(boxTexts(),
                 QStringList({"Reset style to default values?", "Reset style to default values?"}));
        // The 16 was typed after the reset and still reaches the three shortcuts: once Reset was
        // confirmed, OK treats the style as meant for the whole selection.
        for (int16_t i : {a, b, c})
            QCOMPARE(m.lblShortcut(i)->font().pointSizeF(), 16.0);
    }

    void aSizeTheLabelRefusesChangesNothing_data() {
        QTest::addColumn<QString>("size");
        QTest::newRow("not a number") << "big";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-4";
        QTest::newRow("empty") << "  ";
    }
    // The size is free text, so OK can meet anything. What is not a positive number is ignored and
    // the label keeps its font.
    void aSizeTheLabelRefusesChangesNothing() {
        QFETCH(QString, size);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/tmp/a.txt");
        const double before = m.lblShortcut(i)->font().pointSizeF();
        editWith(m, i, [&size](frmEditLink *d) {
            d->txtSize->setText(size);
            d->cmdEditOK->click();
        });
        QCOMPARE(m.lblShortcut(i)->font().pointSizeF(), before);
    }

    // own and other are the numbers that the edited shortcut and the holder end up with, starting
    // from 5 and 3. Choosing 3 and Yes gives 3 and 0, as the holder loses its number; No leaves 5
    // and 3. Choosing 6 or the empty entry collides with nobody, so no question comes.
    void speedLaunch_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::addColumn<bool>("asked");
        QTest::newRow("taken, Yes") << 3 << int(msgboxmodule::Answer::Yes) << 3 << 0 << true;
        QTest::newRow("taken, No") << 3 << int(msgboxmodule::Answer::No) << 5 << 3 << true;
        QTest::newRow("free") << 6 << 0 << 6 << 3 << false;
        QTest::newRow("the empty entry") << 0 << 0 << 0 << 3 << false;
    }
    void speedLaunch() {
        QFETCH(int, chosen);
        QFETCH(int, answer);
        QFETCH(int, own);
        QFETCH(int, other);
        QFETCH(bool, asked);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t holder = addLoose(m, "/tmp/holder.txt", 1000);
        const int16_t i = addLoose(m, "/tmp/mine.txt", 1600);
        obj(m, holder).SpeedLaunch = 3;
        obj(m, i).SpeedLaunch = 5;
        // A 0 in the answer column marks the rows where no box is expected; nothing is queued for
        // them.
        if (answer)
            answerNextBoxes({answer});
        editWith(m, i, [chosen](frmEditLink *d) {
            d->cboSpeedLaunch->setCurrentIndex(chosen);
            d->cmdEditOK->click();
        });
        QCOMPARE(int(obj(m, i).SpeedLaunch), own);
        QCOMPARE(int(obj(m, holder).SpeedLaunch), other);
        // The question names the holder by its caption, so the user knows which shortcut would
        // lose the number.
        QCOMPARE(boxTexts(),
                 asked ? QStringList({"The selected Speed Launch number is already in use by "
                                      "\"holder.txt\", replace?"})
                       : QStringList());
    }

    void aStoredSpeedLaunchAboveNineStays() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/tmp/a.txt");
        // The list has no entry for 12, so the dialog shows no selection, index -1. OK must take
        // that as "unchanged" and not store it or clear the number.
        obj(m, i).SpeedLaunch = 12;
        int shown = 0;
        editWith(m, i, [&shown](frmEditLink *d) {
            shown = d->cboSpeedLaunch->currentIndex();
            d->cmdEditOK->click();
        });
        QCOMPARE(shown, -1);
        QCOMPARE(int(obj(m, i).SpeedLaunch), 12);
    }

    void saveAndOpenLaunchesAgain() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/missing/tool");
        // StartShortcut is called directly, without a mouse click, so the clicked shortcut is set
        // by hand.
        m.ClickShortcut = i;
        // One result for each launch, used in order: the first fails with 2, which the dialog
        // reports as "File not found", and the second, made by Save and Open, succeeds.
        ws.shell().answers = {2, ShellCode::Success};
        QString error;
        bool saveOpenShown = false;
        onNextModal([&](QWidget *w) {
            auto *d = qobject_cast<frmEditLink *>(w);
            error = d->lblError->text();
            saveOpenShown = d->cmdEditSaveOpen->isVisible();
            // The expected height is given in twips and converted, so the check does not depend on
            // a fixed pixel size.
            QCOMPARE(d->height(), Twips::toPixels(6075));
            d->txtPath->setPlainText("/usr/bin/true");
            d->cmdEditSaveOpen->click();
        });
        // Returns only after the dialog has closed and the second launch was made, so both
        // requests are there to check: index 0 is the failed launch, index 1 the one with the
        // corrected target.
        m.StartShortcut(i, false, QString(), false);
        QCOMPARE(error, QString("Error: File not found"));
        QVERIFY(saveOpenShown);
        QCOMPARE(ws.shell().requests.size(), 2);
        QCOMPARE(ws.shell().requests[1].file, QString("/usr/bin/true"));
        QCOMPARE(obj(m, i).Path, QString("/usr/bin/true"));
    }

    void anErrorInsideOpensASecondDialog() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/opt/missing/tool");
        m.ClickShortcut = i;
        // Both launches fail, with different codes, so the text in the second dialog proves that
        // it reports the second failure ("Path not found") and not the first one again.
        ws.shell().answers = {2, 3};
        QPointer<frmEditLink> first;
        QPointer<frmEditLink> second;
        bool firstAliveInside = false;
        QString secondError;
        onNextModal([&](QWidget *w) {
            first = qobject_cast<frmEditLink *>(w);
            first->txtPath->setPlainText("/opt/other/tool");
            // This click does not return until the relaunch has failed and the second dialog has
            // been opened and cancelled. The two dialogs are therefore nested, and the first has
            // to outlive the second.
            first->cmdEditSaveOpen->click();
            // The first opener reads its own dialog after the second one closed.
            QVERIFY(first);
            // The second dialog was cancelled, the first was not. A result shared between the two
            // would make the first opener believe that its own edit had been cancelled.
            QVERIFY(!first->CancelDialog);
        });
        // Handlers are used in the order they were registered. This one runs while the first is
        // still inside its click, so it must be in place before StartShortcut begins.
        onNextModal([&](QWidget *w) {
            second = qobject_cast<frmEditLink *>(w);
            firstAliveInside = !first.isNull() && first != second;
            secondError = second->lblError->text();
            second->cmdEditCancel->click();
        });
        m.StartShortcut(i, false, QString(), false);
        QVERIFY(firstAliveInside);
        QCOMPARE(secondError, QString("Error: Path not found"));
        QCOMPARE(ws.shell().requests.size(), 2);
        QVERIFY(!first);
        QVERIFY(!second);
    }

    // After a failed launch the dialog shows the shortcut that failed, with an editable target,
    // even though it is part of a selection. The corrected path goes to a alone, but a confirm
    // tick still reaches b, because a is among the selected ones.
    void anErrorWithSeveralSelectedShowsOneShortcut() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/opt/missing/a", 1000);
        const int16_t b = addLoose(m, "/tmp/b.txt", 1600);
        select(m, {a, b});
        m.ClickShortcut = a;
        ws.shell().answers = {2};
        QString label;
        // OK still asks the style question here, as two shortcuts are selected; No keeps the style
        // out of this test.
        answerNextBoxes({msgboxmodule::Answer::No});
        onNextModal([&](QWidget *w) {
            auto *d = qobject_cast<frmEditLink *>(w);
            label = d->txtLabel->text();
            d->txtPath->setPlainText("/opt/found/a");
            d->chkConfirm->setChecked(true);
            d->cmdEditOK->click();
        });
        m.StartShortcut(a, false, QString(), false);
        QCOMPARE(label, QString("a"));
        QCOMPARE(obj(m, a).Path, QString("/opt/found/a"));
        QCOMPARE(obj(m, b).Path, QString("/tmp/b.txt"));
        QVERIFY(obj(m, a).Confirm);
        QVERIFY(obj(m, b).Confirm);
        QCOMPARE(askedBoxes().size(), 1); // the style question
    }

    // The dialog shows the current shortcut; the shortcuts selected without it are not its own.
    void editsReachOnlyTheShownShortcutWhenItIsNotSelected_data() {
        QTest::addColumn<bool>("launchError");
        QTest::newRow("a launch error while another shortcut is selected") << true;
        QTest::newRow("F2 after Ctrl+click unselected the current shortcut") << false;
    }
    void editsReachOnlyTheShownShortcutWhenItIsNotSelected() {
        QFETCH(bool, launchError);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t a = addLoose(m, "/opt/missing/a", 1000);
        const int16_t b = addLoose(m, "/tmp/b.txt", 1600);
        const int16_t c = addLoose(m, "/tmp/c.txt", 2200);
        obj(m, b).Color = 0x0000FF;
        // In both cases a stays out of the selection while others are in it, which is what sets
        // this apart from the forms for several shortcuts.
        if (launchError)
            select(m, {b});
        else
            select(m, {b, c});
        const QString before = recordOf(obj(m, b)) + recordOf(obj(m, c));
        // The size is taken from the label because recordOf does not include it.
        const double sizeBefore = m.lblShortcut(b)->font().pointSizeF();
        QString label;
        // Used for both ways in. It changes the common fields and the style, that is, everything
        // that would spread to other shortcuts if the selection were wrongly taken as the target.
        auto edit = [&label](frmEditLink *d) {
            label = d->txtLabel->text();
            d->txtTags->setText("mine");
            d->chkConfirm->setChecked(true);
            d->chkAdminPriv->setChecked(true);
            d->ChkBold->setChecked(true);
            d->txtSize->setText("15");
            d->cmdEditOK->click();
        };
        if (launchError) {
            ws.shell().answers = {2};
            onNextModal([edit](QWidget *w) { edit(qobject_cast<frmEditLink *>(w)); });
            m.StartShortcut(a, false, QString(), false);
        } else {
            editWith(m, a, edit);
        }
        QCOMPARE(label, QString("a"));
        QCOMPARE(obj(m, a).Tags, QString("mine"));
        QVERIFY(obj(m, a).Confirm && obj(m, a).Admin && obj(m, a).FontBold);
        QCOMPARE(m.lblShortcut(a)->font().pointSizeF(), 15.0);
        QCOMPARE(recordOf(obj(m, b)) + recordOf(obj(m, c)), before);
        QCOMPARE(m.lblShortcut(b)->font().pointSizeF(), sizeBefore);
        QVERIFY(askedBoxes().isEmpty()); // no style question: one shortcut is edited
    }

    void tagList() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/tmp/a.txt");
        QStringList seen;
        editWith(m, i, [&seen](frmEditLink *d) {
            QCOMPARE(d->cboTags->itemText(0), QString("Existing Tags"));
            // With no tags in use the list holds just its heading, so these two land at indexes 1
            // and 2.
            d->cboTags->addItem("mail");
            d->cboTags->addItem("work");
            // activated is emitted by hand because Qt sends it for a user's choice and not for
            // setCurrentIndex(). Entry 0 is the heading and must add nothing.
            Q_EMIT d->cboTags->activated(0);
            seen << d->txtTags->text();
            Q_EMIT d->cboTags->activated(1);
            seen << d->txtTags->text();
            Q_EMIT d->cboTags->activated(2);
            seen << d->txtTags->text();
            // The text already ends in a comma, so choosing "mail" has to give "x,mail" without a
            // second comma; "mail" followed by "work" had one inserted.
            d->txtTags->setText("x,");
            Q_EMIT d->cboTags->activated(1);
            seen << d->txtTags->text();
            d->cmdEditCancel->click();
        });
        QCOMPARE(seen, QStringList({"", "mail", "mail,work", "x,mail"}));
    }

    void browseButtons() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/tmp/a.txt");
        // The target and icon buttons draw from this one list in turn: first the target, then a
        // cancelled pick, then the icon. Another click in between would shift the answers.
        state().seams.openFileAnswers = {"/usr/bin/env", "", "/tmp/pic.png"};
        state().seams.folderAnswers = {"/var/tmp", ""};
        QStringList seen;
        editWith(m, i, [&seen](frmEditLink *d) {
            d->CmdBrowse->click();
            seen << d->txtPath->toPlainText();
            d->CmdBrowse->click(); // cancelled
            seen << d->txtPath->toPlainText();
            d->cmdBrowseStartIn->click();
            // The folder picker answers "/var/tmp" and the field gets "/var/tmp/": the closing
            // slash is added by the dialog. A cancelled pick leaves the field as it was.
            seen << d->txtStartIn->text();
            d->cmdBrowseStartIn->click(); // cancelled
            seen << d->txtStartIn->text();
            d->cmdChooseFileIcon->click();
            seen << d->txtIcon->text();
            d->cmdEditCancel->click();
        });
        QCOMPARE(seen, QStringList({"/usr/bin/env", "/usr/bin/env", "/var/tmp/", "/var/tmp/",
                                    "/tmp/pic.png"}));
    }

    void webSearchEncodesTheLabel_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("default engine") << "https://www.google.com/"
                                        << "my notes"
                                        << "https://www.google.com/search?q=my%20notes";
        QTest::newRow("delimiters stay in the value")
            << "search.example:8080"
            << "a&b=c#d+e/f?"
            << "http://search.example:8080/search?q=a%26b%3Dc%23d%2Be%2Ff%3F";
        QTest::newRow("no address") << "file:///etc/passwd"
                                    << "x"
                                    << "";
    }
    void webSearchEncodesTheLabel() {
        QFETCH(QString, setting);
        QFETCH(QString, label);
        QFETCH(QString, address);
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/tmp/a.txt");
        state().WebSearch = setting;
        editWith(m, i, [&label](frmEditLink *d) {
            // The label is typed but not saved before the search, so the search has to use the
            // field's text and not the stored caption.
            d->txtLabel->setText(label);
            d->cmdGoogle->click();
            d->cmdEditCancel->click();
        });
        if (address.isEmpty()) {
            QVERIFY(ws.shell().requests.isEmpty());
        } else {
            QCOMPARE(ws.shell().requests.size(), 1);
            QCOMPARE(ws.shell().requests[0].file, address);
            QCOMPARE(ws.shell().requests[0].verb, QString());
        }
    }

    void colourAndBoldCaptions() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addLoose(m, "/tmp/a.txt");
        // The colour picker's answers in order of use: the first is a cancelled choice, taken by
        // the swatch button, the second goes to the click on the caption Label5.
        state().seams.colorAnswers = {std::nullopt, 0x123456};
        editWith(m, i, [](frmEditLink *d) {
            // A click on a caption works like a click on the control it belongs to: Label6 ticks
            // the bold box and Label5 opens the colour picker.
            QTest::mouseClick(d->Label6, Qt::LeftButton);
            QVERIFY(d->ChkBold->isChecked());
            d->PicLinkColor->click(); // cancelled: the swatch stays
            QTest::mouseClick(d->Label5, Qt::LeftButton);
            d->cmdEditOK->click();
        });
        QCOMPARE(obj(m, i).Color, 0x123456);
        QVERIFY(obj(m, i).FontBold);
    }

    // Needs no workspace, as it works on the settings text alone. A default value leaves the
    // section out; a changed one adds the header with the value on the line after it.
    void webSearchSettingWrittenOnlyWhenChanged() {
        SettingsFileOutput out;
        QVERIFY(!SettingsFile::lines(out).contains("[WebSearch]"));
        out.Values.WebSearch = "https://search.example/";
        const QStringList lines = SettingsFile::lines(out);
        const qsizetype at = lines.indexOf("[WebSearch]");
        QVERIFY(at > 0);
        QCOMPARE(lines[at + 1], QString("https://search.example/"));
        // Written out and read back over default values, so the address can only have come from
        // the text and not from what was passed in.
        const SettingsFileContent back =
            SettingsFile::read(SettingsFile::write(out), SettingsValues{});
        QCOMPARE(back.Values.WebSearch, QString("https://search.example/"));
    }
};

// Supplies the program's entry point for this class. The .moc include after it is needed because a
// class with Q_OBJECT is defined in a .cpp file and not in a header.
TAVENDREL_TEST_MAIN(TestShortcutProperties)
#include "test_shortcut_properties.moc"

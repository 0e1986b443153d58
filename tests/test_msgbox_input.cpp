// Message boxes, the input box and the About window, driven as a user would.
#include "core/ForceFore.h"
#include "core/frmInput.h"
#include "core/frmSplash.h"
#include "core/msgboxmodule.h"
#include "platform/windowing.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Clicks a button of the next real message box once it is open, noting its icon.
void clickInNextBox(QMessageBox::StandardButton button, QMessageBox::Icon *icon) {
    // The zero timer is queued before the caller opens its box, and it fires inside that box's own
    // event loop, so the blocking call finds its click already waiting. The pointer is copied into
    // the lambda, so the variable behind it must live until the box has closed.
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // With no message box open at that moment nothing is clicked, and the icon keeps the value
        // the caller gave it.
        if (!box)
            return;
        *icon = box->icon();
        // QMessageBox::button gives null for a button the box lacks, so the caller must name one
        // that its style puts there. The icon is read first because the click ends the box.
        box->button(button)->click();
    });
}

} // namespace

// Real boxes are driven by a zero timer, queued before the call that blocks; recorded ones take
// their answers from a queue filled beforehand, and modal forms are handed to the onNextModal
// callback. That setup has to come before the call that opens the window, since the call returns
// only once the window is done with.
class TestMsgBoxInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void realBoxesFollowTheirStyle() {
        Workspace ws;
        // With the seams off, MsgBoxOnTop opens a real QMessageBox instead of recording the
        // question and answering it.
        state().seams.active = false;
        QString text, title;
        bool topmost = false;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // What the box shows is copied into locals while it is open, and compared after the call
        // below has returned.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            title = box->windowTitle();
            topmost = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            format = box->textFormat();
            icon = box->icon();
            QVERIFY(box->button(QMessageBox::Yes) && box->button(QMessageBox::No));
            QVERIFY(!box->button(QMessageBox::Ok));
            box->button(QMessageBox::Yes)->click();
        });
        // The style is a sum: 36 = 32 + 4, the question icon with Yes and No.
        const int answer = msgboxmodule::MsgBoxOnTop("<b>Delete?</b>", 36, "Tavendrel");
        QCOMPARE(answer, msgboxmodule::Answer::Yes);
        QCOMPARE(text, QString("<b>Delete?</b>"));
        // Plain text keeps the tags visible as typed, so a name or text holding markup cannot
        // change how the question looks.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(title, QString("Tavendrel"));
        QVERIFY(topmost);
        QCOMPARE(icon, QMessageBox::Question);

        QMessageBox::Icon warning = QMessageBox::NoIcon;
        clickInNextBox(QMessageBox::Cancel, &warning);
        // 1 + 48 is OK and Cancel with the warning icon; Cancel is the button clicked.
        QCOMPARE(msgboxmodule::MsgBoxOnTop("x", 1 + 48, "Error"), msgboxmodule::Answer::Cancel);
        QCOMPARE(warning, QMessageBox::Warning);
    }

    void seamsRecordAndAnswer() {
        Workspace ws;
        // Only the first box has a queued answer. The later two fall back on a default that
        // follows their style: OK for 64, Yes for 36.
        answerNextBoxes({msgboxmodule::Answer::No});
        QCOMPARE(msgboxmodule::MsgBoxOnTop("first", 36, "T"), msgboxmodule::Answer::No);
        QCOMPARE(msgboxmodule::MsgBoxOnTop("second", 64, "T"), msgboxmodule::Answer::OK);
        QCOMPARE(msgboxmodule::MsgBoxOnTop("third", 36, "T"), msgboxmodule::Answer::Yes);
        QCOMPARE(askedBoxes().size(), 3);
        QCOMPARE(askedBoxes()[1].text, QString("second"));
        QCOMPARE(askedBoxes()[1].style, 64);
    }

    void noCollapseHoldsTheHeartbeatUnlessSuspended() {
        Workspace ws;
        frmMain &m = ws.main();
        QVERIFY(m.TimerHide.isActive());
        bool activeDuringBox = true;
        // The observer runs while the box counts as open. The flag starts as true, so the check
        // below fails if the observer is never called.
        state().seams.boxObserver = [&](const AskedBox &) {
            activeDuringBox = m.TimerHide.isActive();
        };
        msgboxmodule::MsgBoxOnTopNoCollapse("held", 64, "Tavendrel");
        QVERIFY(!activeDuringBox);
        QVERIFY(m.TimerHide.isActive());

        // With the suspension ticked and the timer stopped, closing the box must not start the
        // timer as it did above.
        m.mnuSuspendSlideOut->setChecked(true);
        m.TimerHide.stop();
        msgboxmodule::MsgBoxOnTopNoCollapse("suspended", 64, "Tavendrel");
        QVERIFY(!m.TimerHide.isActive()); // a suspension survives the box
    }

    void inputBoxAnswers() {
        Workspace ws;
        // Starts as true, so the check after the first call shows that an answered box clears the
        // flag.
        bool cancelled = true;
        answerNextInput("");
        QCOMPARE(InputBox("Name?", "default", &cancelled), QString());
        QVERIFY(!cancelled);
        answerNextInput("Work");
        QCOMPARE(InputBox("Name?", "", &cancelled), QString("Work"));
        // Escape throws away what was typed: the result is empty, and the flag is what reports the
        // cancel.
        onNextModal([](QWidget *w) {
            auto *in = qobject_cast<frmInput *>(w);
            QTest::keyClicks(in->txtInput, "typed");
            QTest::keyClick(in, Qt::Key_Escape);
        });
        QCOMPARE(InputBox("Name?", "", &cancelled), QString());
        QVERIFY(cancelled);
    }

    void inputBoxShowsItsDefaultSelectedAndLimitsTheLength() {
        Workspace ws;
        frmInput form(&ws.main());
        form.DisplayInput("Prompt", "abc");
        QCOMPARE(form.lblCaption->text(), QString("Prompt"));
        QCOMPARE(form.lblCaption->textFormat(), Qt::PlainText);
        form.show();
        // The default is selected in full, so the first key typed replaces it.
        QCOMPARE(form.txtInput->selectedText(), QString("abc"));
        form.txtInput->clear();
        // Of the 120 characters typed, the field keeps 100.
        QTest::keyClicks(form.txtInput, QString(120, 'x'));
        QCOMPARE(form.txtInput->text().size(), 100);
        QVERIFY(!form.CancelDialog);
    }

    void inputBoxIsTopmostOnlyWithOnTop() {
        Workspace ws;
        frmInput on(&ws.main());
        on.DisplayInput("p", "");
        QVERIFY(Windowing::staysOnTop(&on));
        // The first form went on top with the setting untouched; the second is made and filled
        // after the change, so it takes the new value.
        state().OnTop = false;
        frmInput off(&ws.main());
        off.DisplayInput("p", "");
        QVERIFY(!Windowing::staysOnTop(&off));
    }

    void copyModeCopiesTheResult() {
        Workspace ws;
        frmInput byKey(&ws.main());
        byKey.SetCopyMode();
        byKey.DisplayInput("Result:", "42");
        byKey.show();
        // The key copies the result and closes the form as accepted, whereas the button below
        // copies too but leaves CancelDialog set.
        QTest::keyClick(&byKey, Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("42"));
        QVERIFY(byKey.isHidden());
        QVERIFY(!byKey.CancelDialog);

        frmInput byMouse(&ws.main());
        byMouse.SetCopyMode();
        // A different value from the first form's, so the clipboard check cannot pass on the 42
        // left there.
        byMouse.DisplayInput("Result:", "17");
        byMouse.show();
        QTest::mouseClick(byMouse.cmdCancel, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("17"));
        QVERIFY(byMouse.CancelDialog);
    }

    void aboutWindow() {
        Workspace ws;
        frmMain &m = ws.main();
        bool heartbeatDuring = true;
        onNextModal([&](QWidget *w) {
            auto *about = qobject_cast<frmSplash *>(w);
            QVERIFY(about);
            heartbeatDuring = m.TimerHide.isActive();
            QVERIFY(about->isEnabled());
            QVERIFY(about->lblLoad->isHidden());
            for (QLabel *l : {about->lblUpdate, about->lblVersion, about->lblClose,
                              about->lblDonate, about->lblBackup, about->imgHeart})
                QVERIFY(!l->isHidden());
            QVERIFY(about->ImgRSS->isHidden());
            QCOMPARE(about->lblVersion->text(), QString("Tavendrel v3.7.00"));
            QVERIFY(about->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QTest::keyClick(about, Qt::Key_A); // any key closes it
            QVERIFY(about->isHidden());
        });
        // Blocks until the callback above has closed the window; the heartbeat is stopped for that
        // time and runs again afterwards.
        m.mnuAbout_Click();
        QVERIFY(!heartbeatDuring);
        QVERIFY(m.TimerHide.isActive());
    }

    void aboutLinks() {
        Workspace ws;
        state().WebServer = QStringLiteral("https://www.tavendrel.example/"); // the links' server
        onNextModal([&](QWidget *w) {
            auto *about = qobject_cast<frmSplash *>(w);
            answerNextBoxes({msgboxmodule::Answer::No});
            QTest::mouseClick(about->lblBackup, Qt::LeftButton);
            // 68 = 64 + 4, the information icon with Yes and No.
            QCOMPARE(askedBoxes().last().style, 68);
            QVERIFY(askedBoxes().last().text.startsWith("Since all the settings are saved"));
            QVERIFY(about->isVisible()); // No: nothing saved, the window stays
            QVERIFY(ws.shell().requests.isEmpty());

            answerNextBoxes({msgboxmodule::Answer::Yes});
            QTest::mouseClick(about->lblDonate, Qt::LeftButton);
            QCOMPARE(ws.shell().requests.size(), 1);
            QVERIFY(ws.shell().requests.last().file.endsWith("tavendrel.html"));
            QVERIFY(about->isVisible());

            // Yes to the backup opens the data folder and closes the window, unlike the donation
            // link, which leaves it open.
            answerNextBoxes({msgboxmodule::Answer::Yes});
            QTest::mouseClick(about->lblBackup, Qt::LeftButton);
            QCOMPARE(ws.shell().requests.last().verb, QString("open"));
            QCOMPARE(ws.shell().requests.last().file, state().DataFolder);
            QVERIFY(about->isHidden());
        });
        ws.main().mnuAbout_Click();
        // The message boxes asked from within the window are not listed here, only the window
        // itself.
        QCOMPARE(state().seams.modalsShown, QStringList{"frmSplash"});
    }

    void onlineTourOpensThePage() {
        Workspace ws;
        state().WebServer = QStringLiteral("https://www.tavendrel.example/");
        ws.main().mnuTips_Click();
        QCOMPARE(ws.shell().requests.size(), 1);
        QVERIFY(ws.shell().requests[0].file.endsWith("tavendrel_tour.html"));
        QCOMPARE(ws.shell().requests[0].show, 1);
    }

    void forceForegroundShowsTheWindow() {
        Workspace ws;
        // Hidden first, so that being visible afterwards is the work of ForceForeground.
        ws.main().hide();
        QVERIFY(ForceFore::ForceForeground(&ws.main()));
        QVERIFY(ws.main().isVisible());
    }
};

TAVENDREL_TEST_MAIN(TestMsgBoxInput)
#include "test_msgbox_input.moc"

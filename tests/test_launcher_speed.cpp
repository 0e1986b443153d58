// The speed-launch list on the real workspace: its rows, a click or a digit to start, and what
// closes it; the shortcuts start through the recording shell.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Shape.h"
#include "core/Surface.h"
#include "core/Twips.h"
#include "launcher/frmQuickLaunch.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>

namespace {

// Dereferences the slot's object without a check, so `i` must be an occupied slot, such as an
// index returned by addWithDigit.
clsShortcut &shortcut(int16_t i) {
    return *state().ShortcutSlots[size_t(i)].Obj;
}

// Takes the new index from ShortcutCount - 1, which relies on AddFile putting the shortcut in the
// last slot. Each one lands 300 twips below the one before (600, 900, 1200), so they don't overlap
// at one point.
int16_t addWithDigit(frmMain &m, const QString &name, int digit) {
    QString path = QStringLiteral("/opt/apps/") + name;
    m.AddFile(path, m.picBack, 1200, float(600 + 300 * state().ShortcutCount));
    const auto i = int16_t(state().ShortcutCount - 1);
    shortcut(i).FullCaption = name;
    shortcut(i).SpeedLaunch = uint8_t(digit);
    return i;
}

// The row texts, digit and caption, top to bottom.
QStringList rows(frmQuickLaunch *list) {
    QList<QLabel *> digits = list->findChildren<QLabel *>("lblDigit");
    QList<QLabel *> texts = list->findChildren<QLabel *>("lblRow");
    // findChildren follows the object tree, not the screen, so both lists are sorted by height
    // before they are paired by index.
    std::sort(digits.begin(), digits.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
    std::sort(texts.begin(), texts.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
    QStringList shown;
    // Stops at the shorter list, so a missing label gives fewer rows instead of a read past the
    // end.
    for (int i = 0; i < digits.size() && i < texts.size(); ++i)
        shown << digits[i]->text() + " " + texts[i]->text();
    return shown;
}

// Rows start at 480 twips and repeat every 360; the point lies 100 twips into the row. Digit 3
// gives 480 + 720 + 100 = 1300. The result is relative to the list, so a caller that clicks
// picBody itself subtracts its position again.
QPoint rowPoint(frmQuickLaunch *list, int digit) {
    return QPoint(Twips::toPixels(1200), Twips::toPixels(480 + 360 * (digit - 1) + 100)) +
           list->picBody->pos();
}

// Runs `act` on the list while it is open.
void whileOpen(frmMain &m, std::function<void(frmQuickLaunch *)> act) {
    bool seen = false;
    // Registered before the list opens, because the handler has to run while ShowQuickLaunch is
    // still showing it. A failed QVERIFY in here leaves only the lambda; `seen` then stays false,
    // and the check after the call fails the test itself.
    onNextModal([&seen, act](QWidget *w) {
        auto *list = qobject_cast<frmQuickLaunch *>(w);
        QVERIFY(list);
        seen = true;
        act(list);
    });
    m.ShowQuickLaunch();
    QVERIFY(seen);
}

} // namespace

class TestLauncherSpeed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyListShowsNineEmptyRowsAndADigitOpensTheLauncher() {
        Workspace ws;
        frmMain &m = ws.main();
        whileOpen(m, [&m](frmQuickLaunch *list) {
            QStringList expected;
            for (int d = 1; d <= 9; ++d)
                expected << QString::number(d) + " - empty -";
            QCOMPARE(rows(list), expected);
            for (Surface *icon : list->picIcon)
                QVERIFY(icon->isHidden());
            // No shortcut has digit 4, so the key isn't lost: the list closes and the launcher
            // opens with "4" already typed.
            QTest::keyClick(list, Qt::Key_4);
            QVERIFY(!list->isVisible());
            QVERIFY(m.LauncherOpen());
            QCOMPARE(m.cboSearch->currentText(), QString("4"));
        });
    }

    // Slots 0 and 1 share digit 3. The list shows and starts the higher one, while the digit
    // pressed on the workspace starts the lower one, so the two lookups must not be merged.
    void theHighestSlotIsShownAndAClickStartsIt() {
        Workspace ws;
        frmMain &m = ws.main();
        addWithDigit(m, "First three", 3);
        addWithDigit(m, "Second three", 3);
        addWithDigit(m, "Five", 5);
        whileOpen(m, [&ws](frmQuickLaunch *list) {
            const QStringList shown = rows(list);
            QCOMPARE(shown[2], QString("3 Second three"));
            QCOMPARE(shown[4], QString("5 Five"));
            QVERIFY(!list->picIcon[2]->isHidden());
            // QuickLaunchRows is indexed by the digit itself, while `shown` and picIcon count from
            // 0: digit 3 is QuickLaunchRows[3] but picIcon[2]. Its top is 480 + 720 = 1200 twips.
            QCOMPARE(list->QuickLaunchRows[3].RowTop, int32_t(480 + 360 * 2));
            QTest::mouseClick(list->picBody, Qt::LeftButton, {},
                              rowPoint(list, 3) - list->picBody->pos());
            QVERIFY(!list->isVisible());
            QCOMPARE(ws.shell().requests.size(), 1);
            QCOMPARE(ws.shell().requests[0].file, QString("/opt/apps/Second three"));
        });
        // The digit on the workspace starts the lowest slot.
        ws.shell().requests.clear();
        QVERIFY(m.SpeedLaunchByKey('3'));
        QCOMPARE(ws.shell().requests[0].file, QString("/opt/apps/First three"));
    }

    // A picture file as a shortcut's own icon is drawn as that picture, as on the workspace.
    void aPictureFileIconShowsItsPicture() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t i = addWithDigit(m, "Painted", 4);
        // One solid colour, so the pixel sampled below is red however the picture is scaled.
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        const QString picture = ws.tempPath() + "/tool.png";
        QVERIFY(red.save(picture));
        shortcut(i).Icon = picture;
        QColor drawn;
        whileOpen(m, [&drawn](frmQuickLaunch *list) {
            QVERIFY(!list->picIcon[3]->isHidden());
            drawn = list->picIcon[3]->Image().pixelColor(8, 8);
            // Nothing is started here that would close the list, so the handler closes it. The
            // colour was copied out before, since `drawn` is compared after the list is gone.
            list->close();
        });
        QCOMPARE(drawn, QColor(Qt::red));
    }

    void aTagStartShortcutStartsItsTags() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t starter = addWithDigit(m, "Work set", 5);
        shortcut(starter).TagStart = true;
        shortcut(starter).Tags = "work";
        // Digit 0 lies outside the rows 1 to 9, so this one can start only through its tag. "Work"
        // against "work" also shows that case is ignored.
        shortcut(addWithDigit(m, "Mail", 0)).Tags = "Work";
        whileOpen(m, [&ws](frmQuickLaunch *list) {
            list->Form_MouseDown(float(list->QuickLaunchRows[5].RowTop + 10));
            // Two starts: the starter carries its own tag and is started along with "Mail".
            QCOMPARE(ws.shell().requests.size(), 2);
        });
    }

    void emptyRowsAndGapsOnlyClose() {
        Workspace ws;
        frmMain &m = ws.main();
        addWithDigit(m, "One", 1);
        whileOpen(m, [&ws](frmQuickLaunch *list) {
            // Row 1 begins at 480, so this is 780: past the row's sensitive part, yet still above
            // row 2 at 840.
            list->Form_MouseDown(float(list->QuickLaunchRows[1].RowTop + 300)); // between rows
            QVERIFY(!list->isVisible());
            QVERIFY(ws.shell().requests.isEmpty());
        });
        whileOpen(m, [&ws](frmQuickLaunch *list) {
            QTest::mouseClick(list->picBody, Qt::LeftButton, {},
                              rowPoint(list, 7) - list->picBody->pos());
            QVERIFY(!list->isVisible());
            QVERIFY(ws.shell().requests.isEmpty());
        });
    }

    void markerFollowsThePointerAndTheTitleCloses() {
        Workspace ws;
        frmMain &m = ws.main();
        whileOpen(m, [](frmQuickLaunch *list) {
            // 480 + 1440 + 50 = 1970 twips, inside the row of digit 5, whose icon is picIcon[4].
            list->Form_MouseMove(float(480 + 360 * 4 + 50));
            QVERIFY(!list->shpSel->isHidden());
            // The marker sits 96 twips below the icon's top. Widgets stand on whole pixels, so
            // converting back to twips may be off by up to a pixel.
            QVERIFY(std::abs(Twips::top(list->shpSel) - (Twips::top(list->picIcon[4]) + 96)) <
                    Twips::fromPixels(1) + 1);
            list->Form_MouseMove(float(480 + 360 * 4 + 300)); // between rows: it stays
            QVERIFY(!list->shpSel->isHidden());
            list->lblSpeedLaunch_MouseMove();
            QVERIFY(list->shpSel->isHidden());
            QTest::mouseClick(list->lblSpeedLaunch, Qt::LeftButton);
            QVERIFY(!list->isVisible());
        });
    }

    // Unlike a digit without a shortcut, a letter isn't handed on to the launcher.
    void anotherKeyOnlyCloses() {
        Workspace ws;
        frmMain &m = ws.main();
        addWithDigit(m, "One", 1);
        whileOpen(m, [&m, &ws](frmQuickLaunch *list) {
            QTest::keyClick(list, Qt::Key_X);
            QVERIFY(!list->isVisible());
            QVERIFY(!m.LauncherOpen());
            QVERIFY(ws.shell().requests.isEmpty());
        });
    }

    // The list closes when another window takes the foreground, once it has had it itself.
    void losingTheForegroundCloses() {
        Workspace ws;
        frmMain &m = ws.main();
        whileOpen(m, [](frmQuickLaunch *list) {
            list->TimeUnload_Timer(); // not yet active: it stays
            QVERIFY(list->isVisible());
            list->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(list, TavendrelWaitMs));
            list->TimeUnload_Timer();
            QVERIFY(list->isVisible());
            // Lives until the handler ends, so it keeps the foreground during the whole wait
            // below.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other, TavendrelWaitMs));
            // The timer isn't called by hand this time; the list has to notice the loss by itself
            // within ten seconds.
            QTRY_VERIFY_WITH_TIMEOUT(!list->isVisible(), 10000);
        });
    }

    void shiftQuestionMarkAndTheMenuOpenIt() {
        Workspace ws;
        frmMain &m = ws.main();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m, TavendrelWaitMs));
        onNextModal([](QWidget *) {});
        // Sent to the widget with the focus, as a real key would be, or to the window when none
        // has it.
        QTest::keyClick(m.focusWidget() ? m.focusWidget() : &m, Qt::Key_Question,
                        Qt::ShiftModifier);
        onNextModal([](QWidget *) {});
        m.mnuSpeedLaunch_Click();
        // The handlers check nothing; this count proves that the key and the menu item each opened
        // the list once.
        QCOMPARE(state().seams.modalsShown.count("frmQuickLaunch"), 2);
    }
};

TAVENDREL_TEST_MAIN(TestLauncherSpeed)
#include "test_launcher_speed.moc"

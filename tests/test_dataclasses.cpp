// The data classes: what a new object holds and the setters that keep a field.
#include "core/clsContainer.h"
#include "core/clsPicture.h"
#include "core/clsShortcut.h"
#include "support/TestMain.h"

// Each test builds its own objects, so no state passes from one to the next. The setters are
// checked by filling a record first and then writing it again in part, which tells a kept field
// from a stored one. The argument that means "leave this field alone" differs by setter: -1 for
// the rectangles, 0 for the shrink size, an empty string for the reminder's texts.
class TestDataClasses : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newObjectsHoldZeros() {
        const clsShortcut s;
        QCOMPARE(s.Color, 0); // black, not "follow the container"
        QCOMPARE(s.SpeedLaunch, uint8_t(0));
        QVERIFY(s.Path.isEmpty() && s.Tags.isEmpty());
        QVERIFY(!s.Admin && !s.Confirm && !s.Command);
        const clsPicture p;
        QCOMPARE(p.counter, 0);
        // Being const, this object also holds the getters called on it to be const methods;
        // without that the test would not compile.
        const clsContainer c;
        QCOMPARE(c.GetSize(), ContainerRect{});
        QCOMPARE(c.AutoRefresh, int16_t(0));
        QVERIFY(!c.Detached && !c.RSS && !c.tag && !c.HideToolbar);
        QCOMPARE(c.GetShrinkSize(), ShrinkIconSize{});
        QVERIFY(!c.GetReminder().IsReminder);
    }

    void rectangleSettersKeepMinusOne_data() {
        QTest::addColumn<QList<int>>("args");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> start{100, 200, 300, 400};
        QTest::newRow("only top") << QList<int>{-1, 500, -1, -1} << QList<int>{100, 500, 300, 400};
        QTest::newRow("nothing") << QList<int>{-1, -1, -1, -1} << start;
        QTest::newRow("all") << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4};
        QTest::newRow("zero is stored") << QList<int>{0, -1, 0, -1} << QList<int>{0, 200, 0, 400};
    }
    // One table serves all three rectangle setters, each filled with 100, 200, 300, 400 first. For
    // {0, -1, 0, -1} the result is 0, 200, 0, 400: zero is a real coordinate here, so it cannot
    // double as the "keep" mark.
    void rectangleSettersKeepMinusOne() {
        QFETCH(QList<int>, args);
        QFETCH(QList<int>, expected);
        const ContainerRect want{expected[0], expected[1], expected[2], expected[3]};
        clsContainer c;
        c.SetSize(100, 200, 300, 400);
        c.SetSize(args[0], args[1], args[2], args[3]);
        QCOMPARE(c.GetSize(), want);
        c.SetDetachedSize(100, 200, 300, 400);
        c.SetDetachedSize(args[0], args[1], args[2], args[3]);
        QCOMPARE(c.GetDetachedSize(), want);
        c.SetDetachedLabelPos(100, 200, 300, 400);
        c.SetDetachedLabelPos(args[0], args[1], args[2], args[3]);
        QCOMPARE(c.GetDetachedLabelPos(), want);
    }

    void shrinkSizeKeepsZero() {
        clsContainer c;
        c.SetShrinkSize(700, 950);
        // Each field is judged alone: 0 keeps the 700 while 870 replaces 950.
        c.SetShrinkSize(0, 870);
        QCOMPARE(c.GetShrinkSize(), (ShrinkIconSize{700, 870}));
        c.SetShrinkSize(0, 0);
        QCOMPARE(c.GetShrinkSize(), (ShrinkIconSize{700, 870}));
        // Only exact zero keeps a field; a negative number is stored like any other.
        c.SetShrinkSize(-5, 10);
        QCOMPARE(c.GetShrinkSize(), (ShrinkIconSize{-5, 10}));
    }

    void reminderKeepsEmptyTexts() {
        clsContainer c;
        c.SetReminder(true, QStringLiteral("2026-12-24"), QStringLiteral("18:00"),
                      QStringLiteral("Christmas Eve, 6 PM"));
        // The flag is taken on every call, even when all texts are empty, so switching a reminder
        // off does not lose its date and time.
        c.SetReminder(false, QString(), QString(), QString());
        ReminderRecord r = c.GetReminder();
        QVERIFY(!r.IsReminder);
        QCOMPARE(r.DateStr, QStringLiteral("2026-12-24"));
        QCOMPARE(r.TimeStr, QStringLiteral("18:00"));
        c.SetReminder(true, QString(), QStringLiteral("19:00"), QString());
        r = c.GetReminder();
        QVERIFY(r.IsReminder);
        QCOMPARE(r.TimeStr, QStringLiteral("19:00"));
        // The readable text is not derived from the time: it still says 6 PM beside 19:00 until a
        // caller passes a new one.
        QCOMPARE(r.ReadbleTimeString, QStringLiteral("Christmas Eve, 6 PM"));
    }

    void gettersReturnCopies() {
        // What a getter gives is the caller's own: changing it, however it is held, leaves
        // the stored record as it was.
        clsContainer c;
        c.SetSize(1, 2, 3, 4);
        c.SetDetachedSize(5, 6, 7, 8);
        c.SetDetachedLabelPos(9, 10, 11, 12);
        c.SetShrinkSize(13, 14);
        c.SetReminder(true, "24/12/2024", "18:00", "Christmas Eve");
        // auto&& binds to a returned value or to a returned reference alike. Plain auto would copy
        // in both cases, and the test would pass even if a getter handed out the stored record
        // itself.
        auto &&size = c.GetSize();
        auto &&detached = c.GetDetachedSize();
        auto &&label = c.GetDetachedLabelPos();
        auto &&shrink = c.GetShrinkSize();
        auto &&reminder = c.GetReminder();
        size.X = detached.X = label.X = shrink.X = 99;
        reminder.IsReminder = false;
        reminder.DateStr = "01/01/2025";
        QCOMPARE(c.GetSize(), (ContainerRect{1, 2, 3, 4}));
        QCOMPARE(c.GetDetachedSize(), (ContainerRect{5, 6, 7, 8}));
        QCOMPARE(c.GetDetachedLabelPos(), (ContainerRect{9, 10, 11, 12}));
        QCOMPARE(c.GetShrinkSize(), (ShrinkIconSize{13, 14}));
        QVERIFY(c.GetReminder().IsReminder);
        QCOMPARE(c.GetReminder().DateStr, QString("24/12/2024"));
    }
};

TAVENDREL_TEST_MAIN(TestDataClasses)
#include "test_dataclasses.moc"

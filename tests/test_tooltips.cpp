// The program's own tooltip: armed by the pointer over a control, shown when it rested there
// (the rest is timed by the tip timer, fired here by hand), faded in and out step by step,
// word-wrapped, kept on the screen; and the multi-line standard tooltips of the controls.
#include "support/Containers.h"
#include "support/TestMain.h"

#include "core/MainModule.h"
#include "core/MultiLineTooltips.h"
#include "core/Twips.h"
#include "core/frmTip.h"
#include "workspace/ScreenEdges.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMimeData>
#include <QScreen>

using namespace testcontainers;

namespace {

// A detached window as the coloured article preview hands it the wheel turns.
class WheelTarget : public QWidget {
    Q_OBJECT
public:
    // The turns are kept in order of arrival, so a test can see both that a turn came through and
    // that it came only once.
    QList<int32_t> rotations;
    // Q_INVOKABLE registers the method with Qt's meta-object system, so it can be called by name
    // on a plain QWidget pointer. Its name and argument types are part of that contract.
    Q_INVOKABLE void MouseWheel(int32_t MouseKeys, int32_t Rotation, int32_t Xpos, int32_t Ypos) {
        Q_UNUSED(MouseKeys);
        Q_UNUSED(Xpos);
        Q_UNUSED(Ypos);
        rotations.append(Rotation);
    }
};

// Activation is asynchronous, so this waits until the program itself sees the workspace as its
// foreground window; a rest while another window is active gives no tip. A failed check leaves
// only this helper, and the calling test runs on.
void bringToFront(frmMain &m) {
    m.show();
    m.activateWindow();
    QTRY_COMPARE(MainModule::ForegroundFormHwnd(), &m);
}

// The pointer rests on the title of container n: the tip is armed, then the tip timer fires.
void restOnTitle(frmMain &m, int16_t n, QPoint at = QPoint(20, 5)) {
    // The handler is called by hand, so no test waits out the real rest time. The check before it
    // proves that the hover armed the timer; without it a hover that did nothing would go
    // unnoticed.
    hover(m.ContainerLabel(n), at);
    QVERIFY(m.TimerTip.isActive());
    m.TimerTip_Timer();
}

double twipsWidth(const QString &line, frmMain &m) {
    // Fractional metrics keep the pixel width unrounded before it is turned into twips, the unit
    // of the 3650 limit that the wrapping tests compare with.
    return QFontMetricsF(m.font()).horizontalAdvance(line) * Twips::PerPixel;
}

bool keepsSurrogatePairs(const QString &text) {
    // A character beyond the 16-bit range takes two units, a high surrogate and then a low one.
    // The text fails if a line break fell between them: the high half is then followed by a
    // carriage return instead of its low half.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            // Steps over the low half just checked; otherwise the next round would take it for a
            // lone one and refuse sound text.
            ++i;
        } else if (text[i].isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

// The event carries the position twice, in the widget's coordinates and in the screen's. Deriving
// the first from the second keeps them in agreement, and sending the event directly spares the
// toolkit's own delay.
QHelpEvent tipEventAt(QWidget *w, QPoint global) {
    return QHelpEvent(QEvent::ToolTip, w->mapFromGlobal(global), global);
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the rows for
// the slot of the same name. Timer handlers are mostly called by hand, so the steps are counted
// exactly and do not depend on the speed of the machine.
class TestTooltips : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTitleRestedOnShowsTheTipBesideTheCursorAndFadesIn() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        bringToFront(m);
        hover(m.ContainerLabel(n), QPoint(20, 5));
        QCOMPARE(m.TimerTip.interval(), 500);
        QVERIFY(m.TimerTip.isSingleShot());
        QVERIFY(!frmTip::Loaded()); // nothing before the rest is over
        m.TimerTip_Timer();
        frmTip *tip = frmTip::Loaded();
        QVERIFY(tip && tip->isVisible());
        QVERIFY(state().TipShown);
        QCOMPARE(m.TipTarget.data(), static_cast<QWidget *>(m.ContainerLabel(n)));
        QVERIFY(tip->lblTip->text().startsWith("Double Click: Fold/Unfold\r\n"));
        // The tip must not take the activation from the workspace, since a tip is only shown while
        // the workspace is in front.
        QVERIFY(tip->testAttribute(Qt::WA_ShowWithoutActivating));
        const QPoint cursor = QCursor::pos();
        QCOMPARE(Twips::left(tip), Twips::fromPixels(cursor.x()) + 200);
        QCOMPARE(Twips::top(tip), Twips::fromPixels(cursor.y()) + 200);
        // Nine steps of the fade-in timer: 25, 50, ... 200, then 220 and the timer stops.
        QCOMPARE(tip->Alpha(), 0);
        QVERIFY(tip->TimerFadeIn.isActive());
        QCOMPARE(tip->TimerFadeIn.interval(), 10);
        // The loop never returns to the event loop, so the running 10 ms timer cannot slip in a
        // step of its own between two checks.
        for (int step = 1; step <= 8; ++step) {
            tip->TimerFadeIn_Timer();
            QCOMPARE(tip->Alpha(), 25 * step);
        }
        // A ninth full step would give 225; the alpha is held at 220 instead, so the finished tip
        // stays slightly see-through.
        tip->TimerFadeIn_Timer();
        QCOMPARE(tip->Alpha(), 220);
        QVERIFY(!tip->TimerFadeIn.isActive());
        // Qt counts opacity from 0 to 1, so an alpha of 220 out of 255 is about 0.863.
        QCOMPARE(tip->windowOpacity(), 220 / 255.0);
    }

    void noTipWhenThePointerMovedOrAnotherWindowIsInFront() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        bringToFront(m);
        hover(m.ContainerLabel(n), QPoint(20, 5));
        QCursor::setPos(QCursor::pos() + QPoint(3, 0)); // more than 2 pixels
        m.TimerTip_Timer();
        QVERIFY(!frmTip::Loaded());
        // The hover had started the timer and the handler was called before it ran out, so finding
        // it idle shows that the handler stops it even when no tip comes.
        QVERIFY(!m.TimerTip.isActive());

        hover(m.ContainerLabel(n), QPoint(40, 5));
        // This time the pointer stays within the limit, so the other active window alone accounts
        // for the missing tip.
        QCursor::setPos(QCursor::pos() + QPoint(2, -2)); // still resting
        QWidget other;
        other.setGeometry(700, 500, 200, 100);
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        m.TimerTip_Timer();
        QVERIFY(!frmTip::Loaded());
        // The control counts as shown all the same: it is not armed again.
        QCOMPARE(m.TipTarget.data(), static_cast<QWidget *>(m.ContainerLabel(n)));
        hover(m.ContainerLabel(n), QPoint(60, 5));
        QVERIFY(!m.TimerTip.isActive());
    }

    void aTipComesAgainOnlyAfterThePointerCrossedTheBareSurface() {
        Workspace ws;
        frmMain &m = ws.main();
        std::vector<int16_t> made;
        // Four containers side by side: the left edges are 300, 2300, 4300 and 6300, and a width
        // of 1800 leaves a gap of 200 between neighbours.
        for (int i = 0; i < 4; ++i)
            made.push_back(make(m, 300 + i * 2000, 600, 1800, 2000));
        // One shortcut here and three in the second container take the numbers 0 to 3. The last
        // shortcut thus has the same number as the last container's place in the list, which a
        // memory holding only a number would confuse.
        const int16_t shortcut = addShortcut(ws, made[0], "plans.txt", 300, 300);
        for (int i = 0; i < 3; ++i)
            addShortcut(ws, made[1], QString("more%1.txt").arg(i), 300, 300 + 300 * i);
        QCOMPARE(shortcut, int16_t(0));
        const int16_t three = 3;
        QVERIFY(m.lblShortcut(three));
        bringToFront(m);
        // The tip of shortcut 3 was shown last ...
        m.ScheduleTooltip("shortcut three", m.lblShortcut(three), -1);
        m.TimerTip_Timer();
        m.HideTooltip();
        // Hiding takes the tip away but leaves the target remembered. That memory is what keeps
        // the same control silent on the next hover.
        QCOMPARE(m.TipTarget.data(), static_cast<QWidget *>(m.lblShortcut(three)));
        // ... which does not silence the title of container 3: another control.
        hover(m.ContainerLabel(made[3]), QPoint(20, 5));
        QVERIFY(m.TimerTip.isActive());
        m.TimerTip_Timer();
        QVERIFY(frmTip::Loaded());
        m.HideTooltip();
        // The same title again: nothing, until the pointer passed over the bare surface.
        hover(m.ContainerLabel(made[3]), QPoint(30, 5));
        QVERIFY(!m.TimerTip.isActive());
        // A point five pixels inside the lower right corner is clear of the containers. Passing
        // over it forgets the target, and only then may the same title arm the timer again.
        hover(m.picBack, QPoint(m.picBack->width() - 5, m.picBack->height() - 5));
        QVERIFY(!m.TipTarget);
        hover(m.ContainerLabel(made[3]), QPoint(20, 5));
        QVERIFY(m.TimerTip.isActive());
    }

    void leavingTheTitleFadesTheTipOutInSevenTicks() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000, 3000, 2000);
        bringToFront(m);
        restOnTitle(m, n);
        frmTip *tip = frmTip::Loaded();
        QVERIFY(tip);
        // The title's rectangle: the container's width, from its top edge to 10 pixels below
        // the title's height.
        const QRect box(m.Container(n)->mapToGlobal(QPoint(0, 0)), m.Container(n)->size());
        // The right side is exclusive while QRect::right() names the last column inside, hence the
        // added one: a box from 100 with a width of 200 has right() 299 and a Right of 300.
        const ScreenRect &r = state().TipRect;
        QCOMPARE(r.Left, box.left());
        QCOMPARE(r.Right, box.right() + 1);
        QCOMPARE(r.Top, box.top());
        // Top edge and title height are added in twips and converted once, so the rounding falls
        // on the sum; the 10 is added afterwards because it is already in pixels.
        QCOMPARE(r.Bottom, Twips::toPixels(Twips::fromPixels(box.top()) +
                                           Twips::height(m.ContainerLabel(n))) +
                               10);
        // This handler compares the pointer with TipRect. Inside the rectangle it changes nothing;
        // outside it starts the fade-out and stops its own timer, so the fade is started once.
        tip->TimerMouseMove_Timer(); // the pointer is still there
        QVERIFY(!tip->TimerFadeOut.isActive());
        QCursor::setPos(r.Right, r.Top); // the right line counts as outside
        tip->TimerMouseMove_Timer();
        QVERIFY(tip->TimerFadeOut.isActive());
        QVERIFY(!tip->TimerMouseMove.isActive());
        QCOMPARE(tip->TimerFadeOut.interval(), 5);
        // No fade-in step has run here, yet the first tick gives 216: the fade-out counts from its
        // own start value, not from the alpha reached so far. Each further tick takes off 40.
        for (int alpha : {216, 176, 136, 96, 56, 16}) {
            tip->TimerFadeOut_Timer();
            QCOMPARE(tip->Alpha(), alpha);
            QVERIFY(frmTip::Loaded());
        }
        // From 16 another 40 would lead below zero, so the seventh tick unloads the tip instead.
        // The pointer held in tip is not used after this.
        tip->TimerFadeOut_Timer();
        QVERIFY(!frmTip::Loaded());
        QVERIFY(!state().TipShown);
    }

    void hidingTheTipUnloadsItAtOnce() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        bringToFront(m);
        restOnTitle(m, n);
        // Without this check the test would also pass if no tip had ever come up.
        QVERIFY(frmTip::Loaded());
        // A press on the title hides it, as every press on a control does.
        QTest::mousePress(m.ContainerLabel(n), Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseRelease(m.ContainerLabel(n), Qt::LeftButton, {}, QPoint(20, 5));
        QVERIFY(!frmTip::Loaded());
        QVERIFY(!state().TipShown);
    }

    void aKeyGoesToTheWorkspaceAndACharacterClosesTheTip() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        bringToFront(m);
        restOnTitle(m, n);
        frmTip *tip = frmTip::Loaded();
        // F9 toggles the setting, so the value is read first and the test holds whichever way it
        // starts.
        const bool translucent = state().Translucent;
        QTest::keyClick(tip, Qt::Key_F9); // the workspace's F9: translucency
        QCOMPARE(state().Translucent, !translucent);
        // A function key is passed on and leaves the tip standing; the letter below types a
        // character and closes it.
        QVERIFY(frmTip::Loaded());
        QTest::keyClick(tip, Qt::Key_A);
        QVERIFY(!frmTip::Loaded());
    }

    void somethingDraggedOverTheTipClosesIt() {
        Workspace ws;
        frmMain &m = ws.main();
        const int16_t n = make(m, 1000, 1000);
        bringToFront(m);
        restOnTitle(m, n);
        frmTip *tip = frmTip::Loaded();
        QMimeData data;
        data.setText("dragged");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
        // The drag is sent to the label because that child covers nearly all of the tip, so a real
        // drag would meet it first. The event keeps only a pointer to the data, which must outlive
        // it.
        QApplication::sendEvent(tip->lblTip, &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(!frmTip::Loaded());
    }

    void aLongTipIsWrappedIntoItsWidestLabel() {
        Workspace ws;
        frmMain &m = ws.main();
        QStringList words;
        for (int i = 0; i < 40; ++i)
            words << QString("word%1").arg(i);
        // ShowTipWindow takes its text and colour from the shared state, so both must be set
        // before the call. A colour of -1 asks for the plain tip.
        state().TipText = words.join(' ');
        state().TipColor = -1;
        QCursor::setPos(100, 100);
        MainModule::ShowTipWindow(nullptr);
        frmTip *tip = frmTip::Loaded();
        QVERIFY(tip);
        QCOMPARE(Twips::width(tip->lblTip), 4000.0); // the unwrapped line is wider
        // The window is 150 twips larger than its label in width, 4000 + 150 = 4150, and in height
        // as well.
        QCOMPARE(Twips::width(tip), 4150.0);
        const QStringList lines = tip->lblTip->text().split("\r\n");
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(' ').simplified(), words.join(' '));
        // A line may pass 3650 by the width of one wide letter. Blanks at its ends are left out of
        // the measurement.
        for (const QString &line : lines)
            QVERIFY2(twipsWidth(line.trimmed(), m) <= 3650 + twipsWidth("W", m), qPrintable(line));
        // Every line fits the label: no line of the label is broken again.
        const int lineHeight = QFontMetrics(tip->lblTip->font()).lineSpacing();
        QVERIFY(tip->lblTip->height() <= lineHeight * (lines.size() + 1));
        QCOMPARE(Twips::height(tip), Twips::height(tip->lblTip) + 150);
    }

    void wrapping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << "Open the folder" << false;
        QTest::newRow("no blanks, trimmed only") << "\t  Folder\r\n" << false;
        // There is no blank within the first 400 letters, so the break has to fall inside the
        // word.
        QTest::newRow("one word wider than a line") << QString(400, 'm') + " end" << true;
        QTest::newRow("wide characters") << QString::fromUtf8("é漢字").repeated(200) + " x" << true;
        // Each of the 400 faces takes two UTF-16 units, so a break after an odd number of units
        // would split one.
        QTest::newRow("surrogate pairs") << QString::fromUtf8("😀").repeated(400) + " x" << true;
    }
    void wrapping() {
        QFETCH(QString, text);
        QFETCH(bool, cut);
        Workspace ws;
        frmMain &m = ws.main();
        const QString wrapped = MainModule::WrapTipText(text);
        QVERIFY(keepsSurrogatePairs(wrapped));
        const QStringList lines = wrapped.split("\r\n");
        QCOMPARE(lines.size() > 1, cut);
        // Text that fits comes back on one line, with only the whitespace at its ends removed.
        if (!cut)
            QCOMPARE(wrapped, MainModule::TrimWhitespace(text));
        QString joined;
        for (const QString &line : lines) {
            QVERIFY2(twipsWidth(line, m) <= 3650 + twipsWidth(QString::fromUtf8("😀"), m),
                     qPrintable(line));
            joined += line;
        }
        joined.remove(' ');
        // Blanks are dropped on both sides, since one may vanish at a break; every other character
        // must survive in order. For the trimmed row, the tab and the line end go with trimmed(),
        // which leaves "Folder" on both sides.
        QCOMPARE(joined, QString(text).remove(' ').trimmed());
    }

    void linesOfTheirOwnAreKept() {
        Workspace ws;
        const QString hints = "Double Click: Fold/Unfold\r\nCtrl Click: Toggle Selection\r\n"
                              "Right Click: Show Menu\r\nDrag: Change Location (Ctrl+Z: Undo)";
        QCOMPARE(MainModule::WrapTipText(hints), hints);
        // BreakTipLine ends its last line with a break too, while WrapTipText returns the text
        // without one.
        QCOMPARE(MainModule::BreakTipLine(hints), hints + "\r\n");
    }

    void breakingALineEndsEveryPieceWithALineBreak() {
        Workspace ws;
        const QString pieces = MainModule::BreakTipLine(QString(300, 'w'));
        QVERIFY(pieces.endsWith("\r\n"));
        // The last piece accounts for one break, so only a second one proves that the word was
        // cut.
        QVERIFY(pieces.count("\r\n") > 1);
        // With the breaks taken out, exactly 300 letters remain: none was lost or doubled at a
        // cut.
        QCOMPARE(QString(pieces).remove("\r\n"), QString(300, 'w'));
    }

    void wrappingStopsAtTheScreensHeight() {
        Workspace ws;
        frmMain &m = ws.main();
        const QString text = QString("many words ").repeated(20000);
        const QString wrapped = MainModule::WrapTipText(text);
        // The screen's height in whole lines, plus two. A screen 800 pixels high with a line
        // spacing of 16 would allow 800 / 16 + 2 = 52 lines.
        const int screenLines = QGuiApplication::primaryScreen()->virtualGeometry().height() /
                                    int(QFontMetricsF(m.font()).lineSpacing()) +
                                2;
        QVERIFY(wrapped.count("\r\n") + 1 <= screenLines);
        // The lower bound keeps a result that was cut down to almost nothing from passing.
        QVERIFY(wrapped.count("\r\n") > 10);
    }

    void ampersands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("doubled") << "News && Weather"
                                 << "News & Weather";
        QTest::newRow("lone") << "R&D"
                              << "R&D";
        QTest::newRow("lone at the end") << "Salt &"
                                         << "Salt &";
        // A pair becomes one ampersand and a lone one stays. Of three, the first two make one and
        // the third is kept, which leaves two.
        QTest::newRow("three") << "a &&& b"
                               << "a && b";
    }
    void ampersands() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // The text step is checked alone, before a workspace exists; the label must then show the
        // same result.
        QCOMPARE(MainModule::TipCaption(text), shown);
        Workspace ws;
        state().TipText = text;
        MainModule::ShowTipWindow(nullptr);
        QCOMPARE(frmTip::Loaded()->lblTip->text(), shown);
        // Plain text keeps the label from reading markup in a tip that happens to contain angle
        // brackets.
        QCOMPARE(frmTip::Loaded()->lblTip->textFormat(), Qt::PlainText);
    }

    void aTipNearTheRightEdgeEndsAtTheScreensEdge() {
        Workspace ws;
        const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
        state().TipText = "A tip near the edge of the screen";
        QCursor::setPos(screen.right() - 2, 50);
        MainModule::ShowTipWindow(nullptr);
        frmTip *tip = frmTip::Loaded();
        // QRect::right() is the last column on the screen, so the tip must end one further. With a
        // width of 1280 the pointer stands at 1277 and the tip ends at 1280. Only the horizontal
        // offset gives way; the 200 twips downwards stay.
        QCOMPARE(Twips::left(tip) + Twips::width(tip), Twips::fromPixels(screen.right() + 1));
        QCOMPARE(Twips::top(tip), Twips::fromPixels(50) + 200);
    }

    void aColouredPreviewPassesTheWheelOnToItsWindow() {
        Workspace ws;
        WheelTarget detached;
        state().TipText = "An article";
        // Any colour used here other than -1 makes the tip a preview, with a 9 point font instead
        // of 8.25 and a window to receive the wheel.
        state().TipColor = 0x00E1FDFF;
        MainModule::ShowTipWindow(&detached);
        frmTip *tip = frmTip::Loaded();
        QCOMPARE(tip->BackColor(), 0x00E1FDFF);
        QCOMPARE(tip->lblTip->font().pointSizeF(), 9.0);
        QCOMPARE(tip->font().pointSizeF(), 9.0);
        tip->MouseWheel(0, -120, 10, 10);
        QCOMPARE(detached.rotations, QList<int32_t>({-120}));
        // The first tip is unloaded so that Loaded() below can only mean the plain one.
        tip->Unload();
        // A plain tip has no window to pass the wheel to.
        state().TipColor = -1;
        MainModule::ShowTipWindow(&detached);
        // The window was passed in again, yet the tip does not keep it: the colour decides, not
        // the argument.
        QVERIFY(!frmTip::Loaded()->fFrmContainer);
        QCOMPARE(frmTip::Loaded()->lblTip->font().pointSizeF(), 8.25);
    }

    void standardTipsAreMultiLineAndCentredOnTheCursor() {
        Workspace ws;
        frmMain &m = ws.main();
        // The result tells whether this very call switched the handling on: false while it is
        // already on, true after it has been disabled.
        QVERIFY(!MultiLineTooltips::EnableMultiLineTooltips()); // the workspace's load did
        QWidget *w = m.PicDock;
        // The leading mark chooses the alignment and is cut from the text that is shown.
        w->setToolTip("<C>Collapse the workspace to its edge now");
        const QPoint at = w->mapToGlobal(QPoint(4, 4));
        QHelpEvent ev = tipEventAt(w, at);
        QApplication::sendEvent(w, &ev);
        QWidget *tip = MultiLineTooltips::ShownTip();
        QVERIFY(tip);
        QCOMPARE(MultiLineTooltips::ShownText(), QString("Collapse the workspace to its edge now"));
        QCOMPARE(MultiLineTooltips::ShownAlignment(), int(Qt::AlignHCenter));
        const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
        // The tip is centred on the pointer and then held on the screen. With a width of 200 on a
        // screen of 1280, a pointer at 30 gives -70, raised to 0, and one at 1250 gives 1150,
        // lowered to 1080.
        QCOMPARE(tip->x(),
                 std::min(std::max(0, at.x() - tip->width() / 2), screenWidth - tip->width()));
        QVERIFY(tip->width() <= 400 + 4);
        // A press anywhere hides it.
        QTest::mouseClick(m.picBack, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!MultiLineTooltips::ShownTip());
    }

    void standardTips_data() {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("shown");
        // Without a mark the text is aligned left. An x of 3 is less than half the tip's width, so
        // this row also reaches the limit at the left edge.
        QTest::newRow("left edge") << "Show Note" << 3 << int(Qt::AlignLeft) << "Show Note";
        QTest::newRow("right aligned")
            << "<r>Hide Note" << 300 << int(Qt::AlignRight) << "Hide Note";
    }
    void standardTips() {
        QFETCH(QString, tip);
        QFETCH(int, x);
        QFETCH(int, alignment);
        QFETCH(QString, shown);
        Workspace ws;
        frmMain &m = ws.main();
        m.picBack->setToolTip(tip);
        // This is a point on the screen, not on the surface; tipEventAt works out the widget's own
        // position from it.
        const QPoint at(x, 200);
        QHelpEvent ev = tipEventAt(m.picBack, at);
        QApplication::sendEvent(m.picBack, &ev);
        QWidget *window = MultiLineTooltips::ShownTip();
        QVERIFY(window);
        QCOMPARE(MultiLineTooltips::ShownText(), shown);
        QCOMPARE(MultiLineTooltips::ShownAlignment(), alignment);
        QCOMPARE(window->x(), std::max(0, x - window->width() / 2));
        QVERIFY(window->x() >= 0);
    }

    void aLongStandardTipWrapsWithinItsWidth() {
        Workspace ws;
        frmMain &m = ws.main();
        m.picBack->setToolTip(QString("A long explanation of what happens. ").repeated(20));
        QHelpEvent ev = tipEventAt(m.picBack, QPoint(600, 300));
        QApplication::sendEvent(m.picBack, &ev);
        QWidget *window = MultiLineTooltips::ShownTip();
        QVERIFY(window);
        QVERIFY(window->width() <= 404);
        // More than three line heights prove that the text was wrapped and not merely cut off at
        // the width limit.
        QVERIFY(window->height() > 3 * QFontMetrics(window->font()).height());
        // Without the multi-line handling the toolkit's own tip is left alone.
        MultiLineTooltips::DisableMultiLineTooltips();
        // Disabling also takes down the tip that is showing. The call below switches the handling
        // on again, so it is not left off for whatever runs next.
        QVERIFY(!MultiLineTooltips::ShownTip());
        QVERIFY(MultiLineTooltips::EnableMultiLineTooltips());
    }
};

TAVENDREL_TEST_MAIN(TestTooltips)
#include "test_tooltips.moc"

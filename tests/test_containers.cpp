// Creating containers and laying them out: the "&Container" command, the copies of slot 0,
// the container limit, the insert point, shrink icons, folder containers and the layout of
// the title strip on top and at the bottom.
#include "containers/ContainerState.h"
#include "core/ControlProps.h"
#include "core/Shape.h"
#include "core/Surface.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

#include <QFile>

namespace {

// Turns a control's name and slot number into the widget, so that tables of names can drive the
// checks in looks() and layout(). The name is the array's own, spelt exactly. An unknown name
// gives a null pointer, and the callers use the result without testing it, so a name added to one
// of their lists needs a line here as well.
QWidget *control(frmMain &m, const QString &name, int n) {
    if (name == "Container")
        return m.Container(n);
    if (name == "ContainerFrame")
        return m.ContainerFrame(n);
    if (name == "ContainerLabel")
        return m.ContainerLabel(n);
    if (name == "lblFoldUnfold")
        return m.lblFoldUnfold(n);
    if (name == "lblPinNote")
        return m.lblPinNote(n);
    if (name == "shapeNoteIndicator")
        return m.shapeNoteIndicator(n);
    if (name == "shapeShrink")
        return m.shapeShrink(n);
    if (name == "shapeTags")
        return m.shapeTags(n);
    if (name == "ContainerNote")
        return m.ContainerNote(n);
    if (name == "ContainerIcon")
        return m.ContainerIcon(n);
    return nullptr;
}

// What a person sees of each control of container n: its pointer (and whether it is its own),
// tip, font, colours, state, text and place in the container (the container's own place left
// out: the insert point follows the mouse).
QStringList looks(frmMain &m, int16_t n) {
    // One string is added per control, in the fixed order of the name list below. Two results can
    // therefore be compared entry by entry: the same position means the same control in both
    // lists.
    QStringList out;
    for (const char *name :
         {"Container", "ContainerFrame", "ContainerNote", "ContainerIcon", "lblFoldUnfold",
          "lblPinNote", "shapeNoteIndicator", "shapeShrink", "shapeTags", "ContainerLabel"}) {
        const QWidget *w = control(m, name, n);
        const QPalette p = w->palette();
        // The markers are filled lowest number first: name, pointer shape and " own" take %1 to
        // %3, the call with six strings takes %4 to %9, and the last pair takes %10 and %11. An
        // argument added in the middle shifts those behind it.
        QString look =
            QString("%1: pointer %2%3, tip '%4', font %5, colours %6 %7 %8 on %9, %10 %11")
                .arg(QLatin1String(name))
                .arg(w->cursor().shape())
                .arg(w->testAttribute(Qt::WA_SetCursor) ? " own" : "")
                .arg(w->toolTip(), w->font().toString(), p.color(QPalette::WindowText).name(),
                     p.color(QPalette::Text).name(), p.color(QPalette::Base).name(),
                     // A background that is not filled is not seen.
                     w->autoFillBackground() ? p.color(QPalette::Window).name() : "nothing")
                .arg(w->isEnabled() ? "enabled" : "disabled",
                     w->isVisibleTo(m.Container(n)) ? "shown" : "hidden");
        const QRectF place = Twips::geometry(w);
        look += w == m.Container(n)
                    ? QString(", size %1 x %2").arg(place.width()).arg(place.height())
                    : QString(", at %1 %2 %3 x %4")
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height());
        // The three casts add what only that kind of widget has; a widget of another class simply
        // gets no extra part. A new control class whose looks matter needs its own cast here, or
        // its differences go unnoticed.
        if (const auto *l = qobject_cast<const QLabel *>(w))
            look += QString(", text '%1' frame %2").arg(l->text()).arg(l->frameShape());
        if (const auto *s = qobject_cast<const Surface *>(w))
            look += QString(", surface %1 %2").arg(s->BackColor()).arg(s->ForeColor());
        if (const auto *s = qobject_cast<const Shape *>(w))
            look += QString(", shape %1 %2 %3 %4 %5")
                        .arg(int(s->ShapeKind()))
                        .arg(s->FillColor())
                        .arg(s->FillStyle())
                        .arg(s->BorderColor())
                        .arg(s->BorderStyle());
        out << look;
    }
    return out;
}

// Container 0 made by the menu's New > Container and put into a passing state, then a second
// one made the same way; what that second one looks like.
QStringList secondContainerWhile(const QString &slotZero) {
    // Each call runs in a workspace of its own, so the reference run and the run under test start
    // alike. The effects and the automatic expanding are switched off before the first container
    // is made, so that none of them adds to the differences being looked for.
    Workspace ws;
    frmMain &m = ws.main();
    state().ExplodeEffect = false;
    state().FoldUnfoldEffect = false;
    state().AutoExpand = false;
    m.mnuNew->trigger();
    QLabel *title = m.ContainerLabel(0);
    const QPoint onTitle(4, title->height() / 2);
    // "at rest" matches none of these branches and so gives the reference. Each branch checks that
    // its state was really reached; if not, it returns a list with one message, which differs from
    // the reference's first entry and so shows up as the reason in the failed comparison.
    if (slotZero == "selected") {
        QTest::mouseClick(title, Qt::LeftButton, Qt::ControlModifier, onTitle);
        if (!FontBold(title))
            return {"container 0 was not selected"};
    } else if (slotZero == "folded") {
        QTest::mouseDClick(title, Qt::LeftButton, {}, onTitle);
        // The fold mark is the evidence of folding: "-" on an open container, "+" on a folded one.
        // It is waited for, not read once, so a fold that ends only after the double click has
        // returned still counts.
        if (!QTest::qWaitFor([&] { return m.lblFoldUnfold(0)->text() == "+"; }))
            return {"container 0 did not fold"};
    } else if (slotZero == "note shown") {
        QTest::mouseClick(m.lblPinNote(0), Qt::LeftButton, {}, QPoint(3, 3));
        if (!Visible(m.ContainerNote(0)))
            return {"container 0 shows no note"};
    } else if (slotZero == "pointer on its tag button") {
        // The button lies 390 to 525 twips into the strip; the pointer then leaves the window.
        QTest::mouseMove(m.Container(0), QPoint(30, 7));
        // At 15 twips to the pixel the point (30, 7) is (450, 105) twips, inside the tag button's
        // 390 to 525 across and 80 to 215 down. The tip appearing on the container proves that the
        // button was hit.
        if (m.Container(0)->toolTip().isEmpty())
            return {"the tag button's hint did not show"};
    } else if (slotZero == "pointer on its resize grip") {
        // The body is measured rather than assumed: 10 pixels in from its right and bottom edges
        // is 150 twips, half way into the 300 twips of the grip.
        QWidget *body = m.ContainerFrame(0);
        // Inside the grip (300 twips), clear of the rounded corner.
        QTest::mouseMove(body, QPoint(body->width() - 10, body->height() - 10));
        if (body->cursor().shape() != Qt::SizeFDiagCursor)
            return {"the grip's pointer did not show"};
    }
    // Made while container 0 is still in the state set up above. Nothing is put back first,
    // because a copy that took over that state is exactly what the caller is looking for.
    m.mnuNew->trigger();
    return looks(m, 1);
}

// The index of the container made last, which holds as long as the slots are filled from 0 without
// gaps. With no container it gives -1, which must not be used as an index.
int16_t newest() {
    return static_cast<int16_t>(state().ContainerCount - 1);
}

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name without the ending. Places and sizes are in twips, 15 to the pixel, except
// where a plain QPoint or QSize gives pixels. The tests act through menu entries or frmMain's
// methods and then compare the controls with the objects kept in state(), since the two can
// differ.
class TestContainers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows one press of the menu entry through everything it has to leave behind: the slot and
    // its count, the controls and their tags, the layout, the stacking order and the container
    // object's first values.
    void containerCommandMakesAFinishedContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        const ProgramState &s = state();
        QCOMPARE(s.ContainerCount, int16_t(1));
        QCOMPARE(s.ContainerSlots.size(), size_t(1));
        QCOMPARE(s.ContainerSlots[0].Index, int16_t(0));
        QCOMPARE(frmMain::MenuCaption(m.mnuNew), QString("&Container"));
        Surface *box = m.Container(0);
        QVERIFY(box->isVisible());
        QCOMPARE(box->parentWidget(), m.picBack);
        QCOMPARE(Twips::geometry(box), QRectF(600, 200, 3000, 3000));
        QCOMPARE(tagOf(box), QString("0"));
        QCOMPARE(tagOf(m.ContainerFrame(0)), QString("-1"));
        const clsContainer &obj = *s.ContainerSlots[0].Obj;
        // ContainerRect lists left, top, height and then width, unlike QRectF. The square
        // container hides that here; resizingPutsTheStripBackOnTop shows it, where 4000 wide and
        // 3500 high is stored as 3500, 4000.
        QCOMPARE(obj.GetSize(), (ContainerRect{600, 200, 3000, 3000}));
        QCOMPARE(m.ContainerLabel(0)->text(), QString("Container"));
        QVERIFY(!FontBold(m.ContainerLabel(0)));
        // Laid out for its size by the command itself.
        QCOMPARE(Twips::geometry(m.ContainerFrame(0)), QRectF(10, 300, 3000, 2710));
        // The right-hand controls and the title follow the container's width of 3000: the title is
        // 3000 - 1240 = 1760 wide, the fold mark stands at 3000 - 310 = 2690, the pin at 3000 -
        // 560 = 2440 and the note mark at 3000 - 515 = 2485.
        QCOMPARE(Twips::geometry(m.ContainerLabel(0)), QRectF(600, 40, 1760, 195));
        QCOMPARE(Twips::geometry(m.lblFoldUnfold(0)).topLeft(), QPointF(2690, 60));
        QCOMPARE(Twips::geometry(m.lblPinNote(0)).topLeft(), QPointF(2440, 60));
        QCOMPARE(Twips::geometry(m.shapeNoteIndicator(0)).topLeft(), QPointF(2485, 60));
        // The note is measured from the body, not the container: 3000 - 150 = 2850 wide and 2710 -
        // 400 = 2310 high. It is laid out although it is still hidden.
        QCOMPARE(Twips::geometry(m.ContainerNote(0)).size(), QSizeF(2850, 2310));
        QCOMPARE(m.lblFoldUnfold(0)->text(), QString("-"));
        for (QWidget *shown : {control(m, "ContainerFrame", 0), control(m, "ContainerLabel", 0),
                               control(m, "lblFoldUnfold", 0), control(m, "shapeShrink", 0),
                               control(m, "shapeTags", 0), control(m, "lblPinNote", 0)})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        QVERIFY(!Visible(m.ContainerNote(0)));
        QVERIFY(!Visible(m.shapeNoteIndicator(0)));
        QVERIFY(!Visible(m.ContainerIcon(0)));
        // Making a container also puts it into the stacking order, whose last entry is the newest
        // one.
        QCOMPARE(s.ZOrderList, (std::vector<ZOrderEntry>{{ZOrderEntry::KindContainer, 0}}));
        QCOMPARE(s.CurrentContainer, int16_t(0));
        // The path is recorded even though no such file stands in the test's program folder.
        // SetShrinkIconFromShortcut later recognises a container without an icon of its own by
        // this path.
        QCOMPARE(obj.ShrinkPath, ws.programFolder() + "/emptyicon.ico");
        QVERIFY(!obj.CreationDate.isEmpty());
        QCOMPARE(obj.ModifyDate, obj.CreationDate);
        QVERIFY(obj.DetachedUseTab);
        QVERIFY(obj.DetachedCollapseOnClick);
        QCOMPARE(obj.DetachedFadeOut, s.Animate);
        QCOMPARE(obj.GetShrinkSize(), (ShrinkIconSize{700, 950}));
        QVERIFY(!obj.GetReminder().IsReminder);
        QVERIFY(!box->mask().isEmpty()); // rounded
        QVERIFY(!state().LoadingWorkspace);
    }

    void layout_data() {
        QTest::addColumn<bool>("atBottom");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("geometry");
        // A 3000 x 3000 container: C is 3000 x 3000, the body B 3000 x 2710.
        auto row = [](bool bottom, const char *name, QRectF g) {
            // The row is named after the strip's place and the control, such as "bottom
            // shapeTags", so a failure tells which control is misplaced and in which layout.
            QTest::addRow("%s %s", bottom ? "bottom" : "top", name) << bottom << QString(name) << g;
        };
        row(false, "ContainerFrame", {10, 300, 3000, 2710});
        row(false, "ContainerLabel", {600, 40, 1760, 195});
        row(false, "lblFoldUnfold", {2690, 60, 165, 150});
        row(false, "lblPinNote", {2440, 60, 255, 180});
        row(false, "shapeNoteIndicator", {2485, 60, 160, 170});
        row(false, "shapeShrink", {140, 80, 135, 135});
        row(false, "shapeTags", {390, 80, 135, 135});
        row(false, "ContainerNote", {50, 60, 2850, 2310});
        // Moving the strip to the bottom changes no left edge and no width. The body keeps its
        // height and rises from 300 to 20, the strip's controls go down to about 2715 to 2735, and
        // the note gains 250 twips of height, from 2310 to 2560.
        row(true, "ContainerFrame", {10, 20, 3000, 2710});
        row(true, "ContainerLabel", {600, 2715, 1760, 195});
        row(true, "lblFoldUnfold", {2690, 2715, 165, 150});
        row(true, "lblPinNote", {2440, 2725, 255, 180});
        row(true, "shapeNoteIndicator", {2485, 2730, 160, 170});
        row(true, "shapeShrink", {140, 2735, 135, 135});
        row(true, "shapeTags", {390, 2735, 135, 135});
        row(true, "ContainerNote", {50, 60, 2850, 2560});
    }
    void layout() {
        QFETCH(bool, atBottom);
        QFETCH(QString, name);
        QFETCH(QRectF, geometry);
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        m.mnuNew->trigger(); // a copy of slot 0 lays out the same
        for (int16_t n : {int16_t(0), int16_t(1)}) {
            // The strip is placed explicitly for the top rows too, so these rows test
            // PlaceContainerToolbar itself and not just the layout that the menu command left.
            m.PlaceContainerToolbar(atBottom, n);
            QCOMPARE(Twips::geometry(control(m, name, n)), geometry);
        }
    }

    void resizingPutsTheStripBackOnTop() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // The bottom place does not last: ApplyContainerSize lays the container out again with the
        // strip on top, and the shrink button returns from 2735 to 80. Code that wants the strip
        // at the bottom has to place it again after a resize.
        m.PlaceContainerToolbar(true, 0);
        QCOMPARE(Twips::top(m.shapeShrink(0)), 2735.0);
        Twips::resize(m.Container(0), 4000, 3500);
        m.ApplyContainerSize(0);
        QCOMPARE(Twips::top(m.shapeShrink(0)), 80.0);
        // From the new size of 4000 x 3500: the body is 3500 - 290 = 3210 high and the title 4000
        // - 1240 = 2760 wide. ApplyContainerSize also stores the new size in the container's
        // object.
        QCOMPARE(Twips::geometry(m.ContainerFrame(0)), QRectF(10, 300, 4000, 3210));
        QCOMPARE(Twips::width(m.ContainerLabel(0)), 2760.0);
        QCOMPARE(state().ContainerSlots[0].Obj->GetSize(), (ContainerRect{600, 200, 3500, 4000}));
    }

    void aNarrowContainerKeepsItsTitleWidth() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // Each measure is taken or refused by itself. At 700 x 600 the title's width and the
        // note's height would be negative and keep their old values, while the fold mark still
        // moves to 700 - 310 = 390, the body to 600 - 290 = 310 and the note's width to 700 - 150
        // = 550.
        Twips::resize(m.Container(0), 700, 600);
        m.SetObjectRelativeSize(0);
        QCOMPARE(Twips::width(m.ContainerLabel(0)), 1760.0); // 700 - 1240 is refused
        QCOMPARE(Twips::left(m.lblFoldUnfold(0)), 390.0);
        QCOMPARE(Twips::geometry(m.ContainerFrame(0)), QRectF(10, 300, 700, 310));
        QCOMPARE(Twips::height(m.ContainerNote(0)), 2310.0); // 310 - 400 is refused too
        QCOMPARE(Twips::width(m.ContainerNote(0)), 550.0);
    }

    void feedViewIsNudgedIntoView() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        clsContainer &obj = *state().ContainerSlots[0].Obj;
        // RSS together with RSSListIndex ties the container to element 0 of the feed arrays. The
        // view and its label are made by hand and entered there; as children of the body they are
        // owned by it.
        obj.RSS = true;
        obj.RSSListIndex = 0;
        auto *view = new UserControl1(m.ContainerFrame(0));
        m.LstRSS.setElement0(view);
        auto *lastUpdate = new QLabel(m.ContainerFrame(0));
        m.lblRSSLastUpdate.setElement0(lastUpdate);
        // The bars need a range that holds 10, or the value written by the nudge would be cut to
        // the range and the checks below could not see it.
        view->VScroll().setRange(0, 100);
        view->HScroll().setRange(0, 100);
        view->VScroll().setValue(0); // a new view stands at the foot of its vertical bar
        view->HScroll().setValue(0);
        Twips::setGeometry(view, 40, 60, 1000, 1000);
        m.SetObjectRelativeSize(0);
        QCOMPARE(view->VScrollVal(), 10); // the write of -10 is ignored
        QCOMPARE(view->HScrollVal(), 10);
        // Left and top stay as they were set. The size follows the body of 3000 x 2710: 3000 - 130
        // = 2870 and 2710 - 400 = 2310. The view ends at 2370, so the label at 2710 - 300 = 2410
        // stands just below it.
        QCOMPARE(Twips::geometry(view), QRectF(40, 60, 2870, 2310));
        QCOMPARE(Twips::top(lastUpdate), 2410.0);
        m.PlaceContainerToolbar(true, 0);
        // With the strip at the bottom the label goes above the view, to a top of 50, and the view
        // starts at 300. Its height of 2410 then reaches the body's lower edge exactly, 300 + 2410
        // = 2710.
        QCOMPARE(Twips::geometry(view), QRectF(40, 300, 2870, 2410));
        QCOMPARE(Twips::geometry(lastUpdate).topLeft(), QPointF(100, 50));
    }

    void copiesStartFromSlotZero() {
        Workspace ws;
        frmMain &m = ws.main();
        state().WorkspaceFontName = QStringLiteral("Courier");
        m.mnuNew->trigger();
        // The title of slot 0 is changed between the two commands, so a copy that took over the
        // running text instead of the default "Container" would be caught. The markup also shows
        // that the title is kept as plain text.
        m.ContainerLabel(0)->setText(QStringLiteral("<b>kept</b>"));
        m.mnuNew->trigger();
        // The nesting decides what moves and hides together: the note and the icon belong to the
        // body, while the title and the strip's buttons belong to the container itself and do not
        // go with the body.
        QCOMPARE(m.Container(1)->parentWidget(), m.picBack);
        QCOMPARE(m.ContainerFrame(1)->parentWidget(), m.Container(1));
        QCOMPARE(m.ContainerNote(1)->parentWidget(), m.ContainerFrame(1));
        QCOMPARE(m.ContainerIcon(1)->parentWidget(), m.ContainerFrame(1));
        for (const char *name : {"ContainerLabel", "lblFoldUnfold", "lblPinNote", "shapeShrink",
                                 "shapeTags", "shapeNoteIndicator"})
            QCOMPARE(control(m, name, 1)->parentWidget(), m.Container(1));
        QCOMPARE(m.ContainerLabel(1)->font(), m.ContainerLabel(0)->font());
        QCOMPARE(m.lblFoldUnfold(1)->font().bold(), true);
        QCOMPARE(m.ContainerLabel(1)->textFormat(), Qt::PlainText);
        QCOMPARE(m.ContainerLabel(1)->text(), QString("Container"));
        QCOMPARE(m.ContainerNote(1)->font().family(), QString("Courier"));
        QCOMPARE(m.ContainerNote(1)->font().pointSize(), 10);
        QCOMPARE(m.lblFoldUnfold(1)->toolTip(), QString("Fold | Dbl-Click Container Label"));
        QCOMPARE(tagOf(m.Container(1)), QString("1"));
        QCOMPARE(m.Container(1)->property("ArrayIndex").toInt(), 1);
        QCOMPARE(state().ZOrderList.back(), (ZOrderEntry{ZOrderEntry::KindContainer, 1}));
        QCOMPARE(state().CurrentContainer, int16_t(1));
        // The title shows markup as text.
        QCOMPARE(m.ContainerLabel(0)->textFormat(), Qt::PlainText);
    }

    // A new control starts from its array's design, whatever the container in slot 0 (whose
    // controls are the arrays' element 0) is going through when it is made.
    void aNewContainerTakesNothingOfSlotZerosMoment_data() {
        // The row names are also the keys that secondContainerWhile compares with. A row whose
        // name has no branch there would run as "at rest" and pass without testing anything, so
        // the two lists must be kept in step.
        QTest::addColumn<QString>("slotZero");
        for (const char *moment : {"selected", "folded", "note shown", "pointer on its tag button",
                                   "pointer on its resize grip"})
            QTest::newRow(moment) << QString::fromLatin1(moment);
    }
    void aNewContainerTakesNothingOfSlotZerosMoment() {
        QFETCH(QString, slotZero);
        const QStringList atRest = secondContainerWhile("at rest");
        const QStringList made = secondContainerWhile(slotZero);
        // The loop runs over the reference's entries, and value() gives an empty string past the
        // end of a shorter list. A one-line message from a failed setup thus ends in a plain
        // mismatch at entry 0, not in a read out of range.
        for (qsizetype i = 0; i < atRest.size(); ++i)
            QCOMPARE(made.value(i), atRest[i]);
    }

    void refusesBeyondTheLimit() {
        Workspace ws;
        frmMain &m = ws.main();
        // The limit is read when a container is asked for, so setting it here is enough. Two
        // commands pass without a question and the third brings one box.
        state().MaxContainers = 2;
        m.mnuNew->trigger();
        m.mnuNew->trigger();
        QVERIFY(askedBoxes().isEmpty());
        m.mnuNew->trigger();
        QCOMPARE(askedBoxes().size(), 1);
        const AskedBox box = askedBoxes().first();
        QCOMPARE(box.text, QString("There is a maximum of 2 containers in the workspace. You can "
                                   "manually change it in the .ini file."));
        QCOMPARE(box.style, 16);
        QCOMPARE(box.title, QString("Error"));
        // A refusal leaves no half-made container: the count, the slots, the loaded controls and
        // the stacking order all stay at two. The program also goes on running, unlike after a
        // refusal while loading.
        QCOMPARE(state().ContainerCount, int16_t(2));
        QCOMPARE(state().ContainerSlots.size(), size_t(2));
        QVERIFY(!m.Container.isLoaded(2));
        QCOMPARE(state().ZOrderList.size(), size_t(2));
        QVERIFY(!ws.system().ended);
        QVERIFY(m.TimerHide.isActive()); // the collapse is released again
    }

    void aRefusedFolderContainerLeavesTheNewestAlone() {
        Workspace ws;
        frmMain &m = ws.main();
        state().MaxContainers = 1;
        m.mnuNew->trigger();
        // The folder is answered although the container is then refused. Going on with that answer
        // would rename, colour and link the newest existing container, here number 0, so its
        // title, path and background are checked for being untouched.
        state().seams.folderAnswers.append(ws.tempPath());
        m.mnuNewFolderLink->trigger();
        QCOMPARE(state().ContainerCount, int16_t(1));
        QCOMPARE(m.ContainerLabel(0)->text(), QString("Container"));
        QVERIFY(state().ContainerSlots[0].Obj->CopyPath.isEmpty());
        QVERIFY(!labelOpaque(m.ContainerLabel(0)));
    }

    void refusalWhileLoadingEndsWithoutSaving() {
        Workspace ws;
        frmMain &m = ws.main();
        state().MaxContainers = 1;
        state().LoadingWorkspace = true;
        // NewGroup reports by its result whether a container was made. A refusal during loading
        // shows the same single box, but then marks the program to leave without saving and ends
        // it.
        QVERIFY(m.NewGroup(false));
        QVERIFY(!m.NewGroup(false));
        QVERIFY(state().ExitWithoutSaving);
        QVERIFY(ws.system().ended);
        QCOMPARE(askedBoxes().size(), 1);
    }

    void limit_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("made");
        // Four containers are asked for in each row. Zero and negative limits mean no limit, so
        // all four are made; with a limit of 3 the fourth is refused.
        QTest::newRow("none") << 0 << 4;
        QTest::newRow("negative") << -3 << 4;
        QTest::newRow("one: the first is never refused") << 1 << 1;
        QTest::newRow("three") << 3 << 3;
    }
    void limit() {
        QFETCH(int, limit);
        QFETCH(int, made);
        Workspace ws;
        state().MaxContainers = static_cast<int16_t>(limit);
        for (int k = 0; k < 4; ++k)
            ws.main().mnuNew->trigger();
        QCOMPARE(int(state().ContainerCount), made);
    }

    void loadingLeavesTheStripToTheLoader() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        state().LoadingWorkspace = true;
        // The loader calls NewGroup directly, without the menu command. With LoadingWorkspace set
        // the new container gets its controls but no layout pass, so whoever loads it has to place
        // the strip.
        QVERIFY(m.NewGroup(false));
        // Not laid out: the copy keeps slot 0's design tops.
        QCOMPARE(Twips::top(m.ContainerLabel(1)), 40.0);
        QCOMPARE(Twips::width(m.ContainerLabel(1)), 1760.0);
        state().LoadingWorkspace = false;
    }

    void alignSnapsTheControlNotTheObject() {
        Workspace ws;
        frmMain &m = ws.main();
        // 149 snaps down to 100 and 250, exactly half way, snaps up to 300. The object keeps the
        // unsnapped 149 and 250, so its stored place and the control's place can differ by up to
        // half a grid step.
        state().InsertX = 149;
        state().InsertY = 250;
        m.mnuNew->trigger();
        QCOMPARE(Twips::geometry(m.Container(0)).topLeft(), QPointF(100, 300));
        QCOMPARE(state().ContainerSlots[0].Obj->GetSize(), (ContainerRect{149, 250, 3000, 3000}));
        // Creating a container left the insert point alone, so the second one starts from the same
        // 149 and 250. With the grid off they reach the control unchanged.
        m.mnuAlign->setChecked(false);
        m.mnuNew->trigger();
        QCOMPARE(Twips::geometry(m.Container(1)).topLeft(), QPointF(149, 250));
    }

    void alignToGrid_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        // The grid is 100 twips and a half step goes up, so 250 becomes 300 and not the even 200.
        // Below zero the result leans towards zero: -170 becomes -100 although -200 is nearer,
        // which a plain round() would not give.
        QTest::newRow("149") << 149.0 << 100.0;
        QTest::newRow("150") << 150.0 << 200.0;
        QTest::newRow("250") << 250.0 << 300.0;
        QTest::newRow("-30") << -30.0 << 0.0;
        QTest::newRow("-170") << -170.0 << -100.0;
    }
    void alignToGrid() {
        QFETCH(double, from);
        QFETCH(double, to);
        Workspace ws;
        // The widget is declared after the workspace and so destroyed before it. The other way
        // round, its parent would try to delete an object that lives on the stack.
        QWidget w(ws.main().picBack);
        Twips::setGeometry(&w, from, from, 300, 300);
        ws.main().AlignToGrid(&w);
        QCOMPARE(Twips::geometry(&w).topLeft(), QPointF(to, to));
    }

    void remindersAndLibraryContainersStayHidden() {
        Workspace ws;
        frmMain &m = ws.main();
        // There are two ways to a hidden container: the argument true, and the import flag in the
        // state. In both the container is made completely and NewGroup still reports success.
        QVERIFY(m.NewGroup(true));
        QVERIFY(!Visible(m.Container(0)));
        state().ImportingFromLibrary = true;
        QVERIFY(m.NewGroup(false));
        QVERIFY(!Visible(m.Container(1)));
        // Visible() looks at the control's own state, so the title counts as visible inside a
        // hidden container, where isVisible() would be false.
        QVERIFY(Visible(m.ContainerLabel(1))); // shown with its container later
        state().ImportingFromLibrary = false;
    }

    void shrinkIcon_data() {
        QTest::addColumn<int>("shrinkWidth");
        QTest::addColumn<double>("left");
        QTest::addColumn<bool>("large");
        // Two separate limits are at work. The left edge changes from 20 to 40 somewhere above 650
        // and up to 700, the picture from small to large somewhere above 410 and up to 650; the
        // middle row has one without the other.
        QTest::newRow("700") << 700 << 40.0 << true;
        QTest::newRow("650") << 650 << 20.0 << true;
        QTest::newRow("410") << 410 << 20.0 << false;
    }
    void shrinkIcon() {
        QFETCH(int, shrinkWidth);
        QFETCH(double, left);
        QFETCH(bool, large);
        Workspace ws;
        frmMain &m = ws.main();
        state().ConShrinkW = shrinkWidth;
        m.mnuNew->trigger(); // the empty icon is not in this program folder
        Surface *icon = m.ContainerIcon(0);
        QCOMPARE(icon->size(), QSize(64, 64));
        QCOMPARE(Twips::left(icon), left);
        QCOMPARE(Twips::top(icon), 40.0);
        QCOMPARE(tagOf(icon), QString("-1"));
        // The no-icon picture, 3 pixels in: half the box when large, a quarter when small.
        const QImage drawn = icon->Image();
        // Image() holds the surface with what was drawn on it and Picture() the ground below. The
        // pixels that differ are the icon, and joining them gives the rectangle it covers.
        const QImage under = icon->Picture();
        QRect painted;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y) != under.pixelColor(x, y))
                    painted |= QRect(x, y, 1, 1);
        QVERIFY(!painted.isEmpty());
        QVERIFY(painted.left() >= 3);
        // right() is the last painted pixel, not the one after it. Drawn from 3 on, a quarter of
        // the 64 pixel box ends at 18 at most and a half at 34, so the limit of 19 tells the two
        // apart.
        QCOMPARE(painted.right() > 3 + 16, large);
        QVERIFY(painted.right() < 3 + 32);

        QVERIFY(QFile::copy(QStringLiteral(TAVENDREL_SOURCE_DIR "/resources/note.ico"),
                            ws.programFolder() + "/note.ico"));
        QString path = "  " + ws.programFolder() + "/note.ico ";
        m.AddShrinkIcon(path, 0);
        QCOMPARE(path, ws.programFolder() + "/note.ico"); // trimmed for the caller too
        // The icon's tag tells whether a real icon file was drawn: -1 while the no-icon picture
        // stands there, 0 once note.ico is loaded.
        QCOMPARE(tagOf(icon), QString("0"));
        QCOMPARE(state().ContainerSlots[0].Obj->ShrinkPath, ws.programFolder() + "/note.ico");
    }

    void firstShortcutGivesAnEmptyContainerItsIcon() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        QVERIFY(QFile::copy(QStringLiteral(TAVENDREL_SOURCE_DIR "/resources/rss.ico"),
                            ws.tempPath() + "/target.ico"));
        // The shortcut is put together by hand. To be counted for container 0 it needs a filled
        // slot and a label that is tagged, placed in that container's body and shown.
        auto &shortcut = state().ShortcutSlots[0];
        shortcut.Index = 0;
        shortcut.Obj = std::make_unique<clsShortcut>();
        shortcut.Obj->Path = ws.tempPath() + "/target.ico";
        QLabel *label = m.lblShortcut(0);
        setTag(label, 0);
        label->setParent(m.ContainerFrame(0));
        label->show();
        QCOMPARE(m.CountContainerShortcuts(0), int16_t(1));
        m.SetEmptyShrinkIcon(0); // it holds a shortcut: nothing changes
        QCOMPARE(state().ContainerSlots[0].Obj->ShrinkPath, ws.programFolder() + "/emptyicon.ico");
        // The first shortcut's path becomes the shrink icon only while the container still has the
        // empty icon, so an icon set earlier is not replaced.
        m.SetShrinkIconFromShortcut(0);
        QCOMPARE(state().ContainerSlots[0].Obj->ShrinkPath, ws.tempPath() + "/target.ico");
        m.SetShrinkIconFromShortcut(0); // no longer the empty icon: kept
        // A hidden label no longer counts as a shortcut, so the container is taken as empty and
        // gets the empty icon back. With the label shown, the same call changed nothing.
        label->hide();
        m.SetEmptyShrinkIcon(0);
        QCOMPARE(state().ContainerSlots[0].Obj->ShrinkPath, ws.programFolder() + "/emptyicon.ico");
        state().ContainerSlots[0].Obj->ShrinkPath = ws.programFolder() + "/EmptyIcon.ico";
        label->show();
        m.SetShrinkIconFromShortcut(0); // capitals differ: not the empty icon
        QCOMPARE(state().ContainerSlots[0].Obj->ShrinkPath, ws.programFolder() + "/EmptyIcon.ico");
    }

    void folderContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        // Answers for the folder dialog are queued before the command runs; it takes the next one
        // instead of opening a dialog that would wait for a person.
        state().seams.folderAnswers.append(ws.tempPath());
        m.mnuNewFolderLink->trigger();
        const QString path = ws.tempPath() + "/";
        QCOMPARE(state().seams.dialogTitles.last(),
                 QString("Set container's folder path to easily copy and move files in and out "
                         "of the folder:"));
        // The chosen folder gets a closing slash, and that one string serves as title, copy path
        // and shrink icon path. NewKind goes back to 0, so the next container made by the menu is
        // a plain one.
        QCOMPARE(m.ContainerLabel(0)->text(), path);
        QVERIFY(labelOpaque(m.ContainerLabel(0)));
        QCOMPARE(labelBackColor(m.ContainerLabel(0)), 0x00512F28); // shade of (0, 7, 41)
        QCOMPARE(state().ContainerSlots[0].Obj->CopyPath, path);
        QCOMPARE(state().ContainerSlots[0].Obj->ShrinkPath, path);
        QCOMPARE(m.NewKind, int16_t(0));

        state().seams.folderAnswers.append(QString()); // cancelled
        // Cancelling makes no container, and NewKind is put back here too; a kind left behind
        // would turn the next plain container into a folder container.
        m.mnuNewFolderLink->trigger();
        QCOMPARE(state().ContainerCount, int16_t(1));
        QCOMPARE(m.NewKind, int16_t(0));
    }

    void drawModeAsksForTheShape_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("container") << 0 << "Draw the container in the workspace";
        QTest::newRow("note") << 1 << "Draw the note in the workspace";
        QTest::newRow("folder") << 2 << "Draw the folder container in the workspace";
    }
    void drawModeAsksForTheShape() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        Workspace ws;
        frmMain &m = ws.main();
        state().DrawToCreate = true;
        // In draw mode the command makes nothing yet. It shows the caption for the kind and the
        // cross pointer, and keeps NewKind, because the kind is needed when the shape has been
        // drawn.
        m.NewKind = static_cast<int16_t>(kind);
        m.mnuNew->trigger();
        QCOMPARE(m.lblCaption->text(), caption);
        QVERIFY(labelOpaque(m.lblCaption));
        QCOMPARE(labelBackColor(m.lblCaption), 0x00FFFFFF);
        QCOMPARE(labelForeColor(m.lblCaption), 0);
        QCOMPARE(m.picBack->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(int(m.NewKind), kind); // left for the drawing
        QCOMPARE(state().ContainerCount, int16_t(0));
    }

    void newNote() {
        Workspace ws;
        frmMain &m = ws.main();
        // Kind 1 runs through the same command as a plain container and differs in title, shown
        // note, bold pin with the tip "Hide Note" and shrink icon. The kind is used up by this.
        m.NewKind = 1;
        m.mnuNew->trigger();
        QCOMPARE(m.ContainerLabel(0)->text(), QString("Note"));
        QVERIFY(Visible(m.ContainerNote(0)));
        QVERIFY(FontBold(m.lblPinNote(0)));
        QCOMPARE(m.lblPinNote(0)->toolTip(), QString("Hide Note"));
        QCOMPARE(state().ContainerSlots[0].Obj->ShrinkPath, ws.programFolder() + "/note.ico");
        QCOMPARE(m.NewKind, int16_t(0));
    }

    void insertPointForTheContainerMenu_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("expectedX");
        QTest::newRow("inside") << 1000.0f << 1000.0f << 1000.0f;
        // A point on the edge still counts as inside: 3000 is kept in a container 3000 wide, and
        // 3001 falls back to 500. A point too far down moves the horizontal value as well, from 10
        // to 500.
        QTest::newRow("on the width") << 3000.0f << 1000.0f << 3000.0f;
        QTest::newRow("beyond the width") << 3001.0f << 1000.0f << 500.0f;
        QTest::newRow("beyond the height") << 10.0f << 3001.0f << 500.0f;
    }
    void insertPointForTheContainerMenu() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, expectedX);
        Workspace ws;
        frmMain &m = ws.main();
        // Starting from a shown note lets the test see that preparing the insert point also hides
        // the note and takes the bold off its pin.
        m.NewKind = 1; // a note, shown
        m.mnuNew->trigger();
        state().InsertX = x;
        state().InsertY = y;
        m.PrepareContainerInsertPoint();
        QCOMPARE(state().InsertX, expectedX);
        QVERIFY(!Visible(m.ContainerNote(0)));
        QVERIFY(!FontBold(m.lblPinNote(0)));
    }

    void hideToolbar() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int k = 0; k < 3; ++k)
            m.mnuNew->trigger();
        // Hiding the strip removes the title, the pin and the fold mark. The shrink and tag
        // buttons stay, and the body keeps its top of 300 instead of moving into the free space.
        m.ShowContainerToolbar(false, 0);
        QVERIFY(state().ContainerSlots[0].Obj->HideToolbar);
        QVERIFY(!Visible(m.ContainerLabel(0)));
        QVERIFY(!Visible(m.lblPinNote(0)));
        QVERIFY(!Visible(m.lblFoldUnfold(0)));
        QVERIFY(Visible(m.shapeShrink(0)));
        QVERIFY(Visible(m.shapeTags(0)));
        QCOMPARE(Twips::top(m.ContainerFrame(0)), 300.0);

        m.SelectContainer(1); // selected and unfolded: its strip goes too
        m.SelectContainer(2);
        // Only the mark is changed, the container is not really folded. That is enough, because
        // the command tells a folded container by its "+".
        m.lblFoldUnfold(2)->setText(QStringLiteral("+")); // folded: left alone
        state().CurrentContainer = 0;
        m.TempUnfoldedContainer = 0;
        // The command toggles each container from its own state: number 0, hidden above, is shown
        // again, while the selected number 1 is hidden. It also clears the note of a container
        // unfolded for the moment, setting TempUnfoldedContainer to -1.
        m.mnuContainerHideToolbar->trigger();
        QVERIFY(!state().ContainerSlots[0].Obj->HideToolbar);
        QVERIFY(Visible(m.ContainerLabel(0)));
        QVERIFY(Visible(m.lblFoldUnfold(0)));
        QVERIFY(FontBold(m.ContainerLabel(0)));
        QVERIFY(state().ContainerSlots[1].Obj->HideToolbar);
        QVERIFY(!Visible(m.ContainerLabel(1)));
        QVERIFY(!state().ContainerSlots[2].Obj->HideToolbar);
        QCOMPARE(m.TempUnfoldedContainer, int16_t(-1));
    }

    void noteMarkFollowsTheNoteWhenTheStripShows() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // A note of nothing but spaces, tabs and line ends counts as empty and gets no mark.
        // Hiding the strip hides the mark even though the text "milk" is still there.
        m.ContainerNote(0)->setPlainText(QStringLiteral(" \t\r\n"));
        m.ShowContainerToolbar(true, 0);
        QVERIFY(!Visible(m.shapeNoteIndicator(0)));
        m.ContainerNote(0)->setPlainText(QStringLiteral("milk"));
        m.ShowContainerToolbar(true, 0);
        QVERIFY(Visible(m.shapeNoteIndicator(0)));
        m.ShowContainerToolbar(false, 0);
        QVERIFY(!Visible(m.shapeNoteIndicator(0)));
    }

    void storedGeometryKeepsTheEdgeFlags() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        clsContainer &obj = *state().ContainerSlots[newest()].Obj;
        // The stored values are rounded to whole twips, 1234.4 to 1234 and 567.5 to 568. They come
        // from the exact twips that were set; going by the widget's whole pixels would give
        // multiples of 15.
        Twips::setGeometry(m.Container(0), 1234.4, 567.5, 2000, 1000);
        m.StoreContainerGeometry(0);
        QCOMPARE(obj.GetSize(), (ContainerRect{1234, 568, 1000, 2000}));
        // With both edge flags set, the stored left and top stay at 1234 and 568 although the
        // control now stands at 10, 20. Height and width are still taken over, as 950 and 700.
        obj.CloseToEdge = true;
        obj.CloseToEdgeY = true;
        Twips::setGeometry(m.Container(0), 10, 20, 700, 950);
        m.StoreContainerGeometry(0);
        QCOMPARE(obj.GetSize(), (ContainerRect{1234, 568, 950, 700}));
    }

    void iconsDrawnIsReset() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // The flag is set by hand, so the check does not depend on whether any icon has been drawn
        // before.
        state().ContainerSlots[0].Obj->IconsDrawn = true;
        m.ResetContainerIconsDrawn(0);
        QVERIFY(!state().ContainerSlots[0].Obj->IconsDrawn);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc file has to be
// included here, after the class.
TAVENDREL_TEST_MAIN(TestContainers)
#include "test_containers.moc"

// The shortcut selection, driven through the real labels, and the orders of the selection.
#include "support/TestMain.h"
#include "support/Workspace.h"

#include "core/Tag.h"
#include "core/Twips.h"

namespace {

// Paths are bare names under /tmp and no file is written here. The tests address the labels by the
// order of these calls, counting from 0 in a fresh Workspace.
void addLoose(frmMain &m, const QString &name, double left, double top) {
    QString path = QStringLiteral("/tmp/") + name;
    m.AddFile(path, m.picBack, float(left), float(top));
}

// Four pixels in from the left edge at half height. Without a position QTest would click the
// centre of the widget.
QPoint inside(const QWidget *label) {
    return QPoint(4, label->height() / 2);
}

// Sends a real press and release with Ctrl held, so the label's own handlers run. A second call on
// the same label unselects it.
void ctrlClick(frmMain &m, int i) {
    QTest::mouseClick(m.lblShortcut(i), Qt::LeftButton, Qt::ControlModifier,
                      inside(m.lblShortcut(i)));
}

// Returns a copy in the stored order, newest first, so a caller that compares whole lists checks
// the order too.
QList<int16_t> selected() {
    return state().SelectedShortcuts;
}

} // namespace

// Each slot builds its own Workspace, so indexes and selection start afresh.
class TestSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ctrlClicksSelectAndCount() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int i = 0; i < 3; ++i)
            addLoose(m, QString("item%1").arg(i), 1000, 1000 + i * 400);
        ctrlClick(m, 0);
        QCOMPARE(m.lblCaption->text(), QString("1 Shortcuts Selected"));
        ctrlClick(m, 2);
        QCOMPARE(m.lblCaption->text(), QString("2 Shortcuts Selected"));
        QCOMPARE(selected(), QList<int16_t>({2, 0})); // newest first
        QVERIFY(ws.shell().requests.isEmpty());       // a Ctrl-click starts nothing
        ShortcutLabel *label = m.lblShortcut(2);
        QVERIFY(m.GetSelection(label));
        QCOMPARE(label->BackStyle(), int16_t(1));
        QCOMPARE(label->BorderStyle(), int16_t(1));
        // A selected label takes its background from the surface it lies on.
        QCOMPARE(label->BackColor(), m.picBack->BackColor());
        // Ctrl-click toggles: {2, 0} loses 0 and leaves {2}, and the caption counts down with it.
        ctrlClick(m, 0); // unselects
        QCOMPARE(selected(), QList<int16_t>({2}));
        QVERIFY(!m.GetSelection(m.lblShortcut(0)));
        QCOMPARE(m.lblCaption->text(), QString("1 Shortcuts Selected"));
    }

    void aPlainPressElsewhereClearsTheSelection() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int i = 0; i < 3; ++i)
            addLoose(m, QString("item%1").arg(i), 1000, 1000 + i * 400);
        ctrlClick(m, 0);
        ctrlClick(m, 1);
        // Press and release are sent apart because the selection is decided on the press, and the
        // size is checked in between.
        QTest::mousePress(m.lblShortcut(0), Qt::LeftButton, {}, inside(m.lblShortcut(0)));
        QCOMPARE(selected().size(), 2); // a press on a selected one keeps the group
        QTest::mouseRelease(m.lblShortcut(0), Qt::LeftButton, {}, inside(m.lblShortcut(0)));
        // Label 2 is not part of the group {1, 0}, so the press alone clears it. Label 2 is not
        // selected in its place, and the caption returns to the program's name.
        QTest::mousePress(m.lblShortcut(2), Qt::LeftButton, {}, inside(m.lblShortcut(2)));
        QVERIFY(selected().isEmpty());
        QCOMPARE(m.lblCaption->text(), QString("Tavendrel v3.7.00"));
    }

    void ownColoursComeBackWhenUnselected() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "a", 1000, 1000);
        addLoose(m, "b", 1000, 1400);
        // Shortcut 0 gets a colour of its own and shortcut 1 none, so after unselecting one
        // returns to its own colour and the other to the surface's.
        state().ShortcutSlots[0].Obj->Color = 0x0000FF;
        m.SetSelection(m.lblShortcut(0), true);
        m.SetSelection(m.lblShortcut(1), true);
        QCOMPARE(m.lblShortcut(0)->ForeColor(), m.picBack->ForeColor());
        m.SetSelection(m.lblShortcut(0), false);
        m.SetSelection(m.lblShortcut(1), false);
        QCOMPARE(m.lblShortcut(0)->ForeColor(), 0x0000FF);
        QCOMPARE(m.lblShortcut(1)->ForeColor(), m.picBack->ForeColor());
        QVERIFY(selected().isEmpty());
    }

    void unselectWithExceptions() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "loose", 1000, 1000);
        QString inBody = QStringLiteral("/tmp/body");
        // This becomes shortcut 1, the one inside container 0, while shortcut 0 lies loose on the
        // surface.
        m.AddFile(inBody, m.ContainerFrame(0), 300, 300);
        for (int i = 0; i < 2; ++i)
            m.SetSelection(m.lblShortcut(i), true);
        // The second argument names a container to spare, the third the one container to clear,
        // and -1 switches either off. The result tells whether anything was unselected.
        QVERIFY(m.UnselectShortcuts(true, 0, -1)); // spares container 0
        QCOMPARE(selected(), QList<int16_t>({1}));
        m.SetSelection(m.lblShortcut(0), true);
        QVERIFY(m.UnselectShortcuts(true, -1, 0)); // only container 0
        QCOMPARE(selected(), QList<int16_t>({0}));
        state().CurrentShortcut = 0;
        QVERIFY(!m.UnselectShortcuts(false, -1, -1)); // the current one stays
        QCOMPARE(selected(), QList<int16_t>({0}));
        QVERIFY(m.UnselectShortcuts(true, -1, -1));
        // Marker text: a call that finds nothing selected must return false and leave the caption
        // alone.
        m.lblCaption->setText("untouched");
        QVERIFY(!m.UnselectShortcuts(true, -1, -1));
        QCOMPARE(m.lblCaption->text(), QString("untouched"));
    }

    void selectAllAndInvert() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int i = 0; i < 5; ++i)
            addLoose(m, QString("item%1").arg(i), 1000, 1000 + i * 400);
        state().ShortcutSlots[4].Obj->TagHidden = true;
        m.SetNewLinkHeight(4);
        state().ContainerFocused = false;
        m.mnuSelectAll_Click();
        QCOMPARE(selected().size(), 4); // the tag-hidden one is not visible
        m.mnuUnselectAll_Click();
        QVERIFY(selected().isEmpty());
        m.SetSelection(m.lblShortcut(1), true);
        m.SetSelection(m.lblShortcut(3), true);
        state().CurrentShortcut = 1;
        // Inverting {1, 3} among five shortcuts gives 0, 2 and 4. The tag-hidden 4, which Select
        // All passed over, is included here.
        m.mnuLinkSelect_Click();
        QCOMPARE(selected().size(), 3);
        for (int i : {0, 2, 4})
            QVERIFY(selected().contains(int16_t(i)));
        QCOMPARE(m.lblCaption->text(), QString("3 Shortcuts Selected"));
    }

    // The surface's tag remembers the index of the shortcut that had the keyboard focus, and -1
    // means none.
    void keyboardFocusMemory() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "a", 1000, 1000);
        m.FocusShortcut(0);
        QCOMPARE(tagOf(m.picBack), QString("0"));
        m.mnuUnselectAll_Click();
        QCOMPARE(tagOf(m.picBack), QString("-1"));
        setTag(m.picBack, 0);
        m.RestoreKeyboardShortcutFocus();
        QCOMPARE(selected(), QList<int16_t>({0}));
        m.mnuUnselectAll_Click();
        setTag(m.picBack, 0);
        // The tag still names slot 0, but Index -1 marks the slot as empty, so restoring must
        // select nothing.
        state().ShortcutSlots[0].Index = -1; // deleted since
        m.RestoreKeyboardShortcutFocus();
        QVERIFY(selected().isEmpty());
    }

    void topmostAndLeftmost() {
        Workspace ws;
        frmMain &m = ws.main();
        // With nothing selected the results are 0 and 100000. As 0 is also a real index, it does
        // not by itself say that the selection is empty.
        QCOMPARE(m.GetTopmostSelectedShortcut(), int16_t(0));
        QCOMPARE(m.GetLeftmostSelectedX(), 100000);
        addLoose(m, "a", 1500, 1200);
        addLoose(m, "b", 900, 1200);
        addLoose(m, "c", 2000, 1800);
        for (int i : {0, 1, 2})
            m.SetSelection(m.lblShortcut(i), true);
        // Equal tops: the one nearer the end of the list (selected earliest) wins.
        QCOMPARE(m.GetTopmostSelectedShortcut(), int16_t(0));
        QCOMPARE(m.GetLeftmostSelectedX(), 900);
    }

    void sortingTheSelection() {
        Workspace ws;
        frmMain &m = ws.main();
        addLoose(m, "item9", 1000, 3000);
        addLoose(m, "item10", 1000, 1000);
        addLoose(m, "Alpha", 1000, 2000);
        for (int i : {0, 1, 2})
            m.SetSelection(m.lblShortcut(i), true);
        // Digits compare as text, so item10 comes before item9. Passing false turns the order
        // round.
        m.SortSelectionByCaption(3, true);
        QCOMPARE(selected(), QList<int16_t>({0, 1, 2})); // last entry first: alpha, item10, item9
        m.SortSelectionByCaption(3, false);
        QCOMPARE(selected(), QList<int16_t>({2, 1, 0}));
        // The tops are 3000, 1000 and 2000 for shortcuts 0, 1 and 2, so from the lowest label to
        // the highest the list reads 0, 2, 1.
        m.SortSelectionByTop(3);
        QCOMPARE(selected(), QList<int16_t>({0, 2, 1})); // last entry is the highest label
        // Sorted by this top, shortcut 2 would move to the front and give {2, 0, 1}. The old order
        // shows that the sort left the list alone.
        Twips::setTop(m.lblShortcut(2), 40000);
        m.SortSelectionByTop(3);
        QCOMPARE(selected(), QList<int16_t>({0, 2, 1})); // out of range: unchanged
    }
};

// Supplies the program's main function. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
TAVENDREL_TEST_MAIN(TestSelection)
#include "test_selection.moc"

// The stacking list: bringing to the front, sending to the back, and removing entries, with
// the controls' order among their siblings following.
#include "core/ControlArray.h"
#include "core/Tag.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

namespace {

QWidget *item(QWidget *parent, const char *kind, int slot) {
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(kind));
    setTag(w, slot);
    w->show();
    return w;
}

std::vector<ZOrderEntry> entries(std::initializer_list<std::pair<int, int>> list) {
    std::vector<ZOrderEntry> out;
    for (auto [kind, index] : list)
        out.push_back({static_cast<uint8_t>(kind), static_cast<int16_t>(index)});
    return out;
}

} // namespace

class TestSlots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bringToFrontMovesTheEntryToTheTop() {
        Workspace ws;
        QWidget *back = ws.main().picBack;
        QWidget *a = item(back, "Container", 1);
        QWidget *b = item(back, "PicContainer", 2);
        QWidget *c = item(back, "Container", 3);
        for (QWidget *w : {a, b, c})
            ws.main().AddToZorderCollection(w, false);
        QCOMPARE(state().ZOrderList, entries({{1, 1}, {2, 2}, {1, 3}}));
        ws.main().AddToZorderCollection(a, false);
        QCOMPARE(state().ZOrderList, entries({{2, 2}, {1, 3}, {1, 1}}));
        QCOMPARE(back->children().last(), a); // the control is in front of its siblings too
        // Already on top: removed and appended again, unchanged.
        ws.main().AddToZorderCollection(a, false);
        QCOMPARE(state().ZOrderList, entries({{2, 2}, {1, 3}, {1, 1}}));
    }

    void loadingAppendsWithoutSearching() {
        Workspace ws;
        QWidget *a = item(ws.main().picBack, "Container", 1);
        state().LoadingWorkspace = true;
        ws.main().AddToZorderCollection(a, false);
        ws.main().AddToZorderCollection(a, false);
        QCOMPARE(state().ZOrderList, entries({{1, 1}, {1, 1}}));
    }

    void sendToBackShiftsTheListUp() {
        Workspace ws;
        QWidget *back = ws.main().picBack;
        QWidget *a = item(back, "PicContainer", 1);
        QWidget *b = item(back, "PicContainer", 2);
        QWidget *c = item(back, "PicContainer", 3);
        for (QWidget *w : {a, b, c})
            ws.main().AddToZorderCollection(w, false);
        ws.main().AddToZorderCollection(c, true);
        QCOMPARE(state().ZOrderList, entries({{2, 3}, {2, 1}, {2, 2}}));
        QCOMPARE(back->children().indexOf(c) < back->children().indexOf(a), true);
    }

    void sendToBackOfASingleEntryKeepsTheList() {
        Workspace ws;
        QWidget *a = item(ws.main().picBack, "PicContainer", 4);
        ws.main().AddToZorderCollection(a, false);
        ws.main().AddToZorderCollection(a, true);
        QCOMPARE(state().ZOrderList, entries({{2, 4}}));
    }

    void removingTheOnlyEntryEmptiesTheList() {
        Workspace ws;
        auto &list = state().ZOrderList;
        list = entries({{1, 0}});
        frmMain::RemoveArrayItem(list, 0);
        QVERIFY(list.empty());
        ws.main().AddToZorderCollection(item(ws.main().picBack, "Container", 2), false);
        QCOMPARE(list, entries({{1, 2}}));
        list = entries({{1, 0}, {1, 1}, {2, 5}});
        frmMain::RemoveArrayItem(list, 1);
        QCOMPARE(list, entries({{1, 0}, {2, 5}}));
    }

    void loadStepLeavesOneSlotEach() {
        Workspace ws;
        const ProgramState &s = state();
        QCOMPARE(s.ContainerSlots.size(), size_t(1));
        QCOMPARE(s.ContainerSlots[0].Index, int16_t(0));
        QVERIFY(s.ContainerSlots[0].Obj != nullptr);
        QCOMPARE(s.ShortcutSlots.size(), size_t(1));
        QCOMPARE(s.ShortcutSlots[0].Index, int16_t(-1));
        QVERIFY(!s.ShortcutSlots[0].Obj);
        QCOMPARE(s.PictureSlots[0].Index, int16_t(-1));
        QCOMPARE(s.ContainerCount, int16_t(0));
        QVERIFY(s.SelectedShortcuts.isEmpty());
    }

    void controlArraysKeepElementZero() {
        QWidget parent;
        ControlArray<QLabel> labels;
        labels.setElement0(new QLabel(&parent));
        labels.setFactory([&](int) { return new QLabel(&parent); });
        QLabel *one = labels.load(1);
        QVERIFY(one && labels.isLoaded(1));
        QVERIFY(frmMain::IsControlArrayMember(one));
        QVERIFY(!frmMain::IsControlArrayMember(&parent));
        labels(0)->show();
        labels.unload(0);
        QVERIFY(labels(0) && !labels(0)->isVisible()); // hidden, never destroyed
        labels.unload(1);
        QVERIFY(!labels.isLoaded(1));
        QVERIFY(!labels(7));
    }
};

TAVENDREL_TEST_MAIN(TestSlots)
#include "test_slots.moc"

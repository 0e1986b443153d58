// The stacking list: bringing to the front, sending to the back, and removing entries, with
// the controls' order among their siblings following; a new shortcut in a freed slot starts
// with nothing of the shortcut that had it.
#include "core/ControlArray.h"
#include "core/Tag.h"
#include "support/Files.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

namespace {

// A bare widget is enough for the stacking list, which takes the kind from the object name and the
// slot from the tag: "Container" with tag 1 is listed as {1, 1}, "PicContainer" with tag 2 as {2,
// 2}. The parent owns the widget.
QWidget *item(QWidget *parent, const char *kind, int slot) {
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(kind));
    setTag(w, slot);
    w->show();
    return w;
}

// Takes plain ints so that the expected lists stay short. The casts are needed because braces do
// not allow an int variable to be narrowed to the entry's smaller types.
std::vector<ZOrderEntry> entries(std::initializer_list<std::pair<int, int>> list) {
    std::vector<ZOrderEntry> out;
    for (auto [kind, index] : list)
        out.push_back({static_cast<uint8_t>(kind), static_cast<int16_t>(index)});
    return out;
}

// What a shortcut's two controls show and keep, beside its place and caption.
QStringList lookOf(frmMain &m, int16_t n) {
    // Gives the look as text, so that two shortcuts can be compared in one step and a failure
    // names the line that differs.
    const ShortcutLabel *label = m.lblShortcut(n);
    const ShortcutIcon *icon = m.picShortcut(n);
    const QFont f = label->font();
    // Collects the names of properties set at run time on either control, without their values.
    // One left behind by an earlier shortcut shows up here; Qt's own, which begin with "_q_", are
    // left out.
    QStringList dynamic;
    for (const QObject *control :
         {static_cast<const QObject *>(label), static_cast<const QObject *>(icon)})
        for (const QByteArray &name : control->dynamicPropertyNames())
            if (!name.startsWith("_q_"))
                dynamic << QString::fromLatin1(name);
    // Visibility is asked relative to the parent, so the answer does not depend on whether the
    // window itself is on screen.
    return {"label tip: " + label->toolTip(),
            "font: " + f.family() +
                QString(" %1 bold %2 italic %3 underline %4")
                    .arg(f.pointSizeF())
                    .arg(f.bold())
                    .arg(f.italic())
                    .arg(f.underline()),
            QString("colour %1 back style %2 border %3 enabled %4 shown %5")
                .arg(label->ForeColor())
                .arg(label->BackStyle())
                .arg(label->BorderStyle())
                .arg(label->isEnabled())
                .arg(label->isVisibleTo(label->parentWidget())),
            "kept: " + dynamic.join(' '),
            "icon tip: " + icon->toolTip(),
            QString("icon tag %1 shown %2 size %3x%4")
                .arg(tagOf(icon))
                .arg(icon->isVisibleTo(icon->parentWidget()))
                .arg(icon->width())
                .arg(icon->height())};
}

// A new shortcut of the kind: a file that exists, or a web address.
int16_t addNew(Workspace &ws, bool web, const QString &name, float top) {
    frmMain &m = ws.main();
    if (web) {
        QString address = "https://example.org/" + name;
        m.AddURL(address, name, m.picBack, 1200, top, QString());
    } else {
        QString path = testfiles::writeFile(ws.tempPath() + "/" + name + ".txt", "x");
        m.AddFile(path, m.picBack, 1200, top);
    }
    // The slot is asked for rather than worked out from a count, since a new shortcut may go into
    // a freed slot in the middle.
    return state().NewestShortcut;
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
        // The list runs from back to front: the entry added last is the topmost.
        QCOMPARE(state().ZOrderList, entries({{1, 1}, {2, 2}, {1, 3}}));
        // An entry already listed is moved, not added twice: {1, 1} leaves the first place, the
        // other two move down by one, and it is appended at the end.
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
        // While a workspace loads, an entry is appended without a look for an earlier one. Loading
        // code must therefore add each control once, or the list holds it twice, as here.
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
        // With `true` the entry goes to the start: {2, 3} moves from the last place to the first,
        // and {2, 1} and {2, 2} each move one place up.
        ws.main().AddToZorderCollection(c, true);
        QCOMPARE(state().ZOrderList, entries({{2, 3}, {2, 1}, {2, 2}}));
        // Qt keeps sibling widgets in stacking order, the rearmost first. Only the order relative
        // to `a` is checked, as the parent may have other children.
        QCOMPARE(back->children().indexOf(c) < back->children().indexOf(a), true);
    }

    void sendToBackOfASingleEntryKeepsTheList() {
        Workspace ws;
        QWidget *a = item(ws.main().picBack, "PicContainer", 4);
        ws.main().AddToZorderCollection(a, false);
        // The only entry is first and last at once, so sending it back must neither lose nor
        // double it.
        ws.main().AddToZorderCollection(a, true);
        QCOMPARE(state().ZOrderList, entries({{2, 4}}));
    }

    void removingTheOnlyEntryEmptiesTheList() {
        Workspace ws;
        // A reference to the live list, so the entry added further down by the workspace is seen
        // through it as well.
        auto &list = state().ZOrderList;
        list = entries({{1, 0}});
        frmMain::RemoveArrayItem(list, 0);
        QVERIFY(list.empty());
        // An emptied list must still accept a new entry.
        ws.main().AddToZorderCollection(item(ws.main().picBack, "Container", 2), false);
        QCOMPARE(list, entries({{1, 2}}));
        // Removal from the middle closes the gap: {2, 5} moves from place 2 to place 1.
        list = entries({{1, 0}, {1, 1}, {2, 5}});
        frmMain::RemoveArrayItem(list, 1);
        QCOMPARE(list, entries({{1, 0}, {2, 5}}));
    }

    void loadStepLeavesOneSlotEach() {
        Workspace ws;
        const ProgramState &s = state();
        // One container slot exists and holds an object while ContainerCount is 0, so the size of
        // the slot list is not the number of containers.
        QCOMPARE(s.ContainerSlots.size(), size_t(1));
        QCOMPARE(s.ContainerSlots[0].Index, int16_t(0));
        QVERIFY(s.ContainerSlots[0].Obj != nullptr);
        QCOMPARE(s.ShortcutSlots.size(), size_t(1));
        // A free shortcut slot has the index -1 and no object.
        QCOMPARE(s.ShortcutSlots[0].Index, int16_t(-1));
        QVERIFY(!s.ShortcutSlots[0].Obj);
        QCOMPARE(s.PictureSlots[0].Index, int16_t(-1));
        QCOMPARE(s.ContainerCount, int16_t(0));
        QVERIFY(s.SelectedShortcuts.isEmpty());
    }

    void aNewShortcutInAFreedSlotStartsClean_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("web");
        // Slot 0 gets both kinds because a control array hides its element 0 on unloading instead
        // of destroying it. A widget that lives on brings its old font, colour and tip along
        // unless they are reset. Slot 2 stands for the elements above it.
        QTest::newRow("slot 0, a file") << 0 << false;
        QTest::newRow("slot 0, a web address") << 0 << true;
        QTest::newRow("slot 2, a file") << 2 << false;
    }

    void aNewShortcutInAFreedSlotStartsClean() {
        QFETCH(int, slot);
        QFETCH(bool, web);
        Workspace ws;
        frmMain &m = ws.main();
        // Fills every slot up to the one under test, which is then the last: for slot 2, three
        // shortcuts at the tops 600, 1000 and 1400. Their files do not exist, which gives the
        // missing icon checked below.
        for (int k = 0; k <= slot; ++k) {
            QString missing = QString("/nowhere/old%1.txt").arg(k);
            m.AddFile(missing, m.picBack, 1200, float(600 + 400 * k));
        }
        // The shortcut that leaves the slot: a comment as its icon's tip (as the properties
        // dialog gives it), bold and coloured, hovered, selected, its icon missing.
        const auto n = static_cast<int16_t>(slot);
        ShortcutLabel *label = m.lblShortcut(n);
        state().ShortcutSlots[size_t(slot)].Obj->Tip = "The old comment";
        m.picShortcut(n)->setToolTip("The old comment");
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPointSize(14);
        label->setFont(bold);
        label->setForeColor(0x0000FF);
        m.SetNewLinkHeight(n);
        m.HoverShortcut(n, 0);
        m.SetSelection(label, true);
        // Makes sure the old shortcut really has the mark of a missing icon before it goes;
        // otherwise the comparison at the end could not show whether the mark is cleared.
        QCOMPARE(tagOf(m.picShortcut(n)), QString("-1"));
        m.DeleteShortcut(n);

        const int16_t reused = addNew(ws, web, "fresh", 3000);
        // The new shortcut has to land in the freed slot, or the test would say nothing about
        // reuse.
        QCOMPARE(reused, n);
        QCOMPARE(m.picShortcut(n)->toolTip(), QString());
        // As a shortcut made in a slot that no shortcut had before.
        const int16_t made = addNew(ws, web, "fresh", 3000);
        // Slot `n` is taken again, so the second shortcut goes to a higher one. It has the same
        // kind, name and place, and serves as the model, so no list of default values has to be
        // kept here.
        QVERIFY(made > n);
        QCOMPARE(lookOf(m, reused), lookOf(m, made));
    }

    void controlArraysKeepElementZero() {
        QWidget parent;
        ControlArray<QLabel> labels;
        // Element 0 is handed over ready made; the factory below makes the elements that load() is
        // asked for.
        labels.setElement0(new QLabel(&parent));
        labels.setFactory([&](int) { return new QLabel(&parent); });
        QLabel *one = labels.load(1);
        QVERIFY(one && labels.isLoaded(1));
        // Membership belongs to the element itself; the widget that contains it is not a member.
        QVERIFY(frmMain::IsControlArrayMember(one));
        QVERIFY(!frmMain::IsControlArrayMember(&parent));
        labels(0)->show();
        labels.unload(0);
        QVERIFY(labels(0) && !labels(0)->isVisible()); // hidden, never destroyed
        // An element above 0 is really given up, so `one` must not be used after this.
        labels.unload(1);
        QVERIFY(!labels.isLoaded(1));
        // An index that was never loaded gives a null pointer.
        QVERIFY(!labels(7));
    }
};

TAVENDREL_TEST_MAIN(TestSlots)
#include "test_slots.moc"

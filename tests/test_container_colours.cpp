// Container colours and the selected look, read from the controls and from what they show.
#include "containers/ContainerColors.h"
#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/Tag.h"
#include "core/Twips.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

namespace {

// What the title strip shows beside its buttons, away from the separator.
QColor stripColour(frmMain &m, int16_t n) {
    // grab() paints the container and its child widgets into a pixmap, so this reads what a user
    // would see, not a stored property. The point is in pixels, while control positions elsewhere
    // in these tests are in twips.
    return m.Container(n)->grab().toImage().pixelColor(60, 2);
}

// Dereferences the slot's Obj directly, so container n must already exist; the tests trigger
// mnuNew first. The reference lasts no longer than the object in that slot.
clsContainer &obj(int16_t n) {
    return *state().ContainerSlots[static_cast<size_t>(n)].Obj;
}

} // namespace

// Each test builds its own Workspace, makes a container with mnuNew, which lands in slot 0,
// changes colours or selection, and reads the result back. Integer colours hold red in the low
// byte: 0x00290700 is QColor(0, 7, 41). Keep that order in mind when comparing the two forms.
class TestContainerColours : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newContainerTakesTheDefaultColours() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        QCOMPARE(toQColor(m.ContainerFrame(0)->BackColor()), QColor(0, 7, 41));
        QCOMPARE(m.ContainerFrame(0)->ForeColor(), 0x00FFFFFF);
        QCOMPARE(toQColor(m.Container(0)->BackColor()), QColor(0, 7, 41));
        QCOMPARE(stripColour(m, 0), QColor(0, 7, 41));
        // On a dark body the button shades climb in steps of 40 per channel: (0, 7, 41) gives (40,
        // 47, 81) here and (80, 87, 121) for the tag button.
        QCOMPARE(toQColor(m.shapeShrink(0)->FillColor()), QColor(40, 47, 81));
        QCOMPARE(toQColor(m.shapeTags(0)->FillColor()), QColor(80, 87, 121));
        for (QLabel *l : {m.ContainerLabel(0), m.lblFoldUnfold(0), m.lblPinNote(0)})
            QCOMPARE(labelForeColor(l), 0x00FFFFFF);
        QCOMPARE(m.shapeNoteIndicator(0)->BorderColor(), 0x00FFFFFF);
        QCOMPARE(m.ContainerNote(0)->palette().color(QPalette::Base), QColor(255, 253, 225));
        // The title has no background of its own, so the strip colour shows through behind its
        // text.
        QVERIFY(!labelOpaque(m.ContainerLabel(0)));
    }

    void selectedLook() {
        Workspace ws; // the first start: workspace text white, background (41, 41, 41)
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        m.SelectContainer(0);
        // A light strip gets darker shades instead: 215 is 40 below white's 255, and the shrink
        // button's 175 is another 40 below that.
        QCOMPARE(stripColour(m, 0), QColor(215, 215, 215));
        QCOMPARE(toQColor(m.shapeShrink(0)->FillColor()), QColor(175, 175, 175));
        QCOMPARE(labelForeColor(m.ContainerLabel(0)), 0x00292929);
        QVERIFY(FontBold(m.ContainerLabel(0)));
        QCOMPARE(toQColor(m.ContainerFrame(0)->BackColor()), QColor(0, 7, 41)); // body unchanged
        // The title really shows bold text in the workspace's background colour.
        const QImage title = m.ContainerLabel(0)->grab().toImage();
        bool titleColour = false;
        // Glyph edges are usually blended with the strip behind them, so the scan looks for one
        // pixel of the exact text colour. Both loop conditions test the flag, which ends the scan
        // at the first match.
        for (int x = 0; x < title.width() && !titleColour; ++x)
            for (int y = 0; y < title.height() && !titleColour; ++y)
                titleColour = title.pixelColor(x, y) == QColor(41, 41, 41);
        QVERIFY(titleColour);

        // Wipes the drawing first, so the separator found below must have been drawn by
        // UnselectContainer and cannot be left over from before.
        m.Container(0)->Cls();
        m.UnselectContainer(0);
        QCOMPARE(stripColour(m, 0), QColor(0, 7, 41));
        QCOMPARE(labelForeColor(m.ContainerLabel(0)), 0x00FFFFFF);
        QVERIFY(!FontBold(m.ContainerLabel(0)));
        QCOMPARE(m.Container(0)->Image().pixelColor(60, Twips::toPixels(292)),
                 QColor(40, 47, 81)); // the separator drawn again
    }

    void unselectContainers() {
        Workspace ws;
        frmMain &m = ws.main();
        for (int k = 0; k < 3; ++k)
            m.mnuNew->trigger();
        // The return value tells whether a container lost its selection, so with none selected it
        // is false.
        QVERIFY(!m.UnselectContainers());
        m.SelectContainer(0);
        m.SelectContainer(2);
        m.Container(2)->hide(); // hidden by a tag view: stays selected
        QVERIFY(m.UnselectContainers());
        QVERIFY(!FontBold(m.ContainerLabel(0)));
        QVERIFY(FontBold(m.ContainerLabel(2)));
        // Container 2 is still selected here, yet the call returns false: a hidden container is
        // passed over and does not count.
        QVERIFY(!m.UnselectContainers());
        state().LoadingWorkspace = true; // while loading, hidden ones too
        QVERIFY(m.UnselectContainers());
        QVERIFY(!FontBold(m.ContainerLabel(2)));
        state().LoadingWorkspace = false;
    }

    void foldedContainerGetsTheStripGradient_data() {
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("gradient");
        // 320 twips is the height of a folded container. The second row stands one twip above it
        // to pin the limit: 320 draws the gradient, 321 does not.
        QTest::newRow("folded") << 320.0 << true;
        QTest::newRow("one twip more") << 321.0 << false;
    }
    void foldedContainerGetsTheStripGradient() {
        QFETCH(double, height);
        QFETCH(bool, gradient);
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        Twips::setHeight(m.Container(0), height);
        // Clears what creation may have drawn, so hasDrawing() answers for SetColors alone.
        m.Container(0)->Cls();
        m.SetColors(0, 0x00290700);
        QCOMPARE(m.Container(0)->hasDrawing(), gradient);
        if (gradient) {
            const QImage image = m.Container(0)->Image();
            QCOMPARE(image.pixelColor(60, 0), QColor(0, 7, 41));
            // The top pixel has red 0, so red above 80 at the bottom proves that the strip
            // lightens downwards without fixing the exact end shade.
            QVERIFY(image.pixelColor(60, image.height() - 1).red() > 80);
        }
    }

    void applyContainerColors() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // Set by hand so that the check after the call can see it reset: new colours make the
        // icons already drawn out of date.
        obj(0).IconsDrawn = true;
        // The arguments are container background, container text, note background and note text.
        // Four different values make a mixed-up pair show in the checks below.
        MainModule::ApplyContainerColors(0, 0x00808000, 0x0000FFFF, 0x00EEEEEE, 0x00111111);
        QVERIFY(!obj(0).IconsDrawn);
        QCOMPARE(m.ContainerFrame(0)->BackColor(), 0x00808000);
        QCOMPARE(m.ContainerFrame(0)->ForeColor(), 0x0000FFFF);
        QCOMPARE(m.Container(0)->BackColor(), 0x00808000);
        QCOMPARE(labelForeColor(m.ContainerLabel(0)), 0x0000FFFF);
        QCOMPARE(m.ContainerNote(0)->palette().color(QPalette::Base), toQColor(0x00EEEEEE));
        QCOMPARE(m.ContainerNote(0)->palette().color(QPalette::Text), toQColor(0x00111111));
        QCOMPARE(m.ContainerFrame(0)->Image().pixelColor(60, 0), toQColor(0x00808000));
    }

    void reminderNoteKeepsTheContainerColours() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        obj(0).SetReminder(true, QString(), QString(), QString());
        // -1 lies outside the colour range and stands for no note colour. The reminder's note then
        // takes the container's background as its base and the container's text colour as its
        // text.
        MainModule::ApplyContainerColors(0, 0x00808000, 0x0000FFFF, -1, -1);
        QCOMPARE(m.ContainerNote(0)->palette().color(QPalette::Base), toQColor(0x00808000));
        QCOMPARE(m.ContainerNote(0)->palette().color(QPalette::Text), toQColor(0x0000FFFF));
    }

    void selectedContainerKeepsItsBoldTitleWhenRecoloured() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        m.SelectContainer(0);
        // Recolouring rewrites the title's look too, so this guards against the bold that marks a
        // selected container being lost on the way.
        MainModule::ApplyContainerColors(0, 0x00290700, 0x00FFFFFF, 0, 0);
        QCOMPARE(m.Container(0)->BackColor(), 0x00290700);
        QVERIFY(FontBold(m.ContainerLabel(0)));
    }

    void displayedNoteShowsItsButtonInverted() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // With the note on show, its button swaps the two container colours: the text colour
        // becomes the label's background and the body colour its text. The label must be opaque
        // for that background to appear.
        m.ContainerNote(0)->show();
        MainModule::ApplyContainerColors(0, 0x00290700, 0x00FFFFFF, 0, 0);
        QVERIFY(FontBold(m.lblPinNote(0)));
        QVERIFY(labelOpaque(m.lblPinNote(0)));
        QCOMPARE(labelBackColor(m.lblPinNote(0)), 0x00FFFFFF);
        QCOMPARE(labelForeColor(m.lblPinNote(0)), 0x00290700);
    }

    void feedContainer() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        obj(0).RSS = true;
        obj(0).CopyPath = QStringLiteral("http://127.0.0.1/feed");
        // The feed list and its date label are put in place by hand as element 0 of their control
        // arrays, so that ApplyContainerColors finds them for container 0. The label's parent is
        // the frame, which deletes it.
        auto *view = new UserControl1(m.ContainerFrame(0));
        m.LstRSS.setElement0(view);
        auto *lastUpdate = new QLabel(m.ContainerFrame(0));
        m.lblRSSLastUpdate.setElement0(lastUpdate);
        MainModule::ApplyContainerColors(0, 0x00290700, 0x00FFFFFF, 0x00E1FDFF, 0x00000080);
        QCOMPARE(labelForeColor(lastUpdate), 0x00010000); // (0, 0, 1)
        QCOMPARE(view->FeedBackColor(), 0x00E1FDFF);
        QCOMPARE(view->FeedForeColor(), 0x00000080);
        QCOMPARE(view->UCBackBackColor(), 0x00290700);
        QCOMPARE(view->LabelColor(), 0x00FFFFFF);
        QVERIFY(!labelOpaque(m.ContainerLabel(0))); // its address is no folder
        // The outline is compared with ContrastShade of the current fill, so this holds for
        // whatever fill the container colours lead to.
        QCOMPARE(m.shapeTags(0)->BorderColor(),
                 MainModule::ContrastShade(m.shapeTags(0)->FillColor()));
    }

    void folderTitleStaysOpaque() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // With 1 as the last argument the path becomes both the title and CopyPath, and the title
        // turns opaque. With 0, as below, the opacity goes and the text passed in is not used.
        m.SetFolderContainerLabel(0, QStringLiteral("/srv/files/"), 1);
        QCOMPARE(obj(0).CopyPath, QString("/srv/files/"));
        MainModule::ApplyContainerColors(0, 0x00C8C8C8, 0, 0x00FFFFFF, 0);
        QVERIFY(labelOpaque(m.ContainerLabel(0)));
        // The title's background is the body colour darkened by 40 per channel: 0xC8 is 200, which
        // gives 160.
        QCOMPARE(toQColor(labelBackColor(m.ContainerLabel(0))), QColor(160, 160, 160));
        m.SetFolderContainerLabel(0, QStringLiteral("ignored"), 0);
        QVERIFY(!labelOpaque(m.ContainerLabel(0)));
        QCOMPARE(m.ContainerLabel(0)->text(), QString("/srv/files/"));
    }

    void shortcutColours_data() {
        QTest::addColumn<int32_t>("own");
        QTest::addColumn<int32_t>("expected");
        QTest::newRow("follows the container") << -1 << 0x0000FFFF;
        QTest::newRow("its own colour") << 0x00FF0000 << 0x00FF0000;
    }
    void shortcutColours() {
        QFETCH(int32_t, own);
        QFETCH(int32_t, expected);
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        auto &entry = state().ShortcutSlots[0];
        entry.Index = 0;
        entry.Obj = std::make_unique<clsShortcut>();
        entry.Obj->Color = own;
        QLabel *label = m.lblShortcut(0);
        label->setParent(m.ContainerFrame(0));
        // A shortcut without its own colour starts white, so a change to 0x0000FFFF can be seen;
        // one with its own colour starts in it and must come through the recolouring unchanged.
        setLabelForeColor(label, own == -1 ? 0x00FFFFFF : own);
        MainModule::ApplyContainerColors(0, 0x00290700, 0x0000FFFF, 0, 0);
        QCOMPARE(labelForeColor(label), expected);
    }

    void tagButtonColour() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // While a tag is being shown the button is filled with the title's text colour instead of
        // a shade of the strip.
        obj(0).ShowingTag = QStringLiteral("work");
        m.SetColors(0, 0x00290700);
        QCOMPARE(m.shapeTags(0)->FillColor(), labelForeColor(m.ContainerLabel(0)));
        obj(0).ShowingTag.clear();
        // A shade that equals the body colour gives way to a distinct one.
        m.ContainerFrame(0)->setBackColor(0x00515151);
        m.SetColors(0, 0x00010101); // shrink (41, 41, 41), its shade (81, 81, 81) = the body
        QCOMPARE(m.shapeTags(0)->FillColor(), m.PickDistinctColor(0x00515151, 0x00292929));
        // Needed beside the line above, which would still pass if PickDistinctColor handed back
        // the body colour itself.
        QVERIFY(m.shapeTags(0)->FillColor() != 0x00515151);
    }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included below,
// after the class.
TAVENDREL_TEST_MAIN(TestContainerColours)
#include "test_container_colours.moc"

// The label that draws text in any script into a picture of its own: its drawing (border
// frames, transparency, access-key marks, blank texts), its size, its stored settings and the
// pointer leaving it.
#include "support/TestMain.h"

#include "core/Label_UNL.h"

#include <QSignalSpy>

namespace {

// Counts the pixels that have exactly the ink's colour and are not fully transparent. Blended edge
// pixels of a letter do not count, so the result is a measure for comparing drawings, not the area
// of the text. A null picture has no rows and gives 0.
int inkPixels(const QImage &picture, QRgb ink) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF) && qAlpha(picture.pixel(x, y)))
                ++count;
    return count;
}

} // namespace

// Each test builds its own labels, so the tests can run in any order. The label's setters take
// colours with red in the lowest byte, while QImage gives them with blue there: 0x000000FF set on
// a label is looked for as qRgb(255, 0, 0).
class TestLabelUnl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textInAnyScriptIsDrawn() {
        Label_UNL label;
        label.resize(200, 30);
        label.setBackColor(0x00FFFFFF);
        label.setForeColor(0x000000FF); // red
        label.setText(QString::fromUtf8("שלום עולם 😀"));
        QCOMPARE(label.Caption(), label.Text());
        QVERIFY(inkPixels(label.Picture(), qRgb(255, 0, 0)) > 0);
        QCOMPARE(label.LineCount(), 1);
    }

    void aBlankTextClearsTheDrawing() {
        Label_UNL label;
        label.resize(200, 30);
        label.setText("Headline");
        // Shows that there was a picture to clear, so that the null one below comes from the blank
        // text.
        QVERIFY(!label.Picture().isNull());
        label.setText("   ");
        QVERIFY(label.Picture().isNull()); // no stale headline stays on screen
    }

    void ampersands_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownAs");
        QTest::newRow("doubled shows one") << "Salt && Pepper"
                                           << "Salt & Pepper";
        QTest::newRow("single marks a key") << "&File"
                                            << "File";
    }
    void ampersands() {
        QFETCH(QString, text);
        QFETCH(QString, shownAs);
        Label_UNL label;
        Label_UNL plain;
        for (Label_UNL *l : {&label, &plain}) {
            l->resize(300, 30);
            l->setBackColor(0x00FFFFFF);
            l->setForeColor(0);
        }
        label.setText(text);
        // A single "&" would be taken as a key mark, so the plain label gets it doubled; "File"
        // has none and stays as it is.
        plain.setText(QString(shownAs).replace("&", "&&"));
        // The same letters are drawn, less the underline of an access key.
        const int drawn = inkPixels(label.Picture(), qRgb(0, 0, 0));
        const int expected = inkPixels(plain.Picture(), qRgb(0, 0, 0));
        QVERIFY(drawn >= expected);
        // The 20 pixels are room for the underline of the marked key.
        QVERIFY(drawn <= expected + 20);
    }

    void borderFrames_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("size");
        // The columns, counted from the left edge, that should have the border's colour; style 0
        // gives none although the size is 3.
        QTest::addColumn<int>("rings");
        QTest::newRow("three frames") << 1 << 3 << 3;
        QTest::newRow("no border style") << 0 << 3 << 0;
    }
    void borderFrames() {
        QFETCH(int, style);
        QFETCH(int, size);
        QFETCH(int, rings);
        Label_UNL label;
        label.resize(60, 60);
        label.setBackColor(0x00FFFFFF);
        label.setBorderColor(0x00FF0000); // blue
        label.setBorderStyle(style);
        label.setBorderSize(size);
        label.setText("x");
        const QImage &p = label.Picture();
        // Row 50 of 60 lies above the bottom frames, so the walk from the left edge crosses only
        // the left side: with three frames, columns 0 to 2 are blue and 3 and 4 are not.
        for (int i = 0; i < 5; ++i)
            QCOMPARE((p.pixel(i, 50) & 0xFFFFFF) == 0x0000FF, i < rings);
    }

    void negativeSizesAreRefused() {
        Label_UNL label;
        label.setBorderSize(4);
        label.setBorderSize(-1);
        label.setEdgeSpace(-3);
        QCOMPARE(label.BorderSize(), 4);
        // The label was given no other edge space, so 1 is the value it started with.
        QCOMPARE(label.EdgeSpace(), 1);
        QVERIFY(label.ChangedProperties().contains("BorderSize"));
    }

    void transparentLeavesTheButtonFaceOut() {
        Label_UNL label;
        label.resize(100, 30);
        label.setTransparent(true);
        // With the text in the button face colour too, even the letters must come out with alpha
        // 0.
        label.setForeColor(Label_UNL::ButtonFace);
        label.setText("Hidden");
        const QImage &p = label.Picture();
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                QCOMPARE(qAlpha(p.pixel(x, y)), 0);
    }

    void autoSizeKeepsOneLine() {
        Label_UNL label;
        label.setWordWrap(true);
        // Without a border, the height expected below is only the font's height plus 2 pixels.
        label.setBorderSize(0);
        label.setAutoSize(true);
        label.setText("A fairly long headline that would wrap");
        const QFontMetrics metrics(label.font());
        QCOMPARE(label.height(), metrics.height() + 2);
        QVERIFY(label.width() >=
                metrics.horizontalAdvance("A fairly long headline that would wrap"));
    }

    void fontValuesAndStoredSettings() {
        Label_UNL label;
        QFont f("Verdana");
        f.setPointSizeF(8.25);
        label.setFontObject(f);
        QCOMPARE(label.FontName(), QString()); // only what its own setter was given
        label.setFontBold(true);
        QVERIFY(label.font().bold());
        label.setText("Kept");
        Label_UNL copy;
        // The settings go through a second label, so text and boldness can only have come from
        // what was written.
        copy.ReadProperties(label.WriteProperties());
        QCOMPARE(copy.Text(), QString("Kept"));
        QVERIFY(copy.font().bold());
        Label_UNL defaults;
        // With nothing stored, each value read falls back to its default.
        defaults.ReadProperties({});
        QCOMPARE(defaults.Text(), QString("Unicode Text"));
        QVERIFY(defaults.Transparent());
        QCOMPARE(defaults.ForeColor(), Label_UNL::WindowText);
    }

    void thePointerLeavingIsToldOnce() {
        QWidget host;
        host.resize(300, 100);
        auto *label = new Label_UNL(&host);
        // The label covers x 10 to 109 and y 10 to 29 of the host: the first two moves below land
        // on it, the last two beside it.
        label->setGeometry(10, 10, 100, 20);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, TavendrelWaitMs));
        QSignalSpy moves(label, &Label_UNL::MouseMove);
        QSignalSpy leaves(label, &Label_UNL::MouseLeave);
        QTest::mouseMove(&host, QPoint(50, 20));
        QTest::mouseMove(&host, QPoint(60, 20));
        QVERIFY(moves.count() >= 1);
        QTest::mouseMove(&host, QPoint(200, 70));
        QTest::mouseMove(&host, QPoint(210, 70));
        // The second move outside must not add another leave; the wait allows for one that is told
        // late.
        QTRY_COMPARE(leaves.count(), 1);
        QVERIFY(QWidget::mouseGrabber() == nullptr); // nothing was captured
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after it.
TAVENDREL_TEST_MAIN(TestLabelUnl)
#include "test_label_unl.moc"

// Gradients, rounded outlines and the drawn decorations of containers, sampled from the
// images they paint.
#include "core/Gradient.h"
#include "core/MainModule.h"
#include "core/Regions.h"
#include "core/RotatedText.h"
#include "core/Twips.h"
#include "support/TestMain.h"
#include "support/Workspace.h"

namespace {

// Starts fully transparent, so after a paint an alpha of 0 marks the pixels that the gradient left
// alone. darkSettingShiftsTheGradientDown relies on this for its rows above the start.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A gradient adds the same gain to red, green and blue, so with a grey base one number describes a
// whole row.
QColor grey(int v) {
    return QColor(v, v, v);
}

} // namespace

// Qt Test runs each private slot as a test and feeds a slot X from X_data where that exists. The
// cases go from the bare row arithmetic of PaintRows, which needs only an image, to surfaces and
// whole containers of a Workspace, where Gradient::ParamsFor picks the parameters and the painted
// result is read back with Image(). Sampled positions given in twips go through Twips::toPixels,
// at 15 twips a pixel.
class TestGradients : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row shows base + amount * row / height, so row 50 of 100 with base 41 and amount 100 gives
    // 91. With bottomUp the distance is counted from the bottom coordinate instead, and row 0 gets
    // the whole amount.
    void rows_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("bottomUp");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected");
        QTest::newRow("first row") << 100 << 41 << 100 << false << 0 << 41;
        QTest::newRow("middle row") << 100 << 41 << 100 << false << 50 << 91;
        QTest::newRow("last row inside") << 100 << 41 << 100 << false << 99 << 140;
        QTest::newRow("the bottom coordinate") << 100 << 41 << 100 << false << 100 << 141;
        // Row 1 of 4 gains 150 / 4 = 37.5, and 41 + 37.5 = 78.5 goes to the even 78. Rounding the
        // gain alone would give 38 and so 79: the base has to be added before rounding.
        QTest::newRow("halves go to even") << 4 << 41 << 150 << false << 1 << 78;
        // 200 + 37 * 1.5 = 255.5 would round to 256, so the channel is held at 255. One row higher
        // the sum is exactly 254, the last value below the limit.
        QTest::newRow("saturated") << 100 << 200 << 150 << false << 37 << 255;
        QTest::newRow("not yet saturated") << 100 << 200 << 150 << false << 36 << 254;
        QTest::newRow("bottom up: top is lightest") << 100 << 41 << 100 << true << 0 << 141;
        QTest::newRow("bottom up: bottom is plain") << 100 << 41 << 100 << true << 100 << 41;
        // With height 0 the division by the height has no meaning, yet the single row must still
        // come out in the plain base colour.
        QTest::newRow("height 0 paints its one row") << 0 << 41 << 100 << false << 0 << 41;
    }
    void rows() {
        QFETCH(int, height);
        QFETCH(int, base);
        QFETCH(int, amount);
        QFETCH(bool, bottomUp);
        QFETCH(int, row);
        QFETCH(int, expected);
        QImage image = blank(10, height + 1); // room for the row below the client area
        Gradient::Params p;
        p.amount = amount;
        p.bottomUp = bottomUp;
        QVERIFY(Gradient::PaintRows(image, QRect(0, 0, 10, height), fromQColor(grey(base)), p));
        QCOMPARE(image.pixelColor(5, row), grey(expected));
    }

    // The second parameter, 50 here, is the row where painting starts. The gain counts from that
    // row but is still divided by the full height: row 300 gains 150 * 250 / 300 = 125, not the
    // full 150.
    void darkSettingShiftsTheGradientDown() {
        QImage image = blank(4, 301);
        const Gradient::Params dark{150, 50, 190, false};
        QVERIFY(Gradient::PaintRows(image, QRect(0, 0, 4, 300), 0x00292929, dark));
        for (int row : {0, 49})
            QCOMPARE(image.pixelColor(0, row).alpha(), 0); // left as it was
        QCOMPARE(image.pixelColor(0, 50), grey(41));
        QCOMPARE(image.pixelColor(0, 150), grey(41 + 50)); // 150 * 100 / 300
        QCOMPARE(image.pixelColor(0, 300), grey(41 + 125));
    }

    // Only picBack reacts to GradientDark: picMoveMe and the container's frame are asked while it
    // is still true and keep their light parameters. The frame's direction depends on where its
    // toolbar is, so placing the toolbar has to come before the gradient is painted.
    void parametersFollowTheSurfaceName() {
        Workspace ws;
        frmMain &m = ws.main();
        QCOMPARE(Gradient::ParamsFor(m.picBack), (Gradient::Params{150, 0, 1, false}));
        state().GradientDark = true;
        QCOMPARE(Gradient::ParamsFor(m.picBack), (Gradient::Params{150, 50, 190, false}));
        QCOMPARE(Gradient::ParamsFor(m.picMoveMe), (Gradient::Params{100, 0, 1, false}));
        m.mnuNew->trigger();
        QCOMPARE(Gradient::ParamsFor(m.ContainerFrame(0)), (Gradient::Params{100, 0, 1, false}));
        m.PlaceContainerToolbar(true, 0);
        QCOMPARE(Gradient::ParamsFor(m.ContainerFrame(0)), (Gradient::Params{100, 0, 1, true}));
    }

    // The colour comes as decimal text with red in the lowest byte: 0x00290700 splits into 0, 7
    // and 41. A system colour is negative as a 32-bit number; its high byte is dropped and the low
    // three are split as usual, giving 15, 0, 0.
    void splitRGB_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("colour") << QString::number(0x00290700) << 0 << 7 << 41;
        QTest::newRow("system colour") << QString::number(int32_t(0x8000000F)) << 15 << 0 << 0;
        QTest::newRow("not a number") << "blue" << -1 << -1 << -1;
        QTest::newRow("empty") << "" << -1 << -1 << -1;
    }
    void splitRGB() {
        QFETCH(QString, text);
        // Signed and wider than a byte, because -1 in all three reports a text that is no number,
        // which no real channel value can be confused with.
        int16_t r, g, b;
        Gradient::SplitRGB(text, r, g, b);
        QTEST(int(r), "red");
        QTEST(int(g), "green");
        QTEST(int(b), "blue");
    }

    // A zero divisor gives 0 instead of infinity, so callers need no check of their own.
    void safeDivide() {
        QCOMPARE(Gradient::SafeDivide(3, 0), 0.0);
        QCOMPARE(Gradient::SafeDivide(3, 2), 1.5);
    }

    // A new container must already be painted when mnuNew returns, since nothing here asks for a
    // repaint before the pixels are read.
    void containerBodyCarriesItsGradientAndGrip() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        Surface *body = m.ContainerFrame(0);
        const QImage image = body->Image();
        // 2710 / 15 = 180.67, so the body is 181 pixels high. Its middle row, 90, gains 100 * 90 /
        // 181 = 49.7, which rounds to the 50 expected below.
        const int h = body->height(); // 2710 twips
        QCOMPARE(image.pixelColor(100, 0), QColor(0, 7, 41));
        QCOMPARE(image.pixelColor(100, h / 2), QColor(0 + 50, 7 + 50, 41 + 50));
        // The grip: its lines in the contrast shade of the body, from the bottom-right corner.
        const QColor shade = toQColor(MainModule::ContrastShade(body->BackColor()));
        const double W = Twips::width(body);
        const double H = Twips::height(body);
        QCOMPARE(image.pixelColor(Twips::toPixels(W - 150), Twips::toPixels(H - 100)), shade);
        QCOMPARE(image.pixelColor(Twips::toPixels(W - 100), Twips::toPixels(H - 150)), shade);
        QCOMPARE(image.pixelColor(Twips::toPixels(W - 145), Twips::toPixels(H - 170)), shade);
        QVERIFY(image.pixelColor(Twips::toPixels(W - 250), Twips::toPixels(H - 100)) != shade);
        // The separator under the title, on the container itself.
        const QImage strip = m.Container(0)->Image();
        // 292 twips fall on pixel row 19. The row two pixels higher must still show the plain back
        // colour, so the separator cannot have grown thick or moved up.
        QCOMPARE(strip.pixelColor(100, Twips::toPixels(292)), shade);
        QCOMPARE(strip.pixelColor(100, Twips::toPixels(292) - 2), QColor(0, 7, 41));
    }

    void bodyWithTheStripBelowIsLightestOnTopWithoutGrip() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        m.PlaceContainerToolbar(true, 0);
        Surface *body = m.ContainerFrame(0);
        // Drops what was painted when the container was made, so the pixels sampled below can only
        // come from the DoRoundGradResizeSym call.
        body->Cls();
        m.DoRoundGradResizeSym(0, true);
        const QImage image = body->Image();
        QCOMPARE(image.pixelColor(100, 0), QColor(100, 107, 141));
        QCOMPARE(image.pixelColor(100, body->height() - 1), QColor(1, 8, 42)); // gains 100 / 181
        const QColor shade = toQColor(MainModule::ContrastShade(body->BackColor()));
        QVERIFY(image.pixelColor(Twips::toPixels(Twips::width(body) - 150),
                                 Twips::toPixels(Twips::height(body) - 100)) != shade);
    }

    void shrunkContainerGetsNeitherGripNorSeparator() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        // The visible icon is what marks the container as shrunk, and both drawing methods must
        // then leave early. The two Cls calls come first so that hasDrawing() tells only of those
        // methods.
        m.ContainerIcon(0)->show();
        m.ContainerFrame(0)->Cls();
        m.Container(0)->Cls();
        m.DrawResizeSymbol(0);
        QVERIFY(!m.ContainerFrame(0)->hasDrawing());
        QVERIFY(!m.Container(0)->hasDrawing());
        m.DrawLabelSeparator(0);
        QVERIFY(!m.Container(0)->hasDrawing());
    }

    // A feed container is selected and unselected at every refresh, for weeks: its title's
    // separator drawn again each time changes nothing it shows and costs nothing more.
    void separatorDrawnAgainAndAgainStaysOneStep() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        m.UnselectContainers();
        // Taken after an unselect, because each round of the loop ends unselected too and the two
        // images have to show the same state.
        const QImage once = m.Container(0)->Image();
        for (int i = 0; i < 100; ++i) {
            m.SelectContainer(0);
            m.UnselectContainer(0);
        }
        // The drawing must still be held as steps. Falling back to an image would show the same
        // pixels but cost memory for every container.
        QVERIFY(!m.Container(0)->drawnAsImage());
        QCOMPARE(m.Container(0)->Image(), once);
    }

    // A surface keeps its gradient and lines as steps; what it shows is what painting them on
    // an image of its size showed, at every size it had since.
    void stepsShowWhatAnImageShowed_data() {
        // The name decides the parameters that ParamsFor returns. A shrinkTo other than 0 paints
        // at that height and then grows the surface back to 300 rows.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("shrinkTo");
        QTest::newRow("body") << "ContainerFrame" << false << 0;
        QTest::newRow("workspace") << "picBack" << false << 0;
        QTest::newRow("workspace, dark") << "picBack" << true << 0;
        QTest::newRow("grown after painting") << "other" << false << 70;
    }
    void stepsShowWhatAnImageShowed() {
        QFETCH(QString, name);
        QFETCH(bool, dark);
        QFETCH(int, shrinkTo);
        Workspace ws;
        state().GradientDark = dark;
        Surface s(ws.main().picBack);
        // Has to be set before PaintGradient, which looks the parameters up by this name; the
        // reference below asks ParamsFor for the same surface.
        s.setObjectName(name);
        s.setBackColor(0x00402010);
        s.resize(120, 300);
        if (shrinkTo)
            s.resize(120, shrinkTo);
        // The reference is painted at the size the surface had when it was drawn on, not at its
        // final one. In the grown case the layer has 70 rows, so from row 70 down the surface must
        // show its plain back colour.
        const QSize drawnAt = s.size();
        Gradient::PaintGradient(&s);
        s.drawLine(QPoint(5, 20), QPoint(100, 20), Qt::yellow);
        s.resize(120, 300);

        QImage layer = blank(drawnAt.width(), drawnAt.height());
        Gradient::PaintRows(layer, QRect(QPoint(), drawnAt), s.BackColor(),
                            Gradient::ParamsFor(&s));
        {
            // The inner block ends this painter before the layer is read. A pen of width 0 draws a
            // line one pixel wide.
            QPainter p(&layer);
            p.setPen(QPen(QColor(Qt::yellow), 0));
            p.drawLine(5, 20, 100, 20);
        }
        // QImage equality compares the format as well as the pixels, so the reference has to be
        // RGB32 like the image the surface returns.
        QImage expected(s.size(), QImage::Format_RGB32);
        expected.fill(toQColor(s.BackColor()));
        QPainter(&expected).drawImage(0, 0, layer);
        QCOMPARE(s.Image(), expected);
        s.layer(); // painting on it freely from now on changes nothing of what it shows
        QCOMPARE(s.Image(), expected);
    }

    // The order of painting decides what shows: the gradient covers the red fill completely, and
    // the line drawn after it stays on top. Row 50 of 100 gains 50, so 41 becomes 91; after Cls
    // the same pixel is back at the plain 41.
    void aGradientPaintsOverWhatWasDrawnBefore() {
        Workspace ws;
        Surface s(ws.main().picBack);
        s.setBackColor(0x00292929);
        s.resize(50, 100);
        s.layer().fill(Qt::red);
        Gradient::PaintGradient(&s);
        s.drawLine(QPoint(0, 10), QPoint(40, 10), Qt::blue);
        const QImage image = s.Image();
        QCOMPARE(image.pixelColor(20, 0), grey(41));
        QCOMPARE(image.pixelColor(20, 50), grey(91));
        QCOMPARE(image.pixelColor(20, 10), QColor(Qt::blue));
        s.Cls();
        QCOMPARE(s.Image().pixelColor(20, 50), grey(41));
    }

    // Painted gradients are kept in state().GradientColumns and looked up by how they look. A
    // second container like the first adds no entry, while another back colour adds exactly one.
    // 0x00000080 has its 128 in the lowest byte, which is red.
    void containersThatLookAlikeShareTheirGradient() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        const qsizetype painted = state().GradientColumns.size();
        QVERIFY(painted > 0);
        m.mnuNew->trigger();
        QCOMPARE(state().GradientColumns.size(), painted);
        QCOMPARE(m.ContainerFrame(1)->Image(), m.ContainerFrame(0)->Image());
        m.ContainerFrame(1)->setBackColor(0x00000080);
        Gradient::PaintGradient(m.ContainerFrame(1));
        QCOMPARE(state().GradientColumns.size(), painted + 1);
        QCOMPARE(m.ContainerFrame(1)->Image().pixelColor(50, 0), QColor(128, 0, 0));
    }

    // The outline is the widget's mask, in the widget's own pixels. The corner pixel is cut off,
    // but three pixels along the top row the curve has already reached the edge.
    void roundedOutlines() {
        Workspace ws;
        frmMain &m = ws.main();
        m.mnuNew->trigger();
        const QRegion outer = m.Container(0)->mask();
        const QSize size = m.Container(0)->size(); // 200 x 200 pixels
        QCOMPARE(size, QSize(200, 200));
        QVERIFY(!outer.contains(QPoint(0, 0)));
        QVERIFY(outer.contains(QPoint(3, 0)));
        QVERIFY(outer.contains(QPoint(100, 199)));
        QVERIFY(!outer.contains(QPoint(199, 199)));
        const QRegion inner = m.ContainerFrame(0)->mask(); // two pixels in on the right and below
        const QSize body = m.ContainerFrame(0)->size();
        QVERIFY(inner.contains(QPoint(body.width() - 3, 50)));
        QVERIFY(!inner.contains(QPoint(body.width() - 2, 50)));
        QVERIFY(inner.contains(QPoint(50, body.height() - 3)));
        QVERIFY(!inner.contains(QPoint(50, body.height() - 2)));
    }

    // Setting the outline throws the drawing away, so a surface has to be rounded first and
    // painted afterwards. In the other order the gradient would be lost.
    void roundingClearsTheDrawing() {
        Workspace ws;
        Surface s(ws.main().picBack);
        Twips::setGeometry(&s, 0, 0, 1500, 1500);
        Gradient::PaintGradient(&s);
        QVERIFY(s.hasDrawing());
        MainModule::SetRoundedRegion(&s, 5, 0, 3, 3);
        QVERIFY(!s.hasDrawing());
        QVERIFY(!s.mask().isEmpty());
    }

    void rotatedText_data() {
        QTest::addColumn<float>("angle");
        QTest::addColumn<bool>("upright");
        QTest::newRow("level") << 0.0f << false;
        QTest::newRow("quarter turn") << 90.0f << true;
    }
    void rotatedText() {
        QFETCH(float, angle);
        QFETCH(bool, upright);
        Workspace ws;
        Surface s(ws.main().picBack);
        s.resize(300, 300);
        s.setForeColor(0x00FFFFFF);
        // The start is given in twips: 1500 and 2250 are the pixels 100 and 150.
        drawRotatedTextBas::DrawRotatedText(&s, QStringLiteral("Containers"), 1500, 2250,
                                            QStringLiteral("Verdana"), 8, angle, 550);
        // The painted pixels start at (100, 150) and run along the angle.
        QRect drawn;
        // The surface has only the text on it, so any pixel that is not transparent belongs to a
        // letter. Uniting these pixels, starting from a null rectangle, gives the bounds of the
        // text whatever font is really used.
        const QImage &layer = s.layer();
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x)
                if (layer.pixelColor(x, y).alpha() > 0)
                    drawn |= QRect(x, y, 1, 1);
        QVERIFY(!drawn.isEmpty());
        // Level text is wider than tall and a quarter turn swaps that, which tests the direction
        // without relying on exact letter shapes.
        QCOMPARE(drawn.height() > drawn.width(), upright);
        // At 90 degrees the text runs upwards from its start, so it must end at row 150, with one
        // pixel allowed for smoothing. Level text hangs below the start instead.
        if (upright)
            QVERIFY(drawn.bottom() <= 150 + 1 && drawn.left() >= 100);
        else
            QVERIFY(drawn.top() >= 150 && drawn.left() >= 100);
    }
};

TAVENDREL_TEST_MAIN(TestGradients)
#include "test_gradients.moc"

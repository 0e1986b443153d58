// The feed view's frame: its controls as designed, its colours, the layout of bars, viewport,
// canvas and link labels, and the scroll ranges.
#include "feeds/UserControl1.h"

#include "core/ControlProps.h"
#include "core/MainModule.h"
#include "core/Twips.h"

#include <QPainter>
#include <cmath>

namespace {

void setFontOf(QWidget *w, const char *family, double points, bool bold) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    w->setFont(f);
}

// Without the auto-fill flag a plain child widget would not paint its window colour.
void setBackground(QWidget *w, int32_t bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t rounded(double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// A 16-bit bar takes the value when it lies in its range; any other is refused.
void setIfInRange(QScrollBar &bar, int32_t v) {
    // The check is needed because the bar itself would move an outside value to its nearest end
    // instead of ignoring it.
    if (v >= bar.minimum() && v <= bar.maximum())
        bar.setValue(v);
}

// A maximum below the minimum cannot stand on the bar itself: the bar keeps its minimum as
// its maximum and the view remembers the value it was given.
void setMaximum(QScrollBar &bar, std::optional<int32_t> &kept, int32_t max) {
    // Example: VScroll1 starts at 121, so a maximum of 120 is kept as 120 while the bar gets the
    // range 121 to 121.
    kept = max;
    bar.setMaximum(std::max(bar.minimum(), max));
}

} // namespace

// Element 0 of each array is set up before its factory, which copies it, and the layout runs last
// because it reads sizes given here.
UserControl1::UserControl1(QWidget *parent) : QWidget(parent) {
    Twips::setGeometry(&PicFeed, 0, 0, 3975, 3975);
    setBackground(&PicBack, feedBack);
    setBackground(&PicFeed, feedBack);

    auto *label0 = new HeadlineLabel(&PicFeed);
    setFontOf(label0, "Arial", 8.25, false);
    Twips::setGeometry(label0, 405, 120, 1530, 240);
    label0->hide();
    hookLine(label0);
    LblHeadline.setElement0(label0);
    LblHeadline.setFactory([this](int) {
        const HeadlineLabel *first = LblHeadline(0);
        auto *copy = new HeadlineLabel(&PicFeed);
        first->copyLookTo(*copy);
        copy->setText(first->text());
        Twips::setGeometry(copy, Twips::left(first), Twips::top(first), Twips::width(first),
                           Twips::height(first));
        copy->hide();
        hookLine(copy);
        return copy;
    });
    auto *bullet0 = new Shape(&PicFeed);
    bullet0->setShapeKind(Shape::Square);
    bullet0->setFillStyle(Shape::Solid);
    bullet0->setBorderStyle(Shape::NoBorder);
    bullet0->setFillColor(0x00C0C0C0);
    Twips::setGeometry(bullet0, 240, 215, 75, 75);
    bullet0->hide();
    Bullet.setElement0(bullet0);
    Bullet.setFactory([this](int) {
        const Shape *first = Bullet(0);
        auto *copy = new Shape(&PicFeed);
        first->copyLookTo(*copy);
        Twips::setGeometry(copy, Twips::left(first), Twips::top(first), Twips::width(first),
                           Twips::height(first));
        copy->hide();
        return copy;
    });
    LineUnderline.hide();

    // RSS_Resize reads the thickness of 200 back from both bars; the lengths of 1000 are replaced
    // there.
    Twips::resize(&VScroll1, 200, 1000);
    VScroll1.setRange(121, 1212);
    VScroll1.setSingleStep(50);
    VScroll1.setPageStep(80);
    VScroll1.setValue(1212);
    Twips::resize(&HScroll1, 1000, 200);
    HScroll1.setEnabled(false);
    HScroll1.setRange(0, 32767);
    HScroll1.setSingleStep(50);
    HScroll1.setPageStep(100);
    // The canvas moves against the bar: value 121 puts its top at -21, value 1212 at -1112.
    // Connected after the starting value is set, so that value moves nothing.
    connect(&VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Twips::setTop(&PicFeed, static_cast<int16_t>(100 - v)); });
    connect(&HScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Twips::setLeft(&PicFeed, static_cast<int16_t>(100 - v)); });

    const struct {
        QLabel *label;
        double points;
        bool bold;
        const char *tip;
    } links[] = {{&lblZoomOut, 9.75, true, "Zoom out"},
                 {&lblZoomIn, 9.75, true, "Zoom in"},
                 {&lblArticleTooltip, 8.25, false, "Show article tooltip (Shift to override)"},
                 {&lblBuiltInViewer, 8.25, false, "Use built-in viewer"},
                 {&lblSetAllAsRead, 8.25, false, "Set all as read"}};
    for (const auto &link : links) {
        setFontOf(link.label, "Verdana", link.points, link.bold);
        link.label->setToolTip(QString::fromLatin1(link.tip));
        link.label->setTextFormat(Qt::PlainText);
        link.label->setCursor(Qt::PointingHandCursor);
        // Sized after the font is set, since the font decides how much room the text needs.
        link.label->adjustSize();
    }
    hookControls();
    RSS_Resize();
}

void UserControl1::setBuiltInViewer(bool builtIn) {
    builtInViewer = builtIn;
    setFontBold(&lblBuiltInViewer, builtIn);
    // Bold changes the text's width, so the label is sized again; its position stays.
    lblBuiltInViewer.adjustSize();
}

void UserControl1::setArticleTooltip(bool tooltip) {
    articleTooltip = tooltip;
    setFontBold(&lblArticleTooltip, tooltip);
    lblArticleTooltip.adjustSize();
}

void UserControl1::setVScrollVal(int32_t v) {
    // The value is cut to 16 bits before the range check, and a refused one leaves the bar where
    // it stands.
    setIfInRange(VScroll1, static_cast<int16_t>(v));
}

void UserControl1::setHScrollVal(int32_t v) {
    setIfInRange(HScroll1, static_cast<int16_t>(v));
}

// Colours canvas and viewport only. Lines already added keep their old background until
// ChangeHeadlinesForeColor runs, as it does from setFeedForeColor.
void UserControl1::setFeedBackColor(int32_t bgr) {
    feedBack = bgr;
    colourCanvas();
}

void UserControl1::setFeedForeColor(int32_t bgr) {
    feedFore = bgr;
    colourCanvas();
    ChangeHeadlinesForeColor(bgr);
}

void UserControl1::colourCanvas() {
    setBackground(&PicFeed, feedBack);
    QPalette p = PicFeed.palette();
    p.setColor(QPalette::WindowText, toQColor(feedFore));
    PicFeed.setPalette(p);
    setBackground(&PicBack, feedBack);
    // The underline is a filled widget, so the text colour goes in as its background.
    setBackground(&LineUnderline, feedFore);
}

void UserControl1::setUCBackBackColor(int32_t bgr) {
    ucBack = bgr;
    update();
}

void UserControl1::SetLabelColor(int32_t bgr) {
    labelColor = bgr;
    for (QLabel *l :
         {&lblZoomOut, &lblZoomIn, &lblArticleTooltip, &lblBuiltInViewer, &lblSetAllAsRead})
        setLabelForeColor(l, bgr);
}

void UserControl1::DisableBuiltInLabel() {
    lblBuiltInViewer.setEnabled(false);
}

// Lays out everything from the current size and puts the canvas back at the origin. SetScrolls
// works from the sizes left here, so it belongs after this.
void UserControl1::RSS_Resize() {
    const double W = Twips::width(this), H = Twips::height(this);
    const double v = Twips::width(&VScroll1), h = Twips::height(&HScroll1);
    HideLineUnderline();
    Twips::setGeometry(&VScroll1, W - v, 0, v, H - h);
    // The 850 left free at the right holds the link labels. With a width of 5000 and a bar of 200,
    // HScroll1 is 3950 wide, r is 4830, and the labels start at 4005, 4190, 4420, 4625 and 4830.
    Twips::setGeometry(&HScroll1, 0, H - h, W - v - 850, h);
    Twips::setGeometry(&PicBack, 0, 0, W - v, H - h);
    // The extra 150 matches the test in SetScrolls: a canvas that has not grown beyond this leaves
    // VScroll1 disabled.
    Twips::setGeometry(&PicFeed, 0, 0, Twips::width(&PicBack), Twips::height(&PicBack) + 150);
    // The longest line is the one with the most characters, not the greatest measured width. At
    // 3500 wide in a viewport of 4000 it makes the canvas 4400 wide.
    if (const HeadlineLabel *longest = line(LongestHeadline());
        longest && Twips::width(longest) + 1000 > Twips::width(&PicBack))
        Twips::setWidth(&PicFeed, Twips::width(longest) + 900);
    // The canvas grows only when the last line starts below its end: a top of 6000 and a height of
    // 240 give 6720.
    if (const HeadlineLabel *last = line(static_cast<int16_t>(lineCount() - 1));
        last && Twips::top(last) > Twips::height(&PicFeed))
        Twips::setHeight(&PicFeed, Twips::top(last) + 3 * Twips::height(last));
    const double bottom = Twips::top(&VScroll1) + Twips::height(&VScroll1);
    const double r = Twips::left(&HScroll1) + Twips::width(&HScroll1) + 880;
    Twips::move(&lblSetAllAsRead, r, bottom);
    Twips::move(&lblBuiltInViewer, r - 205, bottom);
    Twips::move(&lblArticleTooltip, r - 410, bottom);
    Twips::move(&lblZoomIn, r - 640, bottom - 20);
    Twips::move(&lblZoomOut, r - 825, bottom - 20);
}

void UserControl1::SetScrolls() {
    const double feedW = Twips::width(&PicFeed), feedH = Twips::height(&PicFeed);
    const double backW = Twips::width(&PicBack), backH = Twips::height(&PicBack);
    HScroll1.setEnabled(feedW > backW);
    VScroll1.setEnabled(feedH > backH + 150);
    setMaximum(HScroll1, hMax, static_cast<int16_t>(rounded(feedW - backW)));
    // The last line's top is the maximum, so at the end of the bar that line stands 100 below the
    // viewport's top: at 3000 the canvas moves to -2900.
    if (const HeadlineLabel *last = line(static_cast<int16_t>(lineCount() - 1)))
        setMaximum(VScroll1, vMax, static_cast<int16_t>(rounded(Twips::top(last))));
    // Steps grow with the part that does not fit: 5000 too high gives a single step of 200 and a
    // page of 400, 2000 too wide gives 50 and 200.
    const int32_t sv = rounded((feedH - backH) / 25), sh = rounded((feedW - backW) / 40);
    // A step below 1 is refused: the bar keeps the one it had.
    if (2 * sv >= 1)
        VScroll1.setPageStep(2 * sv);
    if (sv >= 1)
        VScroll1.setSingleStep(sv);
    if (4 * sh >= 1)
        HScroll1.setPageStep(4 * sh);
    if (sh >= 1)
        HScroll1.setSingleStep(sh);
    // A bar already at its minimum sends no signal, so the canvas then stays where it was.
    VScroll1.setValue(VScroll1.minimum());
    HScroll1.setValue(HScroll1.minimum());
    iUnderlinedLabel = -1;
}

void UserControl1::Refresh() {
    PicFeed.update();
}

void UserControl1::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(ucBack));
}

void UserControl1::ShowLinesAsMessage(int32_t Color) {
    // Kept, not just applied: until Clear, this colour wins over any passed to
    // ChangeHeadlinesForeColor.
    messageColor = Color;
    ChangeHeadlinesForeColor(Color);
}

// Also renews each line's background and each bullet from feedBack; a bullet's shade follows the
// background, not the colour passed in.
void UserControl1::ChangeHeadlinesForeColor(int32_t Color) {
    const int32_t text = messageColor.value_or(Color);
    for (int16_t i = 0; i < lineCount(); ++i) {
        if (HeadlineLabel *l = line(i)) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, toQColor(text));
            p.setColor(QPalette::Window, toQColor(feedBack));
            l->setPalette(p);
        }
        if (Shape *b = Bullet(i))
            b->setFillColor(MainModule::ContrastShade(feedBack));
    }
}

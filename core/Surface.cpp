/*
 * Paints a widget from a back colour, a picture and a drawing, the drawing held either as a list
 * of steps or as one image. addStep appends to the list until it is full or an image exists;
 * layer() then replays the list into the image, and later steps are painted straight into it until
 * Cls. The two forms are not filled together, because layer() empties the list when it makes the
 * image. paintEvent and Image() share paintOn.
 */
#include "core/Surface.h"

#include "core/Twips.h"

namespace {

// More steps than this (a surface painted on over and over without a clear) are worth an
// image of their own.
constexpr size_t MostSteps = 32;

// Joins the lambdas into one visitor; a step type without a matching lambda does not compile.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };

} // namespace

Surface::Surface(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(false);
}

void Surface::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

void Surface::setForeColor(int32_t bgr) {
    foreColor = bgr;
    update();
}

void Surface::setPicture(const QImage &img) {
    picture = img;
    update();
}

void Surface::setSeeThrough(bool on) {
    throughParent = on;
    update();
}

QImage &Surface::layer() {
    // Covers the steps' extent as well as the widget, so a surface that has shrunk since loses
    // nothing. The image only grows: one of 100 by 20 on a widget of 60 by 50 becomes 100 by 50.
    const QSize need = size().expandedTo(extent).expandedTo(QSize(1, 1));
    if (drawing.isNull() || drawing.width() < need.width() || drawing.height() < need.height()) {
        QImage grown(need.expandedTo(drawing.size()), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        QPainter p(&grown);
        if (!drawing.isNull())
            p.drawImage(0, 0, drawing);
        for (const Step &step : steps)
            paintStep(p, step, QPoint());
        steps.clear();
        extent = QSize();
        drawing = grown;
    }
    return drawing;
}

void Surface::Cls() {
    drawing = QImage();
    steps.clear();
    // Without this, steps drawn after a clear would still be clipped to the largest earlier size.
    extent = QSize();
    update();
}

bool Surface::coversAll(const ColumnStep &c) const {
    // paintStep takes the column's rows by surface position, so the column must reach the bottom
    // of the extent as well as the target covering it.
    if (!c.target.contains(QRect(QPoint(0, 0), extent)) || c.column.height() < extent.height())
        return false;
    for (int y = 0; y < extent.height(); ++y)
        if (qAlpha(c.column.pixel(0, y)) != 255)
            return false;
    return true;
}

// The colour is not compared: the caller asks only for an opaque new line, which hides the old one
// whatever its colour.
bool Surface::sameLine(const Step &step, const LineStep &line) {
    const auto *earlier = std::get_if<LineStep>(&step.what);
    return earlier && earlier->from == line.from && earlier->to == line.to;
}

void Surface::addStep(StepKind what) {
    if (!drawing.isNull() || steps.size() >= MostSteps) {
        QPainter p(&layer());
        // layer() has already run, so the earlier steps are in the image beneath this one and
        // drawing.size() is the grown size.
        paintStep(p, Step{drawing.size(), std::move(what)}, QPoint());
        update();
        return;
    }
    extent = extent.expandedTo(size()).expandedTo(QSize(1, 1));
    // A step that paints over all of the drawing leaves nothing of the earlier ones.
    if (const auto *column = std::get_if<ColumnStep>(&what); column && coversAll(*column))
        steps.clear();
    // A line drawn again where it stands (a title's separator at every selection) covers the
    // earlier one: kept, the copies would turn the surface into an image of its size.
    if (const auto *line = std::get_if<LineStep>(&what); line && line->colour.alpha() == 255)
        std::erase_if(steps, [&](const Step &s) { return s.clip == extent && sameLine(s, *line); });
    // The clip stays at today's extent, so a surface enlarged later does not uncover more of an
    // old step.
    steps.push_back(Step{extent, std::move(what)});
    update();
}

void Surface::drawColumn(const QRect &target, const QImage &column) {
    addStep(ColumnStep{target, column});
}

void Surface::drawLine(const QPoint &from, const QPoint &to, const QColor &colour) {
    addStep(LineStep{from, to, colour});
}

void Surface::drawPixmap(const QPoint &at, const QPixmap &pixmap) {
    addStep(PixmapStep{at, pixmap});
}

void Surface::drawImage(const QRect &target, const QImage &image) {
    addStep(ImageStep{target, image});
}

void Surface::paintStep(QPainter &p, const Step &step, const QPoint &offset) {
    p.save();
    // Narrows the painter's own clip instead of replacing it; the save and restore keep one step's
    // clip from limiting the next.
    p.setClipRect(QRect(offset, step.clip), Qt::IntersectClip);
    std::visit(Overloaded{
                   [&](const ColumnStep &c) {
                       // A target at row 10 and 5 high takes rows 10 to 14 of the column, so a
                       // gradient keeps its place when only part of it is drawn.
                       p.drawImage(c.target.translated(offset), c.column,
                                   QRect(0, c.target.top(), 1, c.target.height()));
                   },
                   [&](const LineStep &l) {
                       p.setPen(QPen(l.colour, 0));
                       p.drawLine(l.from + offset, l.to + offset);
                   },
                   [&](const PixmapStep &s) { p.drawPixmap(s.at + offset, s.pixmap); },
                   [&](const ImageStep &s) { p.drawImage(s.target.translated(offset), s.image); },
               },
               step.what);
    p.restore();
}

void Surface::paintDrawing(QPainter &p, const QPoint &offset) const {
    if (!drawing.isNull())
        p.drawImage(offset, drawing);
    for (const Step &step : steps)
        paintStep(p, step, offset);
}

QImage Surface::Image() const {
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter p(&image);
    if (throughParent) {
        // The image starts with undefined pixels, so it is filled even when the parent is no
        // Surface and paints nothing here.
        p.fillRect(image.rect(), toQColor(backColor));
        if (const auto *parent = qobject_cast<const Surface *>(parentWidget())) {
            p.save();
            // Shifts the parent so that the part behind this surface lands at the origin: for a
            // surface at (30, 10), the parent's pixel (30, 10) goes to (0, 0).
            p.translate(-pos());
            parent->paintOn(p);
            p.restore();
        }
    }
    paintOn(p);
    return image;
}

void Surface::paintOn(QPainter &p) const {
    if (!throughParent) {
        p.fillRect(rect(), toQColor(backColor));
        if (!picture.isNull())
            p.drawImage(0, 0, picture);
    }
    paintDrawing(p);
}

void Surface::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintOn(p);
}

#pragma once
// A picture box that keeps what is drawn on it: a back colour, an optional background
// picture and a drawing that survives repaints until it is cleared (Cls). Gradients,
// separators and icons are drawn on it.
//
// The drawing is kept as the few steps that made it while they are all cheap to repeat (a
// gradient column shared between surfaces that look alike, lines, shared icon pictures), and
// becomes an image of the surface's size only when someone paints on it freely (layer()): a
// workspace holds hundreds of surfaces, and an image each would cost far more than the
// repainting does.
#include "core/ArrayControl.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <variant>
#include <vector>

class Surface : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ArrayMember READ arrayMember WRITE setArrayMember)
    Q_PROPERTY(int ArrayIndex READ arrayIndex WRITE setArrayIndex)
    Q_PROPERTY(QString Tag READ tagText WRITE setTagText)
    Q_PROPERTY(QVariant twipsGeometry READ twipsGeometry WRITE setTwipsGeometry)
public:
    explicit Surface(QWidget *parent = nullptr);

    // The control's array place, tag and twips geometry (core/ArrayControl.h).
    bool arrayMember() const { return arrayControl.member; }
    void setArrayMember(bool on) { arrayControl.member = on; }
    int arrayIndex() const { return arrayControl.index; }
    void setArrayIndex(int i) { arrayControl.index = i; }
    QString tagText() const { return arrayControl.tag; }
    void setTagText(const QString &text) { arrayControl.tag = text; }
    QVariant twipsGeometry() const { return arrayControl.twipsGeometry(); }
    void setTwipsGeometry(const QVariant &value) { arrayControl.setTwipsGeometry(value); }

    int32_t BackColor() const { return backColor; }
    void setBackColor(int32_t bgr);
    int32_t ForeColor() const { return foreColor; }
    void setForeColor(int32_t bgr);

    const QImage &Picture() const { return picture; }
    void setPicture(const QImage &img);

    // The drawing as an image, grown to the widget's size; paint on it, then update().
    QImage &layer();
    void Cls();
    bool hasDrawing() const { return !drawing.isNull() || !steps.empty(); }
    // Whether the drawing has become an image of its own (layer()) rather than its steps.
    bool drawnAsImage() const { return !drawing.isNull(); }

    // Drawing steps, each clipped to the drawing's extent at the time, as painting on layer()
    // would clip it.
    // `column` (one pixel wide) stretched across `target`; its transparent rows leave what
    // lies under them.
    void drawColumn(const QRect &target, const QImage &column);
    void drawLine(const QPoint &from, const QPoint &to, const QColor &colour); // a cosmetic pen
    void drawPixmap(const QPoint &at, const QPixmap &pixmap);
    void drawImage(const QRect &target, const QImage &image); // scaled to the target

    // Paints the drawing (not the back colour or picture) with its top-left at `offset`.
    void paintDrawing(QPainter &p, const QPoint &offset = QPoint()) const;

    // A see-through surface paints no back colour and no picture of its own: its parent's
    // look shows under the drawing.
    void setSeeThrough(bool on);
    bool seeThrough() const { return throughParent; }

    // What the surface shows: back colour (or, see-through, its parent's look), background
    // picture and drawing, at its size.
    QImage Image() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    ArrayControl arrayControl;
    struct ColumnStep {
        QRect target;
        QImage column;
    };
    struct LineStep {
        QPoint from, to;
        QColor colour;
    };
    struct PixmapStep {
        QPoint at;
        QPixmap pixmap;
    };
    struct ImageStep {
        QRect target;
        QImage image;
    };
    using StepKind = std::variant<ColumnStep, LineStep, PixmapStep, ImageStep>;
    struct Step {
        QSize clip; // the drawing's extent when the step was drawn
        StepKind what;
    };

    void paintOn(QPainter &p) const;
    void addStep(StepKind what);
    bool coversAll(const ColumnStep &c) const;
    static bool sameLine(const Step &step, const LineStep &line);
    static void paintStep(QPainter &p, const Step &step, const QPoint &offset);

    int32_t backColor = 0x00FFFFFF;
    int32_t foreColor = 0;
    QImage picture;
    QImage drawing;
    std::vector<Step> steps;
    QSize extent; // of the steps: the largest size the surface had while they were drawn
    bool throughParent = false;
};

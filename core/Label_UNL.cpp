/*
 * Draws a text label, with optional wrapping, border and see-through background, into the image
 * held in picture; paintEvent only copies that image to the widget. A setter stores its value and
 * calls Redraw, which fits the widget to its text when autoSize is on and otherwise goes on to
 * Render. A resize comes back through resizeEvent into Redraw, so the image follows the widget's
 * size. The mouse handlers turn Qt's events into signals, with pressedInside deciding on Click and
 * inside keeping MouseLeave to one for each visit of the pointer.
 */
#include "core/Label_UNL.h"

#include "core/MouseCodes.h"
#include "core/Twips.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <cmath>

namespace {

// The system colours a stored value may name (0x80000000 + the colour's number).
QPalette::ColorRole roleOf(uint32_t number) {
    switch (number) {
    case 0x05:
        return QPalette::Base;
    case 0x0D:
        return QPalette::Highlight;
    case 0x0E:
        return QPalette::HighlightedText;
    case 0x0F:
        return QPalette::Button;
    case 0x12:
        return QPalette::ButtonText;
    case 0x17:
        return QPalette::ToolTipText;
    case 0x18:
        return QPalette::ToolTipBase;
    default:
        return QPalette::WindowText;
    }
}

// The top bit marks a system colour. The cast to unsigned keeps the test a plain bit test, as such
// values are negative in an int32_t.
bool isSystemColor(int32_t value) {
    return (static_cast<uint32_t>(value) & 0x80000000u) != 0;
}

} // namespace

Label_UNL::Label_UNL(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Label_UNL"));
    setMouseTracking(true);
    Redraw();
}

// A system colour is looked up in the application's palette at each call, so the members keep the
// stored number and not the resolved colour. For example 0x8000000F has its top bit set, its low
// byte 0x0F goes to roleOf, and the result is the palette's Button colour.
QColor Label_UNL::ColorOf(int32_t value) {
    if (!isSystemColor(value))
        return toQColor(value);
    return QApplication::palette().color(roleOf(static_cast<uint32_t>(value) & 0xFF));
}

void Label_UNL::setText(const QString &value) {
    text = value;
    mark("Text");
    Redraw();
}

void Label_UNL::setAutoSize(bool value) {
    autoSize = value;
    mark("AutoSize");
    Redraw();
}

void Label_UNL::setBackColor(int32_t value) {
    backColor = value;
    mark("BackColor");
    Redraw();
}

void Label_UNL::setForeColor(int32_t value) {
    foreColor = value;
    mark("ForeColor");
    Redraw();
}

void Label_UNL::setBorderColor(int32_t value) {
    borderColor = value;
    mark("BorderColor");
    Redraw();
}

// A negative size leaves the old one in force, though the label is still marked and redrawn; 0 is
// accepted and draws no border.
void Label_UNL::setBorderSize(int32_t value) {
    if (value >= 0)
        borderSize = value;
    mark("BorderSize");
    Redraw();
}

// The change has to reach the widget's own font, because Redraw and Render measure and draw with
// font() and do not look at fontItalic.
void Label_UNL::setFontItalic(bool value) {
    fontItalic = value;
    QFont f = font();
    f.setItalic(value);
    setFont(f);
    Redraw();
}

void Label_UNL::setFontStrikethru(bool value) {
    fontStrikethru = value;
    QFont f = font();
    f.setStrikeOut(value);
    setFont(f);
    Redraw();
}

void Label_UNL::setFontBold(bool value) {
    fontBold = value;
    QFont f = font();
    f.setBold(value);
    setFont(f);
    Redraw();
}

void Label_UNL::setFontName(const QString &value) {
    fontName = value;
    QFont f = font();
    f.setFamily(value);
    setFont(f);
    Redraw();
}

void Label_UNL::setFontSize(int16_t value) {
    fontSize = value;
    if (value > 0) { // a size the font cannot take is left alone
        QFont f = font();
        f.setPointSize(value);
        setFont(f);
    }
    Redraw();
}

void Label_UNL::setFontObject(const QFont &value) {
    setFont(value);
    mark("Font");
    Redraw();
}

void Label_UNL::setWordWrap(bool value) {
    wordWrap = value;
    mark("WordWrap");
    Redraw();
}

void Label_UNL::setBorderStyle(int32_t value) {
    borderStyle = value;
    mark("BorderStyle");
    Redraw();
}

void Label_UNL::setTransparent(bool value) {
    transparent = value;
    mark("Transparent");
    Redraw();
}

void Label_UNL::setEdgeSpace(int32_t value) {
    if (value >= 0)
        edgeSpace = value;
    mark("EdgeSpace");
    Redraw();
}

// Fills the members directly instead of through the setters, so the label is drawn once, at the
// end, with all the values in place. A key that the map lacks gives the fallback named here; for
// the font that is the one the widget already has.
void Label_UNL::ReadProperties(const QVariantMap &bag) {
    const auto read = [&bag](const char *name, const QVariant &fallback) {
        return bag.value(QLatin1String(name), fallback);
    };
    setFont(read("Font", font()).value<QFont>());
    text = read("Text", QStringLiteral("Unicode Text")).toString();
    autoSize = read("AutoSize", false).toBool();
    wordWrap = read("WordWrap", false).toBool();
    backColor = read("BackColor", ButtonFace).toInt();
    foreColor = read("ForeColor", WindowText).toInt();
    borderColor = read("BorderColor", WindowText).toInt();
    borderSize = read("BorderSize", 1).toInt();
    borderStyle = read("BorderStyle", 0).toInt();
    transparent = read("Transparent", true).toBool();
    edgeSpace = read("EdgeSpace", 1).toInt();
    alignment = read("Alignment", 0).toInt();
    Redraw();
}

// The keys must stay the same as those in ReadProperties: a key renamed on one side only would
// silently read back as its fallback.
QVariantMap Label_UNL::WriteProperties() const {
    return {{QStringLiteral("Font"), font()},
            {QStringLiteral("Text"), text},
            {QStringLiteral("AutoSize"), autoSize},
            {QStringLiteral("WordWrap"), wordWrap},
            {QStringLiteral("BackColor"), backColor},
            {QStringLiteral("ForeColor"), foreColor},
            {QStringLiteral("BorderColor"), borderColor},
            {QStringLiteral("BorderSize"), borderSize},
            {QStringLiteral("BorderStyle"), borderStyle},
            {QStringLiteral("Transparent"), transparent},
            {QStringLiteral("EdgeSpace"), edgeSpace},
            {QStringLiteral("Alignment"), alignment}};
}

void Label_UNL::Redraw() {
    if (autoSize) {
        const QFontMetrics metrics(font());
        // One line high, as wide as the whole text, whatever WordWrap says.
        const int textWidth = metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, text).width();
        // Border and edge space count on both sides: with a border of 1, an edge space of 1 and a
        // text 50 pixels wide, the label becomes 2 + 50 + 2 = 54 pixels wide.
        const int width = 2 * borderSize + textWidth + 2 * edgeSpace;
        const int height = 2 * borderSize + metrics.height() + 2 * edgeSpace;
        // This test ends the round trip: the resize leads through resizeEvent back to here, where
        // the size now matches and Render runs.
        if (size() != QSize(width, height)) {
            Twips::resize(this, Twips::fromPixels(width), Twips::fromPixels(height));
            return; // the resize draws
        }
    }
    Render();
}

int Label_UNL::textFlags() const {
    // TextShowMnemonic treats "&" as the mark of an underlined letter; Redraw measures with the
    // same flag, so the measured and drawn widths agree. TextDontClip lets text that is too long
    // run past its rectangle.
    int flags = Qt::TextShowMnemonic | Qt::TextDontClip | Qt::AlignTop;
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    if (alignment == 0)
        flags |= Qt::AlignLeft;
    else if (alignment == 1)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignHCenter;
    return flags;
}

// Returns the height that the text takes up, which may be more than the height of r since the text
// is not clipped to it.
int Label_UNL::DrawUnicodeText(QPainter &p, const QRect &r) {
    QRect drawn;
    p.drawText(r, textFlags(), text, &drawn);
    return drawn.height();
}

void Label_UNL::Render() {
    if (text.trimmed().isEmpty()) {
        // A blank text shows nothing, rather than the text it replaced.
        picture = QImage();
        lineCount = 0;
        update();
        return;
    }
    const QColor background = ColorOf(transparent ? ButtonFace : backColor);
    // An image without width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    QImage tPic(std::max(1, width()), std::max(1, height()), QImage::Format_ARGB32);
    tPic.fill(background);
    const int inset = borderSize + edgeSpace;
    // A QRect made from two points includes both corners, hence the - 1. A label of 100 x 20 with
    // an inset of 2 gives (2, 2) to (97, 17), which is 96 x 16 pixels.
    const QRect textRect(QPoint(inset, inset), QPoint(width() - inset - 1, height() - inset - 1));
    {
        // The painter lives in its own block so that it has finished with tPic before the pixels
        // are changed directly below.
        QPainter p(&tPic);
        p.setFont(font());
        p.setPen(ColorOf(foreColor));
        const int lineHeight = std::max(1, QFontMetrics(font()).height());
        const int drawnHeight = DrawUnicodeText(p, textRect);
        lineCount = static_cast<int32_t>(std::nearbyint(double(drawnHeight) / lineHeight));
        if (borderStyle == 1) {
            const QColor frame = ColorOf(borderColor);
            for (int i = 1; i <= borderSize; ++i) {
                // Each ring lies one pixel further in than the last: on a label of 100 x 20 the
                // second starts at (1, 1) and measures 98 x 18. The loop stops once a thick border
                // has used up the label.
                const QRect ring(i - 1, i - 1, width() - 2 * (i - 1), height() - 2 * (i - 1));
                if (ring.width() <= 0 || ring.height() <= 0)
                    break;
                p.fillRect(ring.x(), ring.y(), ring.width(), 1, frame);
                p.fillRect(ring.x(), ring.bottom(), ring.width(), 1, frame);
                p.fillRect(ring.x(), ring.y(), 1, ring.height(), frame);
                p.fillRect(ring.right(), ring.y(), 1, ring.height(), frame);
            }
        }
    }
    if (transparent) {
        // Every pixel of the button-face colour shows what lies behind the label.
        const QRgb mask = background.rgb();
        for (int y = 0; y < tPic.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(tPic.scanLine(y));
            for (int x = 0; x < tPic.width(); ++x)
                if ((line[x] | 0xFF000000u) == (mask | 0xFF000000u))
                    line[x] = 0;
        }
    }
    picture = tPic;
    setAttribute(Qt::WA_TranslucentBackground, transparent);
    update();
}

void Label_UNL::paintEvent(QPaintEvent *) {
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture);
}

// With autoSize on, a size set from outside does not last: Redraw takes the label back to the size
// of its text.
void Label_UNL::resizeEvent(QResizeEvent *) {
    Redraw();
}

void Label_UNL::mousePressEvent(QMouseEvent *e) {
    pressedInside = true;
    Q_EMIT MouseDown(MouseCodes::buttonsOf(e), MouseCodes::shift(e->modifiers()),
                     float(e->position().x()), float(e->position().y()));
}

// MouseUp comes before Click, and Click follows only when the button went down on the label and is
// let go within it.
void Label_UNL::mouseReleaseEvent(QMouseEvent *e) {
    Q_EMIT MouseUp(MouseCodes::buttonsOf(e), MouseCodes::shift(e->modifiers()),
                   float(e->position().x()), float(e->position().y()));
    if (pressedInside && rect().contains(e->position().toPoint()))
        Q_EMIT Click();
    pressedInside = false;
}

void Label_UNL::mouseDoubleClickEvent(QMouseEvent *e) {
    pressedInside = false;
    Q_EMIT DblClick();
    // QWidget's handler passes the event on to mousePressEvent, so MouseDown follows DblClick and
    // pressedInside is set again; the release that ends the double click then sends MouseUp and,
    // within the label, Click.
    QWidget::mouseDoubleClickEvent(e);
}

void Label_UNL::mouseMoveEvent(QMouseEvent *e) {
    const QPointF at = e->position();
    const int16_t button = MouseCodes::buttonsOf(e);
    const int16_t shift = MouseCodes::shift(e->modifiers());
    // While a button is held, Qt keeps sending moves from outside the label, so the position has
    // to be checked here.
    if (at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height()) {
        inside = true;
        Q_EMIT MouseMove(button, shift, float(at.x()), float(at.y()));
    } else if (inside) {
        // A drag that leaves the label: told once, as the pointer leaving it.
        inside = false;
        Q_EMIT MouseLeave(button, shift, float(at.x()), float(at.y()));
    }
}

// Does nothing when a drag has already reported the leaving. The event is taken without a
// position, so the pointer, buttons and modifier keys are asked for as they are now.
void Label_UNL::leaveEvent(QEvent *) {
    if (!inside)
        return;
    inside = false;
    const QPointF at = mapFromGlobal(QCursor::pos());
    Q_EMIT MouseLeave(MouseCodes::buttons(QGuiApplication::mouseButtons()),
                      MouseCodes::shift(QGuiApplication::keyboardModifiers()), float(at.x()),
                      float(at.y()));
}

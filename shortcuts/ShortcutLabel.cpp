#include "shortcuts/ShortcutLabel.h"

#include "core/Twips.h"
#include "shortcuts/ShortcutMouse.h"

#include <QMouseEvent>
#include <QPainter>

ShortcutLabel::ShortcutLabel(QWidget *parent, ShortcutMouse *receiver)
    : QLabel(parent), mouse(receiver) {
    setObjectName(QStringLiteral("lblShortcut"));
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    // A new label draws no frame (its style is NoFrame with the Plain shadow, which a frame
    // without a shape never draws); set again, it would be laid out again.
    if (frameShape() != QFrame::NoFrame)
        setFrameStyle(QFrame::NoFrame);
    // Moves without a button are the hover: the underline, the tip and the picture preview.
    setMouseTracking(true);
    hide();
}

void ShortcutLabel::setBackStyle(int16_t style) {
    backStyle = style;
    update();
}

void ShortcutLabel::setBorderStyle(int16_t style) {
    borderStyle = style;
    update();
}

void ShortcutLabel::setBackColor(int32_t bgr) {
    backColor = bgr;
    update();
}

int32_t ShortcutLabel::ForeColor() const {
    return fromQColor(palette().color(QPalette::WindowText));
}

void ShortcutLabel::setForeColor(int32_t bgr) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(bgr));
    setPalette(p);
}

void ShortcutLabel::setFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void ShortcutLabel::copyLook(const ShortcutLabel &model) {
    // A new label starts from the template's font, colours, pointer and size, but never
    // with the selected look that element 0 may show at the moment.
    setFont(model.font());
    setPalette(model.palette());
    setCursor(model.cursor());
    Twips::resize(this, Twips::width(&model), Twips::height(&model));
}

int16_t ShortcutLabel::buttonCode(Qt::MouseButtons buttons) {
    int16_t code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

int16_t ShortcutLabel::shiftCode(Qt::KeyboardModifiers modifiers) {
    int16_t code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= 1;
    if (modifiers & Qt::ControlModifier)
        code |= 2;
    if (modifiers & Qt::AltModifier)
        code |= 4;
    return code;
}

void ShortcutLabel::paintEvent(QPaintEvent *event) {
    if (backStyle == 1 || borderStyle == 1) {
        QPainter p(this);
        if (backStyle == 1)
            p.fillRect(rect(), toQColor(backColor));
        if (borderStyle == 1) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    QLabel::paintEvent(event);
}

namespace {

float twipsOf(qreal pixels) {
    return static_cast<float>(pixels * Twips::PerPixel);
}

} // namespace

void ShortcutLabel::mousePressEvent(QMouseEvent *event) {
    releaseEndsDoubleClick = false;
    if (!mouse)
        return;
    mouse->notePress(this);
    Q_EMIT mouse->labelDown(index(), buttonCode(event->button()), shiftCode(event->modifiers()),
                            twipsOf(event->position().x()), twipsOf(event->position().y()));
}

void ShortcutLabel::mouseMoveEvent(QMouseEvent *event) {
    if (mouse)
        Q_EMIT mouse->labelMove(index(), buttonCode(event->buttons()),
                                shiftCode(event->modifiers()), twipsOf(event->position().x()),
                                twipsOf(event->position().y()));
}

void ShortcutLabel::mouseReleaseEvent(QMouseEvent *event) {
    // The release of a double-click's second press ends no press of the form's: taken as a
    // click, it would start the shortcut once more.
    if (releaseEndsDoubleClick && event->button() == Qt::LeftButton) {
        releaseEndsDoubleClick = false;
        return;
    }
    if (mouse)
        Q_EMIT mouse->labelUp(index(), buttonCode(event->button()), shiftCode(event->modifiers()),
                              twipsOf(event->position().x()), twipsOf(event->position().y()));
}

void ShortcutLabel::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double-click is the double-click alone, as on the forms.
    if (event->button() != Qt::LeftButton)
        return;
    if (mouse && !mouse->hadLastPress(this)) {
        mousePressEvent(event); // the first press was elsewhere: this one is a click's
        return;
    }
    releaseEndsDoubleClick = true;
    if (mouse)
        Q_EMIT mouse->labelDblClick(index());
}

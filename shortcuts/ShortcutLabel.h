#pragma once
// The caption label of a shortcut: plain text, transparent until selected, and mouse events
// handed on as the form's handlers take them (button 1 left, 2 right, 4 middle; shift bits
// 1 Shift, 2 Ctrl, 4 Alt; X and Y in twips from the label's top-left corner) to the form's
// ShortcutMouse.
#include "core/ArrayControl.h"

#include <QLabel>
#include <cstdint>

class ShortcutMouse;

class ShortcutLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool ArrayMember READ arrayMember WRITE setArrayMember)
    Q_PROPERTY(int ArrayIndex READ arrayIndex WRITE setArrayIndex)
    Q_PROPERTY(QString Tag READ tagText WRITE setTagText)
    Q_PROPERTY(QVariant twipsGeometry READ twipsGeometry WRITE setTwipsGeometry)
public:
    explicit ShortcutLabel(QWidget *parent = nullptr, ShortcutMouse *receiver = nullptr);

    // 0 transparent, 1 opaque (in BackColor)
    int16_t BackStyle() const { return backStyle; }
    void setBackStyle(int16_t style);
    // 0 none, 1 a single line
    int16_t BorderStyle() const { return borderStyle; }
    void setBorderStyle(int16_t style);
    int32_t BackColor() const { return backColor; }
    void setBackColor(int32_t bgr);
    int32_t ForeColor() const;
    void setForeColor(int32_t bgr);
    bool FontUnderline() const { return font().underline(); }
    void setFontUnderline(bool on);

    int16_t index() const { return static_cast<int16_t>(arrayControl.index); } // its array place
    // The control's array place, tag and twips geometry (core/ArrayControl.h).
    bool arrayMember() const { return arrayControl.member; }
    void setArrayMember(bool on) { arrayControl.member = on; }
    int arrayIndex() const { return arrayControl.index; }
    void setArrayIndex(int i) { arrayControl.index = i; }
    QString tagText() const { return arrayControl.tag; }
    void setTagText(const QString &text) { arrayControl.tag = text; }
    QVariant twipsGeometry() const { return arrayControl.twipsGeometry(); }
    void setTwipsGeometry(const QVariant &value) { arrayControl.setTwipsGeometry(value); }
    // Takes over the look of `model` (element 0 of the array): font, colours, pointer, size.
    void copyLook(const ShortcutLabel &model);

    static int16_t buttonCode(Qt::MouseButtons buttons);
    static int16_t shiftCode(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ArrayControl arrayControl;
    ShortcutMouse *mouse;
    int16_t backStyle = 0;
    int16_t borderStyle = 0;
    int32_t backColor = 0;
    bool releaseEndsDoubleClick = false;
};

#pragma once
// The form controls' properties on Qt widgets: a control's own Visible flag (true even while
// a parent hides it), and the colours, back style and bold face of labels.
#include "core/Twips.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cstdint>

inline bool Visible(const QWidget *w) {
    return w && !w->isHidden();
}

// Tab no longer reaches the control; a click still gives it the keyboard where one did. A
// control that hands its focus to another (a scroll area's viewport to the area, for one) is
// left alone: its policy is the other's, and setting it would set the other's too.
inline void TakeOutOfTabOrder(QWidget *w) {
    if (w->focusProxy())
        return;
    w->setFocusPolicy((w->focusPolicy() & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
}

inline int32_t labelForeColor(const QLabel *l) {
    return fromQColor(l->palette().color(QPalette::WindowText));
}

inline void setLabelForeColor(QLabel *l, int32_t bgr) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, toQColor(bgr));
    l->setPalette(p);
}

inline int32_t labelBackColor(const QLabel *l) {
    return fromQColor(l->palette().color(QPalette::Window));
}

inline void setLabelBackColor(QLabel *l, int32_t bgr) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, toQColor(bgr));
    l->setPalette(p);
}

// Back style 1 is opaque (the back colour fills the label), 0 transparent.
inline bool labelOpaque(const QLabel *l) {
    return l->autoFillBackground();
}

inline void setLabelOpaque(QLabel *l, bool opaque) {
    l->setAutoFillBackground(opaque);
    l->update();
}

// The back and text colours of a text box.
inline void setTextBoxColors(QWidget *box, int32_t back, int32_t text) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, toQColor(back));
    p.setColor(QPalette::Text, toQColor(text));
    box->setPalette(p);
}

inline bool FontBold(const QWidget *w) {
    return w->font().bold();
}

inline void setFontBold(QWidget *w, bool bold) {
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
}

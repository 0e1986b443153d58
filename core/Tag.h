#pragma once
// Controls, menu items and timers carry a tag text, as the forms' controls do: a slot
// number, "-1" for none, or whatever the control's owner keeps there.
#include <QObject>
#include <QString>
#include <QVariant>

inline QString tagOf(const QObject *o) {
    return o ? o->property("Tag").toString() : QString();
}
inline void setTag(QObject *o, const QString &text) {
    o->setProperty("Tag", text);
}
inline void setTag(QObject *o, int number) {
    o->setProperty("Tag", QString::number(number));
}

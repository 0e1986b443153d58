#pragma once
// What a control keeps beside its widget, under the names that ControlArray, core/Tag.h and
// core/Twips.cpp set and read (`ArrayMember`, `ArrayIndex`, `Tag`, `twipsGeometry`). A
// workspace holds thousands of labels and picture boxes; kept as dynamic properties, each
// control would carry lists of property names and values of its own, so the classes that
// make up the big arrays declare these as properties held here. An unset geometry reads as
// an invalid QVariant, as an unset dynamic property does.
#include <QRectF>
#include <QString>
#include <QVariant>
#include <optional>

struct ArrayControl {
    bool member = false;
    int index = 0;
    QString tag;
    std::optional<QRectF> twips;

    QVariant twipsGeometry() const { return twips ? QVariant(*twips) : QVariant(); }
    void setTwipsGeometry(const QVariant &value) {
        if (value.isValid())
            twips = value.toRectF();
        else
            twips.reset();
    }
};

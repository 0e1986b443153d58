#include "platform/linux/TopBand.h"

#include <QWidget>

namespace {

const char *const TopBandName = "topBand";

} // namespace

TopBand &TopBand::of(QWidget *w) {
    if (auto *band =
            w->findChild<TopBand *>(QLatin1String(TopBandName), Qt::FindDirectChildrenOnly))
        return *band;
    return *new TopBand(w);
}

const TopBand *TopBand::find(const QWidget *w) {
    return w->findChild<const TopBand *>(QLatin1String(TopBandName), Qt::FindDirectChildrenOnly);
}

// A window made top-most by its own kind (boxes, the About window) is in the band already.
TopBand::TopBand(QWidget *w)
    : HeldStates(w, TopBandName, {QByteArrayLiteral("_NET_WM_STATE_ABOVE")},
                 w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)),
      above(HeldStates::isSet()) {}

void TopBand::set(bool onTop) {
    above = onTop;
    HeldStates::set(above || lifted);
}

void TopBand::lift(bool lift) {
    lifted = lift;
    HeldStates::set(above || lifted);
}

// Laying out a shortcut: its measured (and, when too long, cut) caption, its icon box sized
// for small or large icons and placed beside the label.
#include "core/ProgramState.h"
#include "core/Twips.h"
#include "shortcuts/ShortcutParents.h"
#include "workspace/frmMain.h"

#include <QFontMetricsF>
#include <cmath>

namespace {

constexpr double CaptionLimit = 3000; // twips
constexpr double UncutMargin = 100;   // twips added to an uncut caption
// Fixed on the left by PlaceLinkIcon, so the icon's right edge stays this far from the caption
// whatever the icon's size.
constexpr double IconGap = 50;        // twips between the icon box and its label
constexpr int SmallIcon = 16;         // pixels
const QString Ellipsis = QStringLiteral("...");

// A caption's width on a surface in the label's font name, size and bold.
double textWidth(const QFontMetricsF &metrics, const QString &text) {
    return metrics.horizontalAdvance(text) * Twips::PerPixel;
}

bool isLargeFont(const QLabel *label) {
    return label->font().pointSizeF() > 10;
}

} // namespace

// Copies the label's font size and the shortcut's full caption into place, then sizes the label
// and its icon box. It only resizes: PlaceLinkIcon reads both sizes, so it has to run afterwards
// for the icon to line up.
void frmMain::SetNewLinkHeight(int16_t Index) {
    ShortcutLabel *label = lblShortcut(Index);
    if (!label)
        return;
    const int16_t slot = ShortcutParents::slotOf(label);
    const ShortcutEntry *entry = ShortcutParents::liveEntry(slot);
    if (entry) {
        clsShortcut &obj = *entry->Obj;
        obj.FontSize = static_cast<int16_t>(std::nearbyint(label->font().pointSizeF()));
        label->hide();
        label->setText(obj.FullCaption);
        // Only family, size and bold are carried over, so other font attributes of the label do
        // not enter the measurement.
        QFont measured;
        measured.setFamily(label->font().family());
        measured.setPointSizeF(label->font().pointSizeF());
        measured.setBold(label->font().bold());
        const QFontMetricsF metrics(measured);
        const double height = std::ceil(metrics.height()) * Twips::PerPixel;
        const int iconPixels = isLargeFont(label) ? state().LargeIconSize : SmallIcon;
        if (ShortcutIcon *icon = picShortcut(Index))
            Twips::resize(icon, Twips::fromPixels(iconPixels), Twips::fromPixels(iconPixels));
        const double W = std::nearbyint(textWidth(metrics, obj.FullCaption));
        // A caption measuring 2950 twips gets a label of 3050; one of exactly 3000 goes to the
        // cutting branch and ends at 3000.
        if (W < CaptionLimit) {
            Twips::resize(label, W + UncutMargin, height);
        } else {
            QString caption = obj.FullCaption;
            // The ellipsis is measured together with the text, so the finished caption fits the
            // limit. The isEmpty test ends the loop even if the ellipsis alone were too wide.
            while (!caption.isEmpty() && textWidth(metrics, caption + Ellipsis) > CaptionLimit)
                caption.chop(1);
            label->setText(caption + Ellipsis);
            Twips::resize(label, CaptionLimit, height);
        }
    }
    // A shortcut hidden by its tag is still measured above, so its size is right once it is shown.
    if (!entry || entry->Obj->TagHidden) {
        label->hide();
        return;
    }
    label->show();
}

void frmMain::MoveLinkIcon(int16_t Index, bool bSkipDraw) {
    PlaceLinkIcon(Index);
    if (!bSkipDraw)
        RedrawShortcutIcon(Index);
}

void frmMain::PlaceLinkIcon(int16_t index) {
    ShortcutLabel *label = lblShortcut(index);
    ShortcutIcon *icon = picShortcut(index);
    if (!label || !icon)
        return;
    // Each geometry read goes through the controls' twips property: read once each.
    const QRectF box = Twips::geometry(icon);
    const QRectF caption = Twips::geometry(label);
    // The icon is centred on the label's height. With a label at x 1000, y 500, height 200 and a
    // box of 240 by 240, the icon goes to x 710, y 480.
    Twips::setGeometry(icon, caption.x() - box.width() - IconGap,
                       caption.y() + caption.height() / 2 - box.height() / 2, box.width(),
                       box.height());
    icon->lower();
}

// Returns the rounded size of the first other label in slot order that sits in the same frame and
// is not hidden. Without one it falls back to the shortcut's own size, or 0 when that label does
// not exist.
int16_t frmMain::GetSiblingFontSize(int16_t containerIndex, int16_t shortcutIndex) {
    const auto roundedSize = [](const QLabel *label) {
        return static_cast<int16_t>(std::nearbyint(label->font().pointSizeF()));
    };
    const ShortcutLabel *own = lblShortcut(shortcutIndex);
    const int16_t result = own ? roundedSize(own) : int16_t(0);
    const auto &slots = state().ShortcutSlots;
    for (const ShortcutEntry &entry : slots) {
        if (entry.Index == -1)
            continue;
        const ShortcutLabel *label = lblShortcut(entry.Index);
        if (label && ShortcutParents::isFrame(label->parentWidget()) &&
            ShortcutParents::frameIndex(label->parentWidget()) == containerIndex &&
            !label->isHidden() && entry.Index != shortcutIndex)
            return roundedSize(label);
    }
    return result;
}

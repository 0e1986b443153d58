/*
 * Keeps what a container remembers of its places, its shrunk size and its reminder, by partial
 * updates: one part can be changed without reading the others back first.
 */
#include "core/clsContainer.h"

namespace {

// Height comes before width in the arguments. (-1, 300, -1, -1) changes the top alone; a
// coordinate of exactly -1 twip cannot be stored.
void storeRect(ContainerRect &r, int32_t X, int32_t Y, int32_t H, int32_t W) {
    if (X != -1)
        r.X = X;
    if (Y != -1)
        r.Y = Y;
    if (H != -1)
        r.H = H;
    if (W != -1)
        r.W = W;
}

} // namespace

void clsContainer::SetShrinkSize(int32_t X, int32_t Y) {
    if (X != 0)
        shrinkSize.X = X;
    if (Y != 0)
        shrinkSize.Y = Y;
}

void clsContainer::SetSize(int32_t X, int32_t Y, int32_t H, int32_t W) {
    storeRect(rect, X, Y, H, W);
}

void clsContainer::SetDetachedSize(int32_t X, int32_t Y, int32_t H, int32_t W) {
    storeRect(detachedRect, X, Y, H, W);
}

void clsContainer::SetDetachedLabelPos(int32_t X, int32_t Y, int32_t H, int32_t W) {
    storeRect(detachedLabelRect, X, Y, H, W);
}

// The flag is stored on every call, so switching off with empty texts leaves the old date and time
// behind.
void clsContainer::SetReminder(bool IsReminder, const QString &DateStr, const QString &TimeStr,
                               const QString &ReadbleTimeString) {
    reminder.IsReminder = IsReminder;
    if (!DateStr.isEmpty())
        reminder.DateStr = DateStr;
    if (!TimeStr.isEmpty())
        reminder.TimeStr = TimeStr;
    if (!ReadbleTimeString.isEmpty())
        reminder.ReadbleTimeString = ReadbleTimeString;
}

// The three quicksorts: a key array sorted in place over low..high, its companion array
// (as a rule the shortcut slots that go with the keys) following every swap.
#include "workspace/frmMain.h"

#include <cmath>
#include <utility>

namespace {

// Sorts a key array in place between two inclusive indexes and keeps a second array in step, so
// that slot k of both still belongs together afterwards. The public methods pick the key type and
// direction, two wrappers drop ranges of fewer than two slots and supply the pivot and the order,
// and one recursive template does the partitioning. The pivot's slot is the midpoint, with halves
// going to the even index: 0..1 gives 0, 0..3 gives 2.
int middle(int low, int high) {
    return static_cast<int>(std::nearbyint((low + high) / 2.0));
}

// `pivotOf` copies the middle key (the numeric sort rounds it to a whole number, halves to
// even); `before` is the order.
template <class Keys, class PivotOf, class Before>
void quickSort(Keys &keys, std::vector<int16_t> &companion, int low, int high, bool swapCompanion,
               PivotOf pivotOf, Before before) {
    // Held by value, since the swaps below may move the middle key to another slot.
    const auto pivot = pivotOf(keys[static_cast<size_t>(middle(low, high))]);
    int i = low;
    int j = high;
    while (i <= j) {
        // The bound is needed because a rounded pivot may match no key: 1.6 and 1.7 give pivot 2,
        // and without it i would run past high.
        while (before(keys[static_cast<size_t>(i)], pivot) && i < high)
            ++i;
        while (before(pivot, keys[static_cast<size_t>(j)]) && j > low)
            --j;
        if (i <= j) {
            std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
            if (swapCompanion)
                std::swap(companion[static_cast<size_t>(i)], companion[static_cast<size_t>(j)]);
            ++i;
            --j;
        }
    }
    if (low < j)
        quickSort(keys, companion, low, j, swapCompanion, pivotOf, before);
    if (i < high)
        quickSort(keys, companion, i, high, swapCompanion, pivotOf, before);
}

template <class Number>
void sortByNumber(std::vector<Number> &keys, std::vector<int16_t> &companion, int low, int high) {
    // An empty list, low 0 and high -1, must stop here: quickSort reads the middle key before it
    // compares any index.
    if (low >= high)
        return;
    quickSort(
        keys, companion, low, high, true,
        [](Number key) { return static_cast<int32_t>(std::nearbyint(static_cast<double>(key))); },
        [](auto a, auto b) { return static_cast<double>(a) < static_cast<double>(b); });
}

void sortStrings(QStringList &keys, std::vector<int16_t> &companion, int low, int high,
                 bool swapCompanion, bool ascending) {
    if (low >= high)
        return;
    quickSort(
        keys, companion, low, high, swapCompanion, [](const QString &key) { return key; },
        [ascending](const QString &a, const QString &b) {
            const int c = QString::compare(a, b);
            // Equal keys give false in both directions, which stops both scans on them.
            return ascending ? c < 0 : c > 0;
        });
}

} // namespace

void frmMain::QuickSortByNumber(std::vector<int16_t> &keys, std::vector<int16_t> &companion,
                                int low, int high) {
    sortByNumber(keys, companion, low, high);
}

void frmMain::QuickSortByNumber(std::vector<float> &keys, std::vector<int16_t> &companion, int low,
                                int high) {
    sortByNumber(keys, companion, low, high);
}

void frmMain::QuickSortStringsAsc(QStringList &keys, std::vector<int16_t> &companion, int low,
                                  int high, bool swapCompanion) {
    sortStrings(keys, companion, low, high, swapCompanion, true);
}

void frmMain::QuickSortStringsDesc(QStringList &keys, std::vector<int16_t> &companion, int low,
                                   int high) {
    sortStrings(keys, companion, low, high, true, false);
}

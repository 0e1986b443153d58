/*
 * Answers caption look-ups from two views of the same entries: bySlot owns them in slot order,
 * while sorted holds pointers to them in caption order. Clear, the Adds and one Sort have to come
 * before FindByCaption, which searches the pointers; ShortestContaining scans bySlot. Both compare
 * case-sensitively with lower-cased captions, so the text must arrive in lower case.
 */
#include "launcher/LauncherIndex.h"

#include <algorithm>

void LauncherIndex::Clear() {
    bySlot.clear();
    sorted.clear();
}

void LauncherIndex::Add(int16_t slot, const QString &caption) {
    // Growth may move the entries, which leaves the pointers of an earlier Sort dangling.
    bySlot.push_back({caption.toLower(), int(caption.size()), slot});
}

void LauncherIndex::Sort() {
    sorted.clear();
    sorted.reserve(bySlot.size());
    for (const Entry &entry : bySlot)
        sorted.push_back(&entry);
    // Ordinal order of the characters; equal captions keep their slot order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry *a, const Entry *b) {
        return QString::compare(a->lower, b->lower, Qt::CaseSensitive) < 0;
    });
}

int16_t LauncherIndex::FindByCaption(const QString &text) const {
    // Every caption starting with the text sorts at or after it, the equal ones first.
    const auto first = std::lower_bound(
        sorted.begin(), sorted.end(), text, [](const Entry *entry, const QString &t) {
            return QString::compare(entry->lower, t, Qt::CaseSensitive) < 0;
        });
    if (first == sorted.end() || !(*first)->lower.startsWith(text, Qt::CaseSensitive))
        return -1;
    return (*first)->slot;
}

int16_t LauncherIndex::ShortestContaining(const QString &text, int longest) const {
    int16_t found = -1;
    for (const Entry &entry : bySlot) {
        // Strictly shorter, so among equal lengths the first slot wins.
        if (entry.length < longest && entry.lower.contains(text, Qt::CaseSensitive)) {
            longest = entry.length;
            found = entry.slot;
        }
    }
    return found;
}

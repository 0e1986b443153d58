#pragma once
// The shortcuts' captions as the launcher box compares them: lower-cased, once in slot order
// for the "contains" scan and once sorted for the exact and prefix look-ups. It is built when
// the box opens, so a keystroke costs one binary search and one scan, not a copy of every
// caption.
#include <QString>
#include <cstdint>
#include <vector>

class LauncherIndex {
public:
    void Clear();
    void Add(int16_t slot, const QString &caption); // in slot order
    void Sort();                                    // after the last Add
    bool Empty() const { return bySlot.empty(); }

    // The slot whose caption equals `text`, else the first in sorted order starting with it;
    // the lowest slot among equal captions; -1 when none.
    int16_t FindByCaption(const QString &text) const;
    // The slot of the shortest caption containing `text` and shorter than `longest`
    // characters; the lowest slot among equally short ones; -1 when none.
    int16_t ShortestContaining(const QString &text, int longest) const;

private:
    struct Entry {
        QString lower;
        int length; // of the caption as written
        int16_t slot;
    };
    std::vector<Entry> bySlot;
    std::vector<const Entry *> sorted;
};

// The feed text cleaner.
//
// Its first step, taken literally, searches the whole text again for every tag it removes:
// quadratic in the number of tags. The same result comes from one walk over the text cut at
// its ">" characters. Every piece that the step removes ends at a ">" and holds no other one,
// so a removal takes the end of one segment (the text between two ">") together with its ">",
// and what stays of that segment joins the next one. The first segment gives the piece
// (its text from its first "<" on); each later segment that then ends with that piece loses
// it, tested on what the segment held before this removal began, as a left-to-right
// replacement would find it. Segments are looked up by the hash of their end of each length
// that a piece has had, so a piece finds the segments it removes without a search.
#include "feeds/StripHtml.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// Hashes modulo the Mersenne prime 2^61 - 1; a matching hash is always checked character by
// character, so a collision costs time, never a wrong result.
constexpr uint64_t Modulus = (uint64_t(1) << 61) - 1;
constexpr uint64_t Base = 1000003;

uint64_t mulMod(uint64_t a, uint64_t b) {
    const __uint128_t p = static_cast<__uint128_t>(a) * b;
    const uint64_t r = static_cast<uint64_t>(p & Modulus) + static_cast<uint64_t>(p >> 61);
    return r >= Modulus ? r - Modulus : r;
}

uint64_t addMod(uint64_t a, uint64_t b) {
    const uint64_t r = a + b;
    return r >= Modulus ? r - Modulus : r;
}

// A stretch of the original text: every character that survives the step is one of them.
struct Part {
    qsizetype from = 0;
    qsizetype size = 0;
};

class TagRemover {
public:
    explicit TagRemover(const QString &original) : t(original) {
        const qsizetype n = t.size();
        prefix.assign(static_cast<size_t>(n) + 1, 0);
        power.assign(static_cast<size_t>(n) + 1, 1);
        for (qsizetype i = 0; i < n; ++i) {
            const auto k = static_cast<size_t>(i);
            prefix[k + 1] = addMod(mulMod(prefix[k], Base), t[i].unicode() + 1u);
            power[k + 1] = mulMod(power[k], Base);
        }
        qsizetype start = 0;
        for (qsizetype i = 0; i <= n; ++i) {
            if (i < n && t[i] != QLatin1Char('>'))
                continue;
            Segment s;
            if (i > start)
                s.parts.push_back({start, i - start});
            s.size = i - start;
            s.terminated = i < n;
            segments.push_back(std::move(s));
            start = i + 1;
        }
        for (size_t k = 0; k < segments.size(); ++k) {
            segments[k].prev = static_cast<int>(k) - 1;
            segments[k].next = k + 1 < segments.size() ? static_cast<int>(k) + 1 : -1;
        }
    }

    QString run() {
        QString out;
        out.reserve(t.size());
        while (head != -1) {
            Segment &first = segments[static_cast<size_t>(head)];
            const qsizetype open = first.terminated ? indexOfOpen(first) : -1;
            if (open < 0) {
                appendRest(out);
                break;
            }
            appendPrefix(out, first, open);
            const std::deque<Part> piece = tail(first, first.size - open);
            const qsizetype length = first.size - open;
            const int consumed = head;
            unlink(consumed);
            removeEverywhere(piece, length, consumed);
        }
        return out;
    }

private:
    struct Segment {
        std::deque<Part> parts; // the characters before its ">", in order
        qsizetype size = 0;
        bool terminated = false; // ends with a ">" (all but the last segment)
        bool alive = true;
        int prev = -1;
        int next = -1;
    };

    uint64_t hashOf(qsizetype from, qsizetype size) const {
        const uint64_t whole = prefix[static_cast<size_t>(from + size)];
        const uint64_t before =
            mulMod(prefix[static_cast<size_t>(from)], power[static_cast<size_t>(size)]);
        return addMod(whole, Modulus - before);
    }

    // The hash of the last `length` characters of a segment.
    uint64_t endHash(const Segment &s, qsizetype length) const {
        uint64_t h = 0;
        qsizetype done = 0;
        for (auto it = s.parts.rbegin(); it != s.parts.rend() && done < length; ++it) {
            const qsizetype take = std::min(it->size, length - done);
            h = addMod(
                mulMod(hashOf(it->from + it->size - take, take), power[static_cast<size_t>(done)]),
                h);
            done += take;
        }
        return h;
    }

    uint64_t hashOfParts(const std::deque<Part> &parts) const {
        uint64_t h = 0;
        for (const Part &p : parts)
            h = addMod(mulMod(h, power[static_cast<size_t>(p.size)]), hashOf(p.from, p.size));
        return h;
    }

    // The last `length` characters of a segment, as parts.
    static std::deque<Part> tail(const Segment &s, qsizetype length) {
        std::deque<Part> out;
        qsizetype done = 0;
        for (auto it = s.parts.rbegin(); it != s.parts.rend() && done < length; ++it) {
            const qsizetype take = std::min(it->size, length - done);
            out.push_front({it->from + it->size - take, take});
            done += take;
        }
        return out;
    }

    // Whether the segment ends with exactly these characters.
    bool endsWith(const Segment &s, const std::deque<Part> &piece, qsizetype length) const {
        const std::deque<Part> end = tail(s, length);
        auto a = end.begin();
        auto b = piece.begin();
        qsizetype offA = 0, offB = 0;
        while (a != end.end() && b != piece.end()) {
            const qsizetype take = std::min(a->size - offA, b->size - offB);
            if (QStringView(t).mid(a->from + offA, take) !=
                QStringView(t).mid(b->from + offB, take))
                return false;
            offA += take;
            offB += take;
            if (offA == a->size)
                ++a, offA = 0;
            if (offB == b->size)
                ++b, offB = 0;
        }
        return true;
    }

    qsizetype indexOfOpen(const Segment &s) const {
        qsizetype at = 0;
        for (const Part &p : s.parts) {
            const qsizetype i = QStringView(t).mid(p.from, p.size).indexOf(QLatin1Char('<'));
            if (i >= 0)
                return at + i;
            at += p.size;
        }
        return -1;
    }

    void appendPrefix(QString &out, const Segment &s, qsizetype length) const {
        qsizetype done = 0;
        for (const Part &p : s.parts) {
            if (done >= length)
                break;
            const qsizetype take = std::min(p.size, length - done);
            out += QStringView(t).mid(p.from, take);
            done += take;
        }
    }

    // Nothing more is removed: what is left goes out as it stands.
    void appendRest(QString &out) const {
        for (int k = head; k != -1; k = segments[static_cast<size_t>(k)].next) {
            const Segment &s = segments[static_cast<size_t>(k)];
            appendPrefix(out, s, s.size);
            if (s.terminated)
                out += QLatin1Char('>');
        }
    }

    void unlink(int k) {
        Segment &s = segments[static_cast<size_t>(k)];
        s.alive = false;
        if (s.prev != -1)
            segments[static_cast<size_t>(s.prev)].next = s.next;
        else
            head = s.next;
        if (s.next != -1)
            segments[static_cast<size_t>(s.next)].prev = s.prev;
    }

    void index(int k, qsizetype length) {
        const Segment &s = segments[static_cast<size_t>(k)];
        if (s.terminated && s.size >= length)
            byEnd[length][endHash(s, length)].push_back(k);
    }

    // One piece out of every later segment that ends with it.
    void removeEverywhere(const std::deque<Part> &piece, qsizetype length, int consumed) {
        if (lengths.insert(length).second)
            for (int k = head; k != -1; k = segments[static_cast<size_t>(k)].next)
                index(k, length);
        const auto found = byEnd[length].find(hashOfParts(piece));
        if (found == byEnd[length].end())
            return;
        std::vector<int> hits;
        for (const int k : found->second) {
            const Segment &s = segments[static_cast<size_t>(k)];
            if (k > consumed && s.alive && endsWith(s, piece, length))
                hits.push_back(k);
        }
        std::sort(hits.begin(), hits.end());
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        std::deque<Part> carried;
        for (size_t i = 0; i < hits.size(); ++i) {
            Segment &s = segments[static_cast<size_t>(hits[i])];
            dropEnd(s, length);
            carried.insert(carried.end(), s.parts.begin(), s.parts.end());
            const int target = s.next;
            unlink(hits[i]);
            if (i + 1 < hits.size() && hits[i + 1] == target)
                continue;
            prepend(target, carried);
            carried.clear();
        }
    }

    static void dropEnd(Segment &s, qsizetype length) {
        qsizetype left = length;
        while (left > 0 && !s.parts.empty()) {
            Part &last = s.parts.back();
            const qsizetype take = std::min(last.size, left);
            last.size -= take;
            left -= take;
            if (last.size == 0)
                s.parts.pop_back();
        }
        s.size -= length;
    }

    // What stays of removed segments joins the front of the next one, which may now end with
    // pieces of lengths it was too short for.
    void prepend(int k, const std::deque<Part> &carried) {
        Segment &s = segments[static_cast<size_t>(k)];
        qsizetype added = 0;
        for (auto it = carried.rbegin(); it != carried.rend(); ++it) {
            if (it->size == 0)
                continue;
            s.parts.push_front(*it);
            added += it->size;
        }
        const qsizetype before = s.size;
        s.size += added;
        for (auto it = lengths.upper_bound(before); it != lengths.end() && *it <= s.size; ++it)
            index(k, *it);
    }

    const QString &t;
    std::vector<uint64_t> prefix, power;
    std::vector<Segment> segments;
    int head = 0;
    std::set<qsizetype> lengths; // the lengths that pieces have had
    std::map<qsizetype, std::unordered_map<uint64_t, std::vector<int>>> byEnd;
};

// Every occurrence, left to right, in one pass.
QString replaceAll(const QString &text, QLatin1String from, QLatin1String to) {
    qsizetype at = text.indexOf(from);
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype done = 0;
    while (at >= 0) {
        out += QStringView(text).mid(done, at - done);
        out += to;
        done = at + from.size();
        at = text.indexOf(from, done);
    }
    out += QStringView(text).mid(done);
    return out;
}

} // namespace

namespace MainModule {

QString StripHtml(QString &text) {
    if (text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>')))
        text = TagRemover(text).run();
    static const std::pair<QLatin1String, QLatin1String> entities[] = {
        {QLatin1String("&nbsp;"), QLatin1String(" ")}, {QLatin1String("&amp;"), QLatin1String("&")},
        {QLatin1String("&quot;"), QLatin1String("'")}, {QLatin1String("&#"), QLatin1String("#")},
        {QLatin1String("&lt;"), QLatin1String("<")},   {QLatin1String("&gt;"), QLatin1String(">")},
        {QLatin1String("%20"), QLatin1String(" ")},
    };
    for (const auto &[from, to] : entities)
        text = replaceAll(text, from, to);
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    while (begin < end && (text[begin] == QLatin1Char('\r') || text[begin] == QLatin1Char('\n')))
        ++begin;
    text = text.mid(begin, end - begin);
    return text;
}

} // namespace MainModule

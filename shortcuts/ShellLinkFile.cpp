/*
 * Turns shell link bytes into a ShellLinkData and composes such bytes for a local target. Parsing
 * walks the blocks in their fixed order: header, item-ID list, link information, counted strings.
 * The header's flags say which are present, and each block's size gives the start of the next. The
 * list and the link information each get a Reader of their own, so offsets inside count from the
 * block's start. Composing appends to a Writer in the same order, without an item-ID list.
 */
#include "shortcuts/ShellLinkFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdint>

namespace {

constexpr uint32_t HeaderSize = 0x4C;
constexpr uint32_t HasLinkTargetIDList = 0x1;
constexpr uint32_t HasLinkInfo = 0x2;
constexpr uint32_t HasName = 0x4;
constexpr uint32_t HasRelativePath = 0x8;
constexpr uint32_t HasWorkingDir = 0x10;
constexpr uint32_t HasArguments = 0x20;
constexpr uint32_t HasIconLocation = 0x40;
constexpr uint32_t IsUnicode = 0x80;
constexpr uint32_t VolumeIDAndLocalBasePath = 0x1;
constexpr uint32_t CommonNetworkRelativeLinkAndPathSuffix = 0x2;
constexpr uint32_t ValidDevice = 0x1;
const QByteArray LinkClsid =
    QByteArray::fromHex("0114020000000000c000000000000046"); // {00021401-0000-0000-C000-...46}

// Bounds-checked little-endian reading of one block of the file.
class Reader {
public:
    explicit Reader(QByteArray bytes) : data(std::move(bytes)) {}
    qsizetype size() const { return data.size(); }
    // The accessors ask this before touching the data, so an offset pointing outside the block
    // gives 0 or an empty string.
    bool has(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at + n <= size(); }
    uint32_t u16(qsizetype at) const { return has(at, 2) ? byte(at) | byte(at + 1) << 8 : 0; }
    uint32_t u32(qsizetype at) const { return has(at, 4) ? u16(at) | u16(at + 2) << 16 : 0; }
    QByteArray bytes(qsizetype at, qsizetype n) const {
        return has(at, n) ? data.mid(at, n) : QByteArray();
    }
    // A NUL-terminated string of the writer's code page starting at `at`.
    QString ansiz(qsizetype at) const {
        if (!has(at, 1))
            return QString();
        const qsizetype end = data.indexOf('\0', at);
        return ansi(data.mid(at, (end < 0 ? size() : end) - at));
    }
    // A UTF-16 string starting at `at`, up to a NUL or the end of the block.
    QString utf16z(qsizetype at) const {
        QString out;
        for (qsizetype i = at; has(i, 2); i += 2) {
            const auto c = static_cast<char16_t>(u16(i));
            if (c == 0)
                break;
            out.append(QChar(c));
        }
        return out;
    }
    static QString ansi(const QByteArray &raw) {
        QStringDecoder cp1252("windows-1252");
        return cp1252.isValid() ? QString(cp1252(raw)) : QString::fromLatin1(raw);
    }

private:
    uint32_t byte(qsizetype at) const { return static_cast<uint8_t>(data[at]); }
    QByteArray data;
};

// Adds a backslash unless the head is empty or already ends in one: "C:\" and "docs" give
// "C:\docs".
QString joinPath(const QString &head, const QString &tail) {
    if (tail.isEmpty())
        return head;
    if (head.isEmpty() || head.endsWith(QLatin1Char('\\')))
        return head + tail;
    return head + QLatin1Char('\\') + tail;
}

// Some writers leave one byte of padding before the terminating NUL of an ANSI local path.
QString withoutStrayByte(QString path) {
    if (!path.isEmpty() && (path.back() == QChar(0x90) || path.back() == QChar(0xA0)))
        path.chop(1);
    return path;
}

// The network share (or the drive letter it is mapped to) of the link information.
QString networkHead(const Reader &info, uint32_t at) {
    const uint32_t flags = info.u32(at + 4);
    const uint32_t netNameOffset = info.u32(at + 8);
    const uint32_t deviceNameOffset = info.u32(at + 12);
    // A mapped drive letter wins over the share name, which serves when the device name is absent
    // or empty. Offsets here count from `at`.
    if ((flags & ValidDevice) && deviceNameOffset) {
        const QString device = info.ansiz(at + deviceNameOffset);
        if (!device.isEmpty())
            return device;
    }
    return info.ansiz(at + netNameOffset);
}

QString linkInfoTarget(const Reader &info) {
    if (info.size() < 0x1C)
        return QString();
    const uint32_t headerSize = info.u32(4);
    const uint32_t flags = info.u32(8);
    // Only a header of 0x24 bytes or more has the UTF-16 offsets at 28 and 32; each is used when
    // not zero.
    const bool unicode = headerSize >= 0x24;
    QString suffix = info.ansiz(info.u32(24));
    if (unicode && info.u32(32))
        suffix = info.utf16z(info.u32(32));
    // A local path wins when both flags are set. Its suffix is appended as it stands, while a
    // network head gets a separating backslash.
    if (flags & VolumeIDAndLocalBasePath) {
        const QString base = unicode && info.u32(28) ? info.utf16z(info.u32(28))
                                                     : withoutStrayByte(info.ansiz(info.u32(16)));
        return base + suffix;
    }
    if (flags & CommonNetworkRelativeLinkAndPathSuffix)
        return joinPath(networkHead(info, info.u32(20)), suffix);
    return QString();
}

// The long name of a file-entry item: its extension block 0xBEEF0004, else its short name.
QString fileEntryName(const Reader &item) {
    const QString shortName = item.ansiz(14);
    const QByteArray raw = item.bytes(0, item.size());
    // The signature is sought as its bytes lie in the file, low byte first. The block's size and
    // version stand in the four bytes before it, so a smaller position, or -1 for none, is
    // refused.
    const qsizetype sig = raw.indexOf(QByteArray::fromHex("0400efbe"));
    if (sig < 4)
        return shortName;
    const uint32_t version = item.u16(sig - 2);
    // Later versions put more fields ahead of the name, so the tests below add up: version 3 has
    // it at signature + 16, version 8 at + 38 and version 9 at + 42.
    qsizetype at = sig + 4 + 4 + 4 + 2; // after the signature, two times and an identifier
    if (version >= 7)
        at += 2 + 8 + 8;
    if (version >= 3)
        at += 2;
    if (version >= 9)
        at += 4;
    if (version >= 8)
        at += 4;
    const QString longName = item.utf16z(at);
    return longName.isEmpty() ? shortName : longName;
}

// Builds the path in item order: a volume sets it, and each file or folder is joined on. An item
// of another kind empties the whole result.
QString idListTarget(const Reader &list) {
    QString path;
    for (qsizetype at = 0; list.has(at, 2);) {
        const uint32_t size = list.u16(at);
        // The zero size that closes a list stops the loop, as does one running past the block; the
        // path gathered so far is kept.
        if (size < 3 || !list.has(at, size))
            break;
        const Reader item(list.bytes(at, size));
        // The mask keeps three bits of the type byte, so 0x2F counts as a volume and both 0x31 and
        // 0x32 as file entries.
        const uint32_t type = item.u16(2) & 0x70;
        if (type == 0x20) // a volume: "C:\"
            path = item.ansiz(3);
        else if (type == 0x30) // a file or folder
            path = joinPath(path, fileEntryName(item));
        else if (type != 0x10) // beyond the computer's own folders (a control-panel item)
            return QString();
        at += size;
    }
    return path;
}

} // namespace

std::optional<ShellLinkData> ShellLinkFile::parse(const QByteArray &data) {
    const Reader file(data);
    if (!file.has(0, HeaderSize) || file.u32(0) != HeaderSize || file.bytes(4, 16) != LinkClsid)
        return std::nullopt;
    const uint32_t flags = file.u32(20);
    ShellLinkData link;
    qsizetype at = HeaderSize;
    if (flags & HasLinkTargetIDList) {
        // This size leaves out its own two bytes, hence the 2 added; the size of the link
        // information below includes its own four.
        const uint32_t size = file.u16(at);
        if (!file.has(at + 2, size))
            return std::nullopt;
        link.idListTarget = idListTarget(Reader(file.bytes(at + 2, size)));
        at += 2 + size;
    }
    if (flags & HasLinkInfo) {
        const uint32_t size = file.u32(at);
        if (size < 4 || !file.has(at, size))
            return std::nullopt;
        link.target = linkInfoTarget(Reader(file.bytes(at, size)));
        at += size;
    }
    const bool unicode = flags & IsUnicode;
    // Both arrays follow the order of the strings in the file. The icon location is not kept, but
    // its length must still be checked and stepped over.
    QString *fields[] = {&link.name, &link.relativePath, &link.workingDirectory, &link.arguments,
                         nullptr};
    const uint32_t bits[] = {HasName, HasRelativePath, HasWorkingDir, HasArguments,
                             HasIconLocation};
    for (int i = 0; i < 5; ++i) {
        if (!(flags & bits[i]))
            continue;
        // The count is in characters: 5 takes 10 bytes in UTF-16 and 5 in ANSI. Past the end it
        // reads as 0, and the check below still fails.
        const uint32_t count = file.u16(at);
        const qsizetype bytes = unicode ? qsizetype(count) * 2 : count;
        if (!file.has(at + 2, bytes))
            return std::nullopt;
        const QByteArray raw = file.bytes(at + 2, bytes);
        if (fields[i])
            *fields[i] = unicode ? Reader(raw).utf16z(0) : Reader::ansi(raw);
        at += 2 + bytes;
    }
    if (link.target.isEmpty())
        link.target = link.idListTarget;
    return link;
}

std::optional<ShellLinkData> ShellLinkFile::read(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(f.read(1 << 20)); // a link is a few kilobytes
}

namespace {

class Writer {
public:
    void u16(uint32_t v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    }
    void u32(uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void zeros(int n) { out.append(QByteArray(n, '\0')); }
    void raw(const QByteArray &bytes) { out.append(bytes); }
    QByteArray out;
};

QByteArray utf16z(const QString &text) {
    QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return bytes + QByteArray(2, '\0');
}

QByteArray ansiz(const QString &text) {
    QStringEncoder cp1252("windows-1252");
    QByteArray bytes = cp1252.isValid() ? QByteArray(cp1252(text)) : text.toLatin1();
    // A NUL inside the text would end the string early for a reader, so it becomes a question
    // mark.
    bytes.replace('\0', '?');
    return bytes + '\0';
}

// A fixed drive with no label, then the local path, ANSI and UTF-16.
QByteArray linkInfo(const QString &target) {
    constexpr uint32_t header = 0x24;
    QByteArray volume;
    {
        Writer v;
        // 0x11 is the whole size of this block, four 4-byte fields and the label's NUL; 0x10 below
        // is the offset of that NUL.
        v.u32(0x11);
        v.u32(3); // a fixed drive
        v.u32(0);
        v.u32(0x10);
        v.zeros(1); // no label
        volume = v.out;
    }
    const QByteArray base = ansiz(target);
    const QByteArray suffix(1, '\0');
    const QByteArray baseUnicode = utf16z(target);
    const QByteArray suffixUnicode(2, '\0');
    // Each offset is the previous one plus the size of what lies there, so this order must match
    // the raw writes below. For "C:\a" the offsets are 36, 53, 58, 59 and 69, and the size is 71.
    const uint32_t volumeAt = header;
    const uint32_t baseAt = volumeAt + uint32_t(volume.size());
    const uint32_t suffixAt = baseAt + uint32_t(base.size());
    const uint32_t baseUnicodeAt = suffixAt + uint32_t(suffix.size());
    const uint32_t suffixUnicodeAt = baseUnicodeAt + uint32_t(baseUnicode.size());
    const uint32_t size = suffixUnicodeAt + uint32_t(suffixUnicode.size());
    Writer w;
    w.u32(size);
    w.u32(header);
    w.u32(VolumeIDAndLocalBasePath);
    w.u32(volumeAt);
    w.u32(baseAt);
    w.u32(0); // no network part
    w.u32(suffixAt);
    w.u32(baseUnicodeAt);
    w.u32(suffixUnicodeAt);
    w.raw(volume);
    w.raw(base);
    w.raw(suffix);
    w.raw(baseUnicode);
    w.raw(suffixUnicode);
    return w.out;
}

// The count is 16 bits wide, so the text is clipped to 65535 units; no NUL follows, as the count
// alone ends the string.
void stringData(Writer &w, const QString &text) {
    const QString clipped = text.left(0xFFFF);
    w.u16(uint32_t(clipped.size()));
    w.raw(QByteArray(reinterpret_cast<const char *>(clipped.utf16()), clipped.size() * 2));
}

} // namespace

QByteArray ShellLinkFile::compose(const QString &target, bool folder, const QString &arguments,
                                  const QString &workingDirectory) {
    // Each bit set here must have its block written below, in the order parse reads them, or a
    // reader would take the next bytes for it.
    uint32_t flags = HasLinkInfo | IsUnicode;
    if (!workingDirectory.isEmpty())
        flags |= HasWorkingDir;
    if (!arguments.isEmpty())
        flags |= HasArguments;
    Writer w;
    w.u32(HeaderSize);
    w.raw(LinkClsid);
    w.u32(flags);
    w.u32(folder ? 0x10 : 0x20); // a folder, or a file ready for archiving
    w.zeros(3 * 8);              // no creation, access or write time
    w.u32(0);                    // file size
    w.u32(0);                    // icon index
    w.u32(1);                    // a normal window
    w.u16(0);                    // no hot key
    // These bytes bring the header to 0x4C, the size that its first field states and parse
    // demands.
    w.zeros(2 + 4 + 4);
    w.raw(linkInfo(target));
    if (flags & HasWorkingDir)
        stringData(w, workingDirectory);
    if (flags & HasArguments)
        stringData(w, arguments);
    w.u32(0); // the terminal block
    return w.out;
}

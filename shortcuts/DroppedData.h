#pragma once
// What a drop from another program offers, as the drop handlers read it: the standard file
// list (the local files of a "text/uri-list") and plain text ("text/plain", never HTML, cut at
// its first NUL). A drag of web addresses offers the first of them as its text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QMimeData;

struct DroppedData {
    QStringList Files; // absolute paths, in the order of the list
    QString Text;
    bool TextOffered = false;

    bool HasFiles() const { return !Files.isEmpty(); }
    bool HasText() const { return TextOffered; }

    // Dropped text that becomes a web shortcut: it begins with "http" and is one line.
    static bool IsWebAddress(const QString &text);

    static DroppedData read(const QMimeData *data);
    // The two formats as their bytes; nullopt where the data does not offer one.
    static DroppedData fromBytes(const std::optional<QByteArray> &uriList,
                                 const std::optional<QByteArray> &plainText);
};

// The effects a drop reports back to the program the drag came from.
namespace DropEffects {
constexpr int32_t EffectCopy = 1;
constexpr int32_t EffectMove = 2;
constexpr int32_t EffectLink = 4;
} // namespace DropEffects

/*
 * Cuts comma-separated tag text into trimmed tags and matches whole tags through a normalized key,
 * which SharesTag makes for each given tag before asking Carries.
 */
#include "launcher/TagText.h"

namespace TagText {

QStringList Tags(const QString &tagText) {
    QStringList tags;
    for (const QString &piece : tagText.split(QLatin1Char(','))) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

QString Key(const QString &tag) {
    QString key = tag.toLower();
    key.remove(QLatin1Char(' '));
    key.remove(QLatin1Char('\t'));
    return key;
}

// `key` must already have gone through Key: a raw "Work Mail" never matches, as the stored tag is
// reduced to "workmail".
bool Carries(const QString &tagText, const QString &key) {
    if (key.isEmpty())
        return false;
    for (const QString &tag : Tags(tagText))
        if (Key(tag) == key)
            return true;
    return false;
}

bool SharesTag(const QString &tagText, const QString &givenTags) {
    for (const QString &given : Tags(givenTags))
        if (Carries(tagText, Key(given)))
            return true;
    return false;
}

} // namespace TagText

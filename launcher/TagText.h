#pragma once
// Reading a shortcut's free tag text: tags separated by commas, blanks around them allowed, a
// trailing comma allowed. Whole tags are compared without case and without any blanks, so
// "Work Mail" is the tag of a shortcut tagged "workmail" and "or" is not the tag "work".
#include <QString>
#include <QStringList>

namespace TagText {

// The tag menu's only item while no shortcut carries a tag.
inline const QString NoTags = QStringLiteral("[No Tags]");

// The tags in the order written, trimmed, empty pieces skipped.
QStringList Tags(const QString &tagText);
// What two tags are compared by: every blank removed, lower case.
QString Key(const QString &tag);
// The tag text holds a tag whose key is `key`.
bool Carries(const QString &tagText, const QString &key);
// The tag text holds one of the tags written in `givenTags`.
bool SharesTag(const QString &tagText, const QString &givenTags);

} // namespace TagText

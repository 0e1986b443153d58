#pragma once
// One headline of a feed: its text, its description or content (often HTML) and its link.
// A new object holds empty texts.
#include <QString>

class clsHeadLine {
public:
    QString HeadLine;
    QString Description;
    QString ArticleLink;
    bool operator==(const clsHeadLine &) const = default;
};

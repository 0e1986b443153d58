#pragma once
// What a feed document holds for the reader, read from its bytes in one pass: RSS 2.0 the
// RSS way (the first item decides whether titles and descriptions are read at all), RSS 1.0,
// Atom and anything else by walking the root's children. The bytes' own encoding declaration
// applies; no DTD or external entity is fetched and entity expansion is bounded.
#include "feeds/clsHeadLine.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

struct FeedDocument {
    bool WellFormed = false; // nothing else counts when the bytes are not well-formed XML
    QString Root;            // the root element's name without prefix; "" when there is none
    std::optional<QString> ChannelTitle;
    std::vector<clsHeadLine> Items;
};

FeedDocument ReadFeedDocument(const QByteArray &bytes);

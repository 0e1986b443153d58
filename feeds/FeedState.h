#pragma once
// Program-wide state of the news feeds.
#include <cstdint>

struct FeedState {
    int16_t HighlightedHeadline = -1;
    bool RSSDownloading = false; // a feed is being downloaded
};

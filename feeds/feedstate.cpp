#include "feeds/FeedState.h"

#include "feeds/clsReader.h"

FeedState::FeedState() = default;

// The readers go first: their downloads are abandoned before anything they would reach goes.
FeedState::~FeedState() {
    WaitingDownloads.clear();
    Readers.clear();
}

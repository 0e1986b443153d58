#pragma once
// A frame ticker for animation loops that run inside the calling handler: the loop asks for
// the next frame, the ticker sleeps until that frame is due, lets pending events run, and drops
// frames when the loop falls too far behind: the frame it then hands out stands for every frame
// whose time has passed (framesDue), so a loop that draws slowly still ends on time. While a
// ticker lives, a mouse click is held back, with the input that follows it, and every following
// frame comes at once, so that a running effect can finish at once; the held input is delivered,
// in order, when the ticker is released.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class clsTick {
public:
    // The counter the ticker runs on: counts per second, the current count and a pause.
    struct Counter {
        int64_t frequency = 0;
        std::function<int64_t()> now;
        std::function<void(int milliseconds)> sleep;
    };

    clsTick(); // the system's high-resolution counter
    explicit clsTick(Counter counter);
    ~clsTick();
    clsTick(const clsTick &) = delete;
    clsTick &operator=(const clsTick &) = delete;

    // Index of the new source, or -1 (nothing added) for a negative id or no positive rate.
    int32_t Add(double FramesPerSecond, int32_t id = 0, bool NoFrameSkip = false);
    // True when there is a source; every source is then due now, or as long ago as the loop is
    // behind already (an animation that goes on from a part of it that ended late).
    bool start(double behindMs = 0);
    // Waits for the next due frame and returns the index of its source.
    int32_t WaitForNext();
    // How many frames of that source the frame handed out stands for: 1, or more when the loop
    // fell behind and the frames whose time had passed were dropped.
    int32_t framesDue() const { return due; }
    // Milliseconds since the start, with what the loop started behind.
    double elapsedMs() const;

    // True while mouse-button input waits for the ticker's release.
    bool mouseButtonPending() const;

private:
    struct Source {
        int32_t id = 0;
        int64_t nextDue = 0; // 0: not set
        int64_t interval = 0;
        bool noFrameSkip = false;
    };
    class HeldClicks;

    size_t earliestSource() const;

    Counter counter;
    double msPerCount = 0;
    int64_t largestLag = 0;
    std::vector<Source> sources;
    int64_t startedAt = 0;
    int32_t due = 1;
    std::unique_ptr<HeldClicks> held;
};

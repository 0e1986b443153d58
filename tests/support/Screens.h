#pragma once
// Screen layouts for TAVENDREL_TEST_MAIN_SCREENS.

namespace testscreens {

// Monitor A (primary) 1280 x 800 at 0,0; monitor B 1024 x 768 above and left of it.
// In twips: A spans 0..19200 x 0..12000, B -15360..0 x -3000..8520; the virtual screen is
// -15360..19200 x -3000..12000.
inline const char *const TwoMonitors = R"({
  "windowFrameMargins": false,
  "screens": [
    {"name": "A", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96,
     "logicalBaseDpi": 96, "dpr": 1},
    {"name": "B", "x": -1024, "y": -200, "width": 1024, "height": 768, "logicalDpi": 96,
     "logicalBaseDpi": 96, "dpr": 1}
  ]
})";

} // namespace testscreens

#pragma once
// The containers the user selected with Ctrl+click: live, shown, with a bold title. Hidden
// containers never count, whatever their title shows.
#include <cstdint>
#include <vector>

class frmMain;

namespace ContainerSelection {

bool IsSelected(frmMain &main, int16_t Index);
// In slot order.
std::vector<int16_t> Selected(frmMain &main);

} // namespace ContainerSelection

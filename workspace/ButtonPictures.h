#pragma once
// The pictures the program brings along for its buttons: the four of the caption strip (until
// a button set replaces them) and the thirteen of the floating toolbar. 16 x 16 pixels each.
#include <QImage>

namespace ButtonPictures {

QImage Feeds();
QImage Lock();
QImage Unlock();
QImage Dock();
// The picture of floating-toolbar button `index` (0 to 12).
QImage Toolbar(int index);

} // namespace ButtonPictures

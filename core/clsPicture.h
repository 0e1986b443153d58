#pragma once
// One picture, or the folder of a slideshow.
#include <QString>
#include <cstdint>

class clsPicture {
public:
    QString Comment;
    QString Path;        // image file or slideshow folder; may start with "@"
    int32_t counter = 0; // slideshow position; -1 not a slideshow (creators set it)
};

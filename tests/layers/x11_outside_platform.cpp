// The X server is the platform's business alone.
#include <X11/Xlib.h>

// The platform knows nothing of the program above it.
#include "core/MainModule.h"

// The file formats know nothing of the program above them.
#include "core/Twips.h"

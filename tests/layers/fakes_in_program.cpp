// The program runs with the real platform; the fakes are for tests.
#include "platform/testing/FakeClock.h"

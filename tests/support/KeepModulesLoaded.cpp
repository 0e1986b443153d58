// The leak checker runs when a test ends and reads the globals of every module still loaded.
// A module that a library let go of before then (the GL driver that the X client loads and
// closes with each display) takes its globals with it: what they pointed to is reported as a
// leak from "<unknown module>", now and then, and can be neither named nor suppressed. The
// tests keep every module to the end, so a report always names where it came from.
//
// This definition stands in for the C library's for the whole test process: the support
// library comes before the C library in every test's link.
extern "C" int dlclose(void *) {
    return 0;
}

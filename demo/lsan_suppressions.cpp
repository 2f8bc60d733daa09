// Built into kivdemo only for the sanitizer builds. The system libraries under SDL keep
// allocations made once per process that nothing can free: libdbus (SDL's session bus
// connection) and fontconfig (its parsed configuration). Only leaks allocated inside those two
// are ignored, quietly, so that a clean run prints nothing; everything of Kiv's own stays
// checked. The runtime looks these functions up by name.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}

extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

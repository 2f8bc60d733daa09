// Libraries under SDL keep one-time allocations that no caller can free: libdbus (SDL's session
// bus connection, for the screen saver and input methods), and fontconfig while it parses its
// configuration. Only leaks allocated inside these libraries are ignored; the toolkit's own stay
// checked. The sanitizer runtime looks this function up by name.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

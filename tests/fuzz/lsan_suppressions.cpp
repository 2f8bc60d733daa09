// fontconfig leaks a few bytes while it parses its configuration (the first font lookup), which
// no caller can free; the fuzzer's own and the libraries' records stay checked. The sanitizer
// runtime looks this function up by name.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

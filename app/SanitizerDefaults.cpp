// In the sanitizer build: allocations that system libraries keep for the life of the process
// (fontconfig's caches, reached through the text renderer) are not reported as our leaks, so a
// clean exit of the game reads as one.
#if defined(HW_SANITIZE_BUILD)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

// The Mesa driver keeps a few allocations for the life of the process and is unloaded before the
// leak check runs, so its leaks cannot be told from ours. The test binaries that open OpenGL
// contexts link this and skip only the leak check; AddressSanitizer's other checks stay on. Without the
// sanitizer the hook is never called.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

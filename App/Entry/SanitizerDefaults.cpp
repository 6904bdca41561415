// SanitizerDefaults.cpp - built into the program only in sanitizer builds.
// The GL driver, D-Bus, X and SDL libraries keep allocations for the whole
// process; they are not ours to free, so LeakSanitizer looks past them.
//
// The sanitizer runtime of GCC 13 and older misreads the size of a dynamic
// TLS block that starts just past a page boundary, and the leak check at
// exit then dies in its tracer ("Tracer caught signal 11"). Not following
// __tls_get_addr avoids the misread; those blocks are then not searched for
// pointers, which can only report more. The test programs carry the same.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libX11.so\n"
         "leak:libSDL2\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa.so\n"
         "leak:libgallium\n";
}

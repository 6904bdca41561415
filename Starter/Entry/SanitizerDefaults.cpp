// SanitizerDefaults.cpp - built into the starter only in sanitizer builds.
// The box kits (SDL, and GTK with GLib, fontconfig and X) keep allocations
// for the whole process; they are not ours to free, so LeakSanitizer looks
// past them.
//
// The sanitizer runtime of GCC 13 and older misreads the size of a dynamic
// TLS block that starts just past a page boundary, and the leak check at
// exit then dies in its tracer ("Tracer caught signal 11"). Not following
// __tls_get_addr avoids the misread; those blocks are then not searched for
// pointers, which can only report more.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\n"
         "leak:libSDL2\n"
         "leak:libgtk-3.so\n"
         "leak:libgdk-3.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}

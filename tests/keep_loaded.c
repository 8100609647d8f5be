// Preloaded into sanitizer test runs: libraries are never unloaded. Mesa's drivers and the GL
// libraries SDL opens are closed before the leak check, and what their globals held then reads
// as leaks with no module to name or suppress; kept loaded they leak nothing.
#include <dlfcn.h>

int dlclose(void* handle) {
  (void)handle;
  return 0;
}

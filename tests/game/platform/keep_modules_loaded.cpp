// Test-only: keeps every library loaded at run time mapped until the process exits.
//
// Under Xvfb, SDL's OpenGL renderer loads Mesa's software driver (swrast_dri.so) through libGL,
// and SDL_Quit unloads it again. The driver makes a heap for the machine code it generates once
// (two 56-byte blocks from u_mmInit) and holds it only in one of its statics. After the unload the
// check at exit finds those blocks unreachable in "<unknown module>", where no suppression by
// library name can match. With the libraries still mapped, their statics keep such memory
// reachable, and a real leak inside one of them is reported under the library's name.
//
// The link exports this definition (tests/game/CMakeLists.txt), so symbol lookup finds it before
// the C library's and the sanitizer's: every dlclose in the process lands here.
extern "C" int dlclose(void*) { return 0; }

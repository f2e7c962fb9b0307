// Fixture: world code must not reach for SDL.
#include <SDL.h>

#include "replay.h"

#include <cstdio>

int RunReplay(const std::string& file, bool, std::ostream&) {
  std::fprintf(stderr, "%s: playing back recordings is not built yet\n", file.c_str());
  return 2;
}

// route_check: plays the route description against the world and proves it can be won.
//   route_check [--data DIR] [--maps DIR] [--legs N] [--no-traps] [--no-gates] [--verbose] ROUTE
// Exit status 0 when the route holds, 1 when it breaks (the first break and every trap or gate
// problem are printed), 2 on bad input.
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "game/core/data_dir.h"
#include "game/core/fatal.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/text.h"
#include "tools/route/route_checker.h"

int main(int argc, char** argv) {
  std::string routePath;
  route::CheckOptions options;
  auto usage = [] {
    std::fprintf(stderr,
                 "usage: route_check [--data DIR] [--maps DIR] [--legs N] [--no-traps] "
                 "[--no-gates] [--verbose] ROUTE\n");
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      SetDataDir(argv[++i]);
    } else if (a == "--maps" && i + 1 < argc) {
      SetMapsDir(argv[++i]);
    } else if (a == "--legs" && i + 1 < argc) {
      options.lastLeg = size_t(std::stoul(argv[++i]));
    } else if (a == "--no-traps") {
      options.traps = false;
    } else if (a == "--no-gates") {
      options.gates = false;
    } else if (a == "--verbose") {
      options.verbose = true;
    } else if (routePath.empty() && !a.empty() && a[0] != '-') {
      routePath = a;
    } else {
      return usage();
    }
  }
  if (routePath.empty()) return usage();
  std::cout << std::unitbuf;
  try {
    const route::RouteFile file = route::ReadRouteFile(routePath);
    platform::SetFontFile(DataFile("\\DejaVuSans.ttf"));
    ResetState();
    platform::Install(std::make_unique<platform::HeadlessBackend>());
    SetStartSeed(1);
    Game.MusicOff = kTrue;
    // A new game whose saved game is still to be made: no starting Shock Wave.
    Game.SaveFileName = "*route";
    FormLoad(false);
    route::Model model;
    route::Checker checker(model, file, options, std::cout);
    return checker.Run() ? 0 : 1;
  } catch (const route::RouteFileError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const FatalGameError& e) {
    std::fprintf(stderr, "route_check: the game stopped: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "route_check: %s\n", e.what());
    return 2;
  }
}

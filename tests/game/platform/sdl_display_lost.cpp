// The game's window on a virtual X display of its own; the display is stopped under it. The game
// must end at once, with the display-lost status and a message on standard error, instead of
// running on blind.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"

namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0) return text;
    text.append(buf, size_t(n));
  }
  return text;
}

// Reads up to the first newline (the display number Xvfb reports when it is ready).
std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "display-lost test: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main() {
  // A server of our own, on a display number it picks and reports when it takes connections.
  int ready[2];
  if (pipe(ready) != 0) return Fail("pipe");
  const pid_t server = fork();
  if (server == 0) {
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  const std::string number = ReadLine(ready[0]);
  close(ready[0]);
  if (number.empty()) return Fail("Xvfb did not start");

  int windowOpen[2], errors[2];
  if (pipe(windowOpen) != 0 || pipe(errors) != 0) return Fail("pipe");
  const pid_t game = fork();
  if (game == 0) {
    close(windowOpen[0]);
    close(errors[0]);
    dup2(errors[1], STDERR_FILENO);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    alarm(60);  // a game that never notices ends here, and the test fails
    platform::SdlOptions options;
    options.fullscreen = false;
    options.vsync = false;
    auto window = platform::MakeSdlBackend(options);
    if (!window->OpenDisplay("Velmora display-lost test")) _exit(2);
    platform::Surface frame(platform::kScreenWidth, platform::kScreenHeight);
    const auto ramp = platform::IdentityRamp();
    window->PumpEvents();
    window->Present(frame, ramp);
    if (write(windowOpen[1], "o", 1) != 1) _exit(2);
    close(windowOpen[1]);
    // The frame loop: draw and look at the window, sixty times a second.
    for (;;) {
      window->PumpEvents();
      window->Present(frame, ramp);
      if (window->QuitRequested()) _exit(4);
    }
  }
  close(windowOpen[1]);
  close(errors[1]);
  char c = 0;
  if (read(windowOpen[0], &c, 1) != 1) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return Fail("the window did not open: " + ReadAll(errors[0]));
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);

  const std::string said = ReadAll(errors[0]);
  int status = 0;
  waitpid(game, &status, 0);
  if (WIFSIGNALED(status))
    return Fail("the game did not end by itself (signal " + std::to_string(WTERMSIG(status)) +
                "); it said: " + said);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != platform::kExitDisplayLost)
    return Fail("the game ended with status " + std::to_string(WEXITSTATUS(status)) +
                "; it said: " + said);
  if (said.find("velmora: the connection to the display :" + number + " was lost") ==
      std::string::npos)
    return Fail("no clear message on standard error: " + said);
  std::printf("the game ended when its display went away\n");
  return 0;
}

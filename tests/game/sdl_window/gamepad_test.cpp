// The gamepad through the real SDL backend without a display: SDL's virtual controller, plugged in
// while the game runs, walks the character and presses the buttons of the game's mapping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"

namespace {

using platform::PadButton;

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy display gives no window the focus; a pad should still be heard.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    UseHeadlessGame();
    maps_.Write();
    Game.SaveFileName = "";
    platform::SdlOptions options;
    options.fullscreen = false;
    options.vsync = false;
    platform::Install(platform::MakeSdlBackend(options));
    SetStartPlacement(40, 30, 70);  // open floor on a fixture map
    FormLoad(false);
  }
  void TearDown() override {
    Unplug();
    ClearStartPlacement();
    platform::Install(nullptr);
  }

  void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    PumpWindowEvents();  // the game opens the pad on its device-added event
  }
  void Unplug() {
    if (!joystick_) return;
    const int index = DeviceIndex();
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
    PumpWindowEvents();
  }
  int DeviceIndex() const {
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  void Press(SDL_GameControllerButton b) {
    Button(b, true);
    PumpWindowEvents();
    Button(b, false);
    PumpWindowEvents();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      RunTick();
      PumpWindowEvents();
    }
  }

  FixtureMaps maps_;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(GamepadTest, DpadAndStickWalkThePluggedInPad) {
  ASSERT_EQ(Game.PlayerPos.X, 30);
  ASSERT_EQ(Game.PlayerPos.Y, 70);
  Ticks(10);  // no pad yet: nothing held
  EXPECT_EQ(Game.PlayerPos.Y, 70);

  Plug();
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  Ticks(22);
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  PumpWindowEvents();
  const double afterDpad = Game.PlayerPos.Y;
  EXPECT_GT(afterDpad, 70);
  EXPECT_EQ(Game.PlayerPos.X, 30);
  Ticks(10);
  EXPECT_EQ(Game.PlayerPos.Y, afterDpad) << "walks on after the d-pad was let go";

  // The stick: a small push is drift, a full one walks.
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, -8000);
  Ticks(15);
  EXPECT_EQ(Game.PlayerPos.X, 30);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Ticks(22);
  EXPECT_LT(Game.PlayerPos.X, 30);
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  PumpWindowEvents();

  // Pulled out while held, the pad holds nothing any more.
  Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  PumpWindowEvents();
  EXPECT_TRUE(platform::Get().KeyHeld(platform::kKeyUp));
  Unplug();
  EXPECT_FALSE(platform::Get().KeyHeld(platform::kKeyUp));
  const double x = Game.PlayerPos.X, y = Game.PlayerPos.Y;
  Ticks(10);
  EXPECT_EQ(Game.PlayerPos.X, x);
  EXPECT_EQ(Game.PlayerPos.Y, y);
}

TEST_F(GamepadTest, EachButtonHoldsItsKeyAndReachesTheGame) {
  Plug();
  struct Case {
    SDL_GameControllerButton button;
    PadButton pad;
    int key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::kLeft, platform::kKeyLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::kUp, platform::kKeyUp},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::kRight, platform::kKeyRight},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::kDown, platform::kKeyDown},
      {SDL_CONTROLLER_BUTTON_A, PadButton::kA, platform::kKeySpace},
      {SDL_CONTROLLER_BUTTON_B, PadButton::kB, platform::kKeyEnter},
      {SDL_CONTROLLER_BUTTON_X, PadButton::kX, 'E'},
      {SDL_CONTROLLER_BUTTON_Y, PadButton::kY, 'L'},
      {SDL_CONTROLLER_BUTTON_START, PadButton::kStart, 'Q'},
      {SDL_CONTROLLER_BUTTON_BACK, PadButton::kBack, 'D'},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::kShoulder, 'B'},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::kShoulder, 'B'},
  };
  // Only the backend this time: the game's own handler would open the menus, which wait.
  platform::Backend& pad = platform::Get();
  std::vector<PadButton> seen;
  pad.handlers.padButton = [&](PadButton b) { seen.push_back(b); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    seen.clear();
    Button(c.button, true);
    pad.PumpEvents();
    EXPECT_EQ(platform::PadButtonKey(c.pad), c.key);
    EXPECT_TRUE(pad.KeyHeld(c.key));
    Button(c.button, false);
    pad.PumpEvents();
    EXPECT_FALSE(pad.KeyHeld(c.key));
    EXPECT_EQ(seen, std::vector<PadButton>{c.pad});
  }
}

TEST_F(GamepadTest, ThrowRecallAndTheQuitPrompt) {
  Plug();
  Game.Equipped = 1;  // the Shock Wave a new game carries
  ASSERT_EQ(Game.Waves[0].Active, 0);
  Button(SDL_CONTROLLER_BUTTON_A, true);  // a throw is read while the ticks run, as Spacebar
  Ticks(6);
  Button(SDL_CONTROLLER_BUTTON_A, false);
  PumpWindowEvents();
  EXPECT_NE(Game.Waves[0].Active, 0) << "A throws";
  Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_EQ(Game.Waves[0].Active, 0) << "a shoulder recalls";

  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(Frame.DXMode, kModeQuitPrompt);
  Press(SDL_CONTROLLER_BUTTON_A);  // not B: play on
  EXPECT_EQ(Frame.DXMode, kModePlay);
  Press(SDL_CONTROLLER_BUTTON_START);
  Press(SDL_CONTROLLER_BUTTON_START);  // Start again closes the prompt too
  EXPECT_EQ(Frame.DXMode, kModePlay);
  EXPECT_EQ(Frame.Running, kTrue);
}

}  // namespace

// F12 in the real window: the next frame, as shown through the gamma ramp, goes to a PNG file in
// the screenshot folder, and a note on the screen says so without being in the picture.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/presentation/platform/platform.h"
#include "game/presentation/platform/sdl/sdl_backend.h"

namespace fs = std::filesystem;

namespace {

TEST(ScreenshotKey, F12WritesTheFrameAsShownAndSaysSo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir =
      fs::temp_directory_path() / ("velmora_f12_" + std::to_string(getpid())) / "Velmora";
  fs::remove_all(dir.parent_path());
  platform::SdlOptions options;
  options.fullscreen = false;
  options.vsync = false;
  options.captureFrames = true;
  options.screenshotFolder = dir;
  auto window = platform::MakeSdlBackend(options);
  ASSERT_TRUE(window->OpenDisplay("Velmora"));

  platform::Surface frame(platform::kScreenWidth, platform::kScreenHeight);
  frame.Fill(0xFFFF);         // white
  platform::GammaRamp dim{};  // every channel at half
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 256; ++i) dim[size_t(c * 256 + i)] = uint16_t(i * 257 / 2);
  window->Present(frame, dim);
  EXPECT_FALSE(fs::exists(dir)) << "no screenshot before the key";

  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = SDLK_F12;
  press.key.keysym.scancode = SDL_SCANCODE_F12;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  window->PumpEvents();
  window->Present(frame, dim);

  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(dir)) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".png");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, shots[0].c_str())) << image.message;
  ASSERT_EQ(int(image.width), platform::kScreenWidth);
  ASSERT_EQ(int(image.height), platform::kScreenHeight);
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  // Half of white everywhere, the corner under the note included.
  int wrong = 0;
  for (uint8_t v : rgb) wrong += v != 127;
  EXPECT_EQ(wrong, 0);

  // The window itself shows the note in the top left corner for a moment.
  std::vector<uint32_t> shown;
  ASSERT_TRUE(platform::ReadBackLastFrame(*window, shown));
  EXPECT_NE(shown[size_t(12 * platform::kScreenWidth + 12)], 0x7F7F7Fu);
  EXPECT_EQ(shown[size_t(400 * platform::kScreenWidth + 600)], 0x7F7F7Fu);
  window.reset();
  fs::remove_all(dir.parent_path());
}

}  // namespace

// The start-up boxes say what happens between them, and a screenshot file holds the frame as shown.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/core/startup.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/platform/screenshot.h"

namespace fs = std::filesystem;

namespace {

// Notes whether the display was open when each box was shown.
class BoxSpy : public platform::HeadlessBackend {
 public:
  // Records DisplayOpen before passing the box on, so openAtBox lines up one to one with
  // Messages().
  bool MessageBox(const std::string& text, const std::string& title,
                  platform::MessageButtons buttons, platform::MessageIcon icon) override {
    openAtBox.push_back(DisplayOpen());
    return HeadlessBackend::MessageBox(text, title, buttons, icon);
  }
  std::vector<bool> openAtBox;
};

TEST(StartUp, TheTwoBoxesTellOfTheDisplay) {
  UseHeadlessGame();
  FixtureMaps maps;
  maps.Write();
  auto spy = std::make_unique<BoxSpy>();
  // Keeps a reference because ownership moves into platform::Install.
  BoxSpy& boxes = *spy;
  platform::Install(std::move(spy));
  Game.SaveFileName = "";
  // FormLoad with an empty save name runs the start-up; the first two boxes must fall on either
  // side of the display opening.
  FormLoad(false);
  ASSERT_GE(boxes.Messages().size(), 2u);
  EXPECT_EQ(boxes.Messages()[0].text, "Opening the display");
  EXPECT_EQ(boxes.Messages()[1].text, "The display is ready");
  EXPECT_FALSE(boxes.openAtBox[0]);
  EXPECT_TRUE(boxes.openAtBox[1]) << "the second box comes once the display is open";
}

TEST(Screenshot, ThePngHoldsThePixelsGiven) {
  const fs::path dir =
      fs::temp_directory_path() / ("velmora_shot_" + std::to_string(getpid())) / "Velmora";
  // Starts with no folder at all, so writing the shot must create it.
  fs::remove_all(dir.parent_path());
  constexpr int w = 64, h = 48;
  std::vector<uint32_t> pixels(w * h);
  // Each channel varies across the picture: red is 4x, up to 252, green is 5y, up to 235, and blue
  // is fixed, so a swapped channel or row shows up.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[size_t(y * w + x)] = uint32_t(x * 4) << 16 | uint32_t(y * 5) << 8 | 0x3C;

  const fs::path first = platform::NextScreenshotName(dir);
  std::string error;
  ASSERT_TRUE(platform::WriteScreenshotPng(first, pixels, w, h, &error)) << error;
  EXPECT_EQ(first.parent_path(), dir) << "the folder is made when missing";
  // A second shot in the same second gets its own name.
  const fs::path second = platform::NextScreenshotName(dir);
  EXPECT_NE(second, first);
  EXPECT_EQ(second.extension(), ".png");

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, first.c_str())) << image.message;
  EXPECT_EQ(int(image.width), w);
  EXPECT_EQ(int(image.height), h);
  // Asks libpng for 8-bit RGB, three bytes per pixel, compared below against red in bits 16-23,
  // green in 8-15 and blue in 0-7.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // A null background and a zero row stride let libpng use the packed stride.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  int wrong = 0;
  for (size_t i = 0; i < pixels.size(); ++i)
    wrong += rgb[i * 3] != uint8_t(pixels[i] >> 16) || rgb[i * 3 + 1] != uint8_t(pixels[i] >> 8) ||
             rgb[i * 3 + 2] != uint8_t(pixels[i]);
  EXPECT_EQ(wrong, 0);
  // Nothing but the picture is left in the folder.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += 1 + 0 * int(e.path().empty());
  EXPECT_EQ(files, 1);

  // One row more than the pixels hold must fail, and the error must name the file.
  EXPECT_FALSE(platform::WriteScreenshotPng(dir / "bad.png", pixels, w, h + 1, &error));
  EXPECT_NE(error.find("bad.png"), std::string::npos);
  fs::remove_all(dir.parent_path());
}

}  // namespace

/*
 * Round-trips a small RGB picture through EncodePngRgb and libpng's simplified reader. It also
 * checks that the encoder throws on a pixel buffer of the wrong length or on a zero width.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <stdexcept>
#include <vector>

#include "tools/png/png_writer.h"

// A picture written and read back gives the same pixels, row by row from the top.
TEST(PngWriter, PixelsReadBackAsWritten) {
  const int w = 3, h = 2;
  std::vector<uint8_t> rgb;
  // Pixel i is (40i, 255-i, 7), so every pixel differs and a swapped row or pixel would show.
  for (int i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {uint8_t(i * 40), uint8_t(255 - i), 7});
  const std::vector<uint8_t> png = EncodePngRgb(w, h, rgb);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(back, rgb);
}

TEST(PngWriter, RefusesPixelsThatDoNotFitThePicture) {
  // A 2x2 RGB picture needs 12 bytes, so 5 bytes are refused.
  EXPECT_THROW(EncodePngRgb(2, 2, std::vector<uint8_t>(5)), std::runtime_error);
  EXPECT_THROW(EncodePngRgb(0, 2, {}), std::runtime_error);
}

/*
 * Encodes an RGB pixel buffer as PNG bytes in memory through libpng's simplified write interface.
 * The buffer size is checked against the dimensions first, and every failure throws
 * std::runtime_error carrying libpng's message.
 */
#include "tools/png/png_writer.h"

#include <png.h>

#include <stdexcept>
#include <string>

std::vector<uint8_t> EncodePngRgb(int width, int height, const std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3)
    throw std::runtime_error("PNG: the pixels do not fill a " + std::to_string(width) + " x " +
                             std::to_string(height) + " picture");
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + image.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + image.message);
  // After the second call, size holds the bytes actually written, so the resize drops any unused
  // tail of the measured buffer.
  out.resize(size);
  return out;
}

/*
 * Writes a 0x00RRGGBB frame as a PNG file and picks a screenshot name not yet taken. Pixels are
 * unpacked to RGB bytes, encoded, written to a temporary file beside the target and renamed over
 * it; each failure returns false with the path and reason in error.
 */
#include "game/presentation/platform/screenshot.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "tools/png/png_writer.h"

namespace platform {

bool WriteScreenshotPng(const std::filesystem::path& file, const std::vector<uint32_t>& pixels,
                        int width, int height, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = file.string() + ": " + why;
    return false;
  };
  // A pixel count other than width times height is refused before any encoding.
  if (width <= 0 || height <= 0 || pixels.size() != size_t(width) * size_t(height))
    return fail("no frame to write");
  std::vector<uint8_t> rgb(pixels.size() * 3);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgb[i * 3] = uint8_t(pixels[i] >> 16);
    rgb[i * 3 + 1] = uint8_t(pixels[i] >> 8);
    rgb[i * 3 + 2] = uint8_t(pixels[i]);
  }
  std::vector<uint8_t> png;
  try {
    png = EncodePngRgb(width, height, rgb);
  } catch (const std::runtime_error& e) {
    return fail(e.what());
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return fail("cannot make the folder: " + ec.message());
  // The process id keeps two processes writing the same file apart, and the rename lets the file
  // appear under its own name only once complete.
  const std::filesystem::path temp = file.string() + ".tmp" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    out.flush();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return fail("cannot write");
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    return fail("cannot write");
  }
  return true;
}

std::filesystem::path NextScreenshotName(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "velmora-%Y%m%d-%H%M%S", &local);
  std::error_code ec;
  std::filesystem::path name = folder / (std::string(stamp) + ".png");
  // exists reports false when it cannot check, so that name is used; otherwise a second shot
  // within the same second becomes stamp-2.png, then stamp-3.png.
  for (int n = 2; std::filesystem::exists(name, ec); ++n)
    name = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  return name;
}

}  // namespace platform

// Screenshots: the frame as the player saw it, gamma included, written as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Writes 0x00RRGGBB pixels, row by row, as a PNG file through a temporary file renamed into
// place, creating the folder when needed. False, with `error` set, on failure.
bool WriteScreenshotPng(const std::filesystem::path& file, const std::vector<uint32_t>& pixels,
                        int width, int height, std::string* error);
// A name not yet taken in `folder`: velmora-YYYYMMDD-HHMMSS.png, then -2, -3 ... within a second.
std::filesystem::path NextScreenshotName(const std::filesystem::path& folder);

}  // namespace platform

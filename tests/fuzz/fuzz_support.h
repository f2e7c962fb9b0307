// Shared by the fuzz targets: a folder of the process's own for the readers that take a file, and
// the input written into it. Each target defines LLVMFuzzerTestOneInput (and may define
// LLVMFuzzerInitialize); libFuzzer drives it under `make fuzz`, replay_driver.cpp replays the
// corpus through it in the ordinary test run.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

// Removed when the process ends.
class Scratch {
 public:
  Scratch() {
    std::string pattern = std::filesystem::temp_directory_path() / "velmora_fuzz_XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& Dir() const { return dir_; }
  // Writes the input as the file `name` and returns its path.
  std::filesystem::path Put(const std::string& name, const uint8_t* data, size_t size) const {
    const auto path = dir_ / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return path;
  }

 private:
  std::filesystem::path dir_;
};

inline Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

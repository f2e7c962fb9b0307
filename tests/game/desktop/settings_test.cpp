// The player's folders and settings file: where they are, what a damaged file gives, and that a
// written file reads back the same without leaving a temporary file behind.
#include "game/core/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/data_dir.h"
#include "game/core/user_dirs.h"

namespace fs = std::filesystem;

namespace {

// Gives each test an empty home folder of its own and clears the XDG variables, so every path the
// code under test computes starts under dir_; TearDown puts the environment back.
class TempHome : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs and tests apart, and removing first drops whatever an
    // earlier interrupted run left behind.
    dir_ = fs::temp_directory_path() /
           ("velmora_settings_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Keep("HOME", dir_.string());
    Unset("XDG_CONFIG_HOME");
    Unset("XDG_DATA_HOME");
    Unset("XDG_PICTURES_DIR");
  }
  void TearDown() override {
    // Restores each variable to its value from before the test, unsetting those that had none, so
    // later tests in the process see the original environment.
    for (auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
    fs::remove_all(dir_);
  }
  void Keep(const std::string& name, const std::string& value) {
    Remember(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void Unset(const std::string& name) {
    Remember(name);
    unsetenv(name.c_str());
  }
  // Only the first save of a name counts: a second Keep or Unset of the same variable must not
  // overwrite the original value with one this test set.
  void Remember(const std::string& name) {
    for (auto& s : saved_)
      if (s.first == name) return;
    const char* v = std::getenv(name.c_str());
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  fs::path dir_;
  // Each variable touched, with its value from before the test or nullopt if it was unset, in
  // order of first touch.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(TempHome, FoldersFollowTheDesktopsVariables) {
  EXPECT_EQ(SettingsFile(), dir_ / ".config" / "velmora" / "settings.ini");
  EXPECT_EQ(DataHomeFolder(), dir_ / ".local" / "share" / "velmora");
  // No pictures folder known: the data home.
  EXPECT_EQ(ScreenshotFolder(), dir_ / ".local" / "share" / "velmora" / "screenshots");

  // The desktop's own list of folders names the pictures folder.
  fs::create_directories(dir_ / ".config");
  std::ofstream(dir_ / ".config" / "user-dirs.dirs")
      << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // With $HOME expanded, the listed pictures folder gets a subfolder named for the game.
  EXPECT_EQ(ScreenshotFolder(), dir_ / "Bilder" / "Velmora");

  // Variables that are set outrank both the defaults under HOME and the user-dirs file.
  Keep("XDG_CONFIG_HOME", (dir_ / "cfg").string());
  Keep("XDG_DATA_HOME", (dir_ / "data").string());
  Keep("XDG_PICTURES_DIR", (dir_ / "pics").string());
  EXPECT_EQ(SettingsFile(), dir_ / "cfg" / "velmora" / "settings.ini");
  EXPECT_EQ(DataHomeFolder(), dir_ / "data" / "velmora");
  EXPECT_EQ(ScreenshotFolder(), dir_ / "pics" / "Velmora");
  // A relative value is not a valid one and is passed over.
  Keep("XDG_CONFIG_HOME", "relative/cfg");
  // It falls back to HOME/.config, not to the earlier cfg value.
  EXPECT_EQ(SettingsFile(), dir_ / ".config" / "velmora" / "settings.ini");
}

TEST_F(TempHome, SettingsReadBackAsWritten) {
  const fs::path file = SettingsFile();
  std::vector<std::string> problems;
  // The file does not exist yet: defaults come back, and a missing file is not counted as a
  // problem.
  const Settings none = LoadSettings(file, &problems);
  EXPECT_TRUE(none.music);
  EXPECT_EQ(none.musicVolume, 60);
  EXPECT_TRUE(none.fullscreen);
  EXPECT_TRUE(problems.empty());

  Settings s;
  s.music = false;
  s.musicVolume = 30;
  s.fullscreen = false;
  s.lastGame = "hero two";
  std::string error;
  ASSERT_TRUE(SaveSettings(file, s, &error)) << error;
  const Settings back = LoadSettings(file, &problems);
  EXPECT_FALSE(back.music);
  EXPECT_EQ(back.musicVolume, 30);
  EXPECT_FALSE(back.fullscreen);
  EXPECT_EQ(back.lastGame, "hero two");
  EXPECT_TRUE(problems.empty());
  // Only the file itself is left: the temporary one was renamed over it.
  int files = 0;
  for (const auto& e : fs::directory_iterator(file.parent_path())) {
    ++files;
    EXPECT_EQ(e.path().filename(), "settings.ini");
  }
  EXPECT_EQ(files, 1);
}

TEST_F(TempHome, DamagedLinesAreSkippedAndNamed) {
  const fs::path file = dir_ / "settings.ini";
  std::ofstream(file) << "[velmora]\n"
                      << "music = off\n"
                      << "music_volume = 400\n"
                      << "what is this\n"
                      << "last_game = ../../etc/passwd\n"
                      << "colour = blue\n"
                      << "fullscreen = maybe\n";
  std::vector<std::string> problems;
  const Settings s = LoadSettings(file, &problems);
  EXPECT_FALSE(s.music) << "the good line still counts";
  // 400 is out of range, so the default 60 stays rather than a clamped value.
  EXPECT_EQ(s.musicVolume, 60);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.lastGame, "");
  // Five bad lines: the volume, the line without '=', the last_game path climbing out with '..',
  // the unknown key and the unparsed boolean; the header and 'music = off' pass.
  ASSERT_EQ(problems.size(), 5u);
  const int lines[] = {3, 4, 5, 6, 7};
  for (size_t i = 0; i < problems.size(); ++i)
    EXPECT_NE(problems[i].find(file.string() + ":" + std::to_string(lines[i]) + ":"),
              std::string::npos)
        << problems[i];
}

TEST_F(TempHome, AnInstalledGameSavesInTheDataHome) {
  // A build tree's data folder takes the saves, an installed one never does, even when writable.
  const fs::path build = dir_ / "build" / "data";
  const fs::path installed = dir_ / "prefix" / "share" / "velmora";
  fs::create_directories(build);
  fs::create_directories(installed);
  EXPECT_FALSE(IsInstalledDataDir(build));
  EXPECT_TRUE(IsInstalledDataDir(installed));
  // A trailing separator must not change the answer.
  EXPECT_TRUE(IsInstalledDataDir(installed / ""));
  SetDataDir(build);
  EXPECT_EQ(SaveDir(), build);
  SetDataDir(installed);
  // An installed data folder sends saves to the data home instead, which exists once SaveDir has
  // been called.
  EXPECT_EQ(SaveDir(), DataHomeFolder());
  EXPECT_TRUE(fs::is_directory(DataHomeFolder()));
  // Puts back the test data folder, since the data dir setting outlives this test.
  SetDataDir(VELMORA_TEST_DATA_DIR);
}

}  // namespace

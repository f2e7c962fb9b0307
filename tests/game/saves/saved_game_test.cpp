#include "game/core/saved_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/data_dir.h"
#include "game/core/game_state.h"

namespace {

namespace fs = std::filesystem;

// Three saved cells on two maps; saves go to a folder of the test's own.
class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    dir_ = fs::temp_directory_path() / ("velmora_saves_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    SetDataDir(dir_);
    Game.SavedCells[0] = {10, 20, 5};
    Game.SavedCells[1] = {11, 20, 5};
    Game.SavedCells[2] = {3, 89, 119};  // the far corner rows of map 119
    Game.SavedCellCount = 3;
    Cell(0) = "!0Raft";
    Cell(1) = "o";
    Cell(2) = std::string("\x92", 1) + "7";
    Game.Inventory = {"Shock Wave", "Bomb"};
    Game.FrameCount = 4321;
    Game.Score = 250;
    Game.PlayerPos = {48, 58};
    Game.GlobePos = {3, 2};
  }
  void TearDown() override { fs::remove_all(dir_); }

  CellTextRef Cell(int i) {
    const Vec3& v = Game.SavedCells[size_t(i)];
    return Game.MapCells(int(v.Map), int(v.Y), int(v.X));
  }
  fs::path File(const std::string& name) { return dir_ / (name + ".vsg"); }
  std::string Read(const std::string& name) {
    std::ifstream in(File(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(File(name), std::ios::binary) << bytes;
  }

  struct Snapshot {
    std::vector<std::string> cells, items;
    int32_t frameCount;
    int16_t score;
    float x, y, gx, gy;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() {
    return {{Cell(0), Cell(1), Cell(2)},
            Game.Inventory,
            Game.FrameCount,
            Game.Score,
            Game.PlayerPos.X,
            Game.PlayerPos.Y,
            Game.GlobePos.X,
            Game.GlobePos.Y};
  }
  void Scramble() {
    Cell(0) = Cell(1) = Cell(2) = "?";
    Game.Inventory = {"Leftover"};
    Game.FrameCount = 1;
    Game.Score = 1;
    Game.PlayerPos = {1, 1};
    Game.GlobePos = {1, 1};
  }

  fs::path dir_;
};

TEST_F(SavedGameTest, FileHoldsCellsItemsAndPaddedNumbersEachEndedByCrLf) {
  SaveGame("slot");
  EXPECT_EQ(Read("slot"),
            "!0Raft\r\no\r\n\x92"
            "7\r\nShock Wave\r\nBomb\r\n0004321\r\n0000250\r\n48\r\n58\r\n03\r\n02\r\n");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"slot.vsg"}) << "no temporary file stays behind";
}

TEST_F(SavedGameTest, SaveThenLoadGivesBackTheSameGame) {
  struct Case {
    const char* what;
    std::vector<std::string> items;
    int32_t frameCount;
    int16_t score;
  } cases[] = {
      {"ordinary", {"Shock Wave", "Raft"}, 4321, 250},
      {"empty inventory", {}, 0, 0},
      {"an item held twice", {"Bomb", "Raft", "Bomb"}, 99, 7},
      {"an eight-digit time", {"Raft"}, 12345678, 32767},
      {"a negative score", {"Raft"}, 10, -5},
      {"an item whose name is a number", {"12"}, 10, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game.Inventory = c.items;
    Game.FrameCount = c.frameCount;
    Game.Score = c.score;
    const Snapshot saved = Take();
    SaveGame("roundtrip");
    Scramble();
    LoadGame("roundtrip");
    EXPECT_EQ(Take(), saved);
  }
}

TEST_F(SavedGameTest, SavingAgainReplacesTheFile) {
  SaveGame("slot");
  Game.Inventory.clear();
  Game.Score = 9;
  SaveGame("slot");
  Scramble();
  LoadGame("slot");
  EXPECT_TRUE(Game.Inventory.empty());
  EXPECT_EQ(Game.Score, 9);
}

TEST_F(SavedGameTest, ScoreBeyondSixteenBitsIsClamped) {
  for (auto [line, score] : {std::pair{"0099999", int16_t(32767)},
                             {"-99999", int16_t(-32768)},
                             {"32767", int16_t(32767)}}) {
    SCOPED_TRACE(line);
    Write("big", std::string("a\r\nb\r\nc\r\n0000010\r\n") + line + "\r\n05\r\n06\r\n01\r\n02\r\n");
    LoadGame("big");
    EXPECT_EQ(Game.Score, score);
    EXPECT_EQ(Game.FrameCount, 10);
    EXPECT_TRUE(Game.Inventory.empty());
  }
}

TEST_F(SavedGameTest, BadFilesAreRefusedNamingFileAndLineAndChangeNothing) {
  struct Case {
    const char* what;
    const char* bytes;  // nullptr: no file
    std::string mentions;
  } cases[] = {
      {"missing", nullptr, "cannot be opened"},
      {"empty", "", "line 1"},
      {"short: the cells and five numbers",
       "a\r\nb\r\nc\r\n0000010\r\n0000001\r\n05\r\n06\r\n01\r\n", "line 9"},
      {"a time that is not a number",
       "a\r\nb\r\nc\r\nRaft\r\n12a\r\n0000001\r\n05\r\n06\r\n01\r\n02\r\n", "line 5"},
      {"an empty score line", "a\r\nb\r\nc\r\n0000010\r\n\r\n05\r\n06\r\n01\r\n02\r\n", "line 5"},
      {"a fraction", "a\r\nb\r\nc\r\n0000010\r\n0000001\r\n5.5\r\n06\r\n01\r\n02\r\n", "line 6"},
      {"a time beyond 32 bits", "a\r\nb\r\nc\r\n9999999999\r\n0000001\r\n05\r\n06\r\n01\r\n02\r\n",
       "line 4"},
      {"a column off the map", "a\r\nb\r\nc\r\n0000010\r\n0000001\r\n120\r\n06\r\n01\r\n02\r\n",
       "line 6"},
      {"a globe row off the globe", "a\r\nb\r\nc\r\n0000010\r\n0000001\r\n05\r\n06\r\n01\r\n12\r\n",
       "line 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(File("bad"));
    if (c.bytes) Write("bad", c.bytes);
    const Snapshot before = Take();
    try {
      LoadGame("bad");
      ADD_FAILURE() << "accepted";
    } catch (const SaveGameError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(File("bad").string()), std::string::npos) << message;
      EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    }
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(SavedGameTest, EmptyNameKeepsOnlyThePlaceAndColourLevelsInMemory) {
  Game.PlayerPos = {48.5f, 57.5f};  // halves round to even
  Game.GlobePos = {3, 2};
  Redset() = 10;
  Greenset() = -20;
  Blueset() = 30;
  SaveGame("");
  EXPECT_TRUE(fs::is_empty(dir_)) << "no file is written";
  EXPECT_EQ(Game.MemorySave.Point.X, 48);
  EXPECT_EQ(Game.MemorySave.Point.Y, 58);

  Game.PlayerPos = {1, 1};
  Game.GlobePos = {5, 5};
  Redset() = Greenset() = Blueset() = 0;
  Game.Inventory = {"Jet Pack"};
  Game.Score = 77;
  Game.FrameCount = 500;
  Cell(0) = "changed";
  LoadGame("");
  EXPECT_EQ(Game.PlayerPos.X, 48);
  EXPECT_EQ(Game.PlayerPos.Y, 58);
  EXPECT_EQ(Game.GlobePos.X, 3);
  EXPECT_EQ(Game.GlobePos.Y, 2);
  EXPECT_EQ(Redset(), 10);
  EXPECT_EQ(Greenset(), -20);
  EXPECT_EQ(Blueset(), 30);
  EXPECT_EQ(Game.Inventory, std::vector<std::string>{"Jet Pack"}) << "items, score, time stay";
  EXPECT_EQ(Game.Score, 77);
  EXPECT_EQ(Game.FrameCount, 500);
  EXPECT_EQ(Cell(0), "changed");
}

}  // namespace

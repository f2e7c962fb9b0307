/*
 * Tests saving the game to text files and loading it back: the exact line layout, round trips,
 * clamping, refusal of bad files, the file-less save for an empty name, and that an interrupted
 * save leaves the old or the new file whole. The fixture sets three saved cells on two maps and
 * known values in Game; Take captures everything a save holds and Scramble overwrites it, so a
 * load can be compared with what was saved. The surviving tests fork children that save and are
 * killed at steps reported through SetSaveWriteObserver, at random moments, or made to fail by a
 * file size limit.
 */
#include "game/core/saved_game.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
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
    // The folder is named by process id only, so any copy a former test left is removed before
    // use; SetDataDir sends saves there.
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
    // The byte is built apart because in "\x927" the 7 would be read as part of the hex escape;
    // the cell holds a byte above 127 followed by a 7.
    Cell(2) = std::string("\x92", 1) + "7";
    Game.Inventory = {"Shock Wave", "Bomb"};
    Game.FrameCount = 4321;
    Game.Score = 250;
    Game.PlayerPos = {48, 58};
    Game.GlobePos = {3, 2};
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns a reference into Game.MapCells, indexed by map, row and column, so assigning to it
  // changes that map cell.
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

  // Everything SaveGame writes to a file, compared member by member by the defaulted equality.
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
  // Sets every saved value to something different, so a load that misses any of them shows in the
  // comparison.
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

// Three cell texts, each inventory item, FrameCount and Score padded to seven digits, then player
// X and Y and globe X and Y padded to two, every line ended by CR LF.
TEST_F(SavedGameTest, FileHoldsCellsItemsAndPaddedNumbersEachEndedByCrLf) {
  SaveGame("slot");
  EXPECT_EQ(Read("slot"),
            "!0Raft\r\no\r\n\x92"
            "7\r\nShock Wave\r\nBomb\r\n0004321\r\n0000250\r\n48\r\n58\r\n03\r\n02\r\n");
  std::vector<std::string> left;
  // Only the save itself may remain in the folder after saving.
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"slot.vsg"}) << "no temporary file stays behind";
}

// No count line separates items from numbers, so the cases include an empty inventory, a
// duplicate, an item named "12", a time longer than the seven-digit padding and a negative score.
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

// The second save, with no items and score 9, must replace the first entirely.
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
    // Nine lines: cells a, b and c, no items, time 10, the score under test, player 05 06 and
    // globe 01 02; "0099999" must clamp to 32767 and "-99999" to -32768.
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
    // Removing first keeps a file from the case before, so the null case really has no file.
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

// An empty name writes no file and keeps only the rounded place and the three levels in
// Game.MemorySave; loading with an empty name restores those and leaves items, score, time and
// cells alone.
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

// --- Saves that survive -------------------------------------------------------------------------

// Runs `child` in a forked process and returns its wait status.
template <typename Child>
int InChild(Child child) {
  // The child leaves by _exit, so it never returns into the test runner or runs exit handlers and
  // destructors of the copied process.
  const pid_t pid = fork();
  if (pid == 0) {
    child();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Counted down at each observed step; the step that brings it to zero dies by SIGKILL with no
// chance to clean up.
int stepsBeforeKill = 0;
void KillAtStep(SaveStep) {
  if (--stepsBeforeKill == 0) raise(SIGKILL);
}
int stepsSeen = 0;
// Counts the steps one full save reports.
void CountStep(SaveStep) { ++stepsSeen; }

class SurvivingSaveTest : public SavedGameTest {
 protected:
  void SetUp() override {
    SavedGameTest::SetUp();
    // The fixture game becomes the old save; Game is then changed to a long inventory and score
    // 999, saved under "probe" only to learn its bytes, so a later SaveGame("slot") writes exactly
    // the new save.
    SaveGame("slot");
    oldSave = Read("slot");
    // A new save of many pieces: a long inventory.
    for (int i = 0; i < 4000; ++i) Game.Inventory.push_back("Item " + std::to_string(i));
    Game.Score = 999;
    SaveGame("probe");
    newSave = Read("probe");
    fs::remove(File("probe"));
    // More than eight 4096-byte blocks, so the save should be written in many pieces.
    ASSERT_GT(newSave.size(), 8 * 4096u);
  }
  void TearDown() override {
    // The observer is cleared first so no later test saves through it.
    SetSaveWriteObserver(nullptr);
    SavedGameTest::TearDown();
  }
  // What lies on the disk must be one of the two saves, whole.
  void ExpectOldOrNew(const std::string& when) {
    const std::string now = Read("slot");
    EXPECT_TRUE(now == oldSave || now == newSave)
        << when << ": the save on the disk is " << now.size() << " bytes, neither the old ("
        << oldSave.size() << ") nor the new (" << newSave.size() << ")";
  }
  std::string oldSave, newSave;
};

TEST_F(SurvivingSaveTest, KilledAtEveryStepOfSavingLeavesTheOldOrTheNewSave) {
  SetSaveWriteObserver(CountStep);
  stepsSeen = 0;
  SaveGame("probe");
  fs::remove(File("probe"));
  // The number of steps one save reports bounds the kill points tried below.
  const int steps = stepsSeen;
  ASSERT_GT(steps, 10) << "created, each piece written, flushed, renamed";
  SetSaveWriteObserver(KillAtStep);
  bool sawOld = false, sawNew = false;
  for (int k = 1; k <= steps; ++k) {
    // Each round starts from the old save on the disk, so a kill before the new file takes its
    // place must leave it untouched.
    Write("slot", oldSave);
    stepsBeforeKill = k;
    const int status = InChild([] { SaveGame("slot"); });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << k;
    ExpectOldOrNew("killed at step " + std::to_string(k));
    sawOld |= Read("slot") == oldSave;
    sawNew |= Read("slot") == newSave;
  }
  EXPECT_TRUE(sawOld && sawNew) << "kills fell before and after the rename";
}

TEST_F(SurvivingSaveTest, KilledAtAnyMomentWhileSavingOverAndOverLeavesAWholeSave) {
  Write("slot", oldSave);
  for (int round = 0; round < 60; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      // Saves the new and the old game by turns, telling the parent after each save.
      close(ready[0]);
      // Index 0 copies the long new inventory from SetUp and index 1 the fixture's; with scores
      // 999 and 250 the child writes the new and the old save by turns.
      const std::vector<std::string> both[2] = {Game.Inventory, {"Shock Wave", "Bomb"}};
      for (int i = 0;; ++i) {
        Game.Inventory = both[i % 2];
        Game.Score = i % 2 == 0 ? 999 : 250;
        SaveGame("slot");
        // A failed write, once the parent has closed its end, ends the child.
        if (write(ready[1], "s", 1) != 1) _exit(1);
      }
    }
    close(ready[1]);
    // Waits for a few saves to finish, then kills the child wherever it is in the next.
    char c = 0;
    // 1 + round % 4 waits for 1 to 4 finished saves, so kills land in saves of both kinds.
    for (int n = 0; n < 1 + round % 4; ++n) ASSERT_EQ(read(ready[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(ready[0]);
    ExpectOldOrNew("round " + std::to_string(round));
  }
}

TEST_F(SurvivingSaveTest, AFailedWriteKeepsTheOldSaveAndSaysTheGameWasNotSaved) {
  Write("slot", oldSave);
  // The process may not write files beyond a few kilobytes: the new save cannot be written.
  const int status = InChild([] {
    // With SIGXFSZ ignored, passing the size limit makes the write fail with an error instead of
    // ending the process; 4096 bytes are far below the new save.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      SaveGame("slot");
      _exit(10);  // saved in spite of the limit
    } catch (const SaveGameError& e) {
      if (std::string(e.what()).find("slot.vsg.tmp") == std::string::npos) _exit(11);
    }
    // After the refusal SaveAtContinuePoint must report false as well; exit code 0 means every
    // expectation held.
    _exit(SaveAtContinuePoint("slot") ? 12 : 0);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: saved, 11: the message does not name the file, "
                                       "12: reported as saved";
  // The parent checks that the old save is untouched and the temporary file is gone.
  EXPECT_EQ(Read("slot"), oldSave);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"slot.vsg"}) << "the temporary file is removed";
}

}  // namespace

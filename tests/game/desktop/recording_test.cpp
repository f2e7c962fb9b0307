// The recorder and the player of recorded games, as a window sees them: what the recorder notes
// of the keys, events, pads, dialogs and the closing window comes back from the player at the same
// steps, whatever the player's own window does meanwhile.
#include "game/core/recording.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/core/data_dir.h"
#include "game/core/game_state.h"
#include "game/presentation/platform/headless/headless_backend.h"

namespace fs = std::filesystem;
using platform::HeadlessBackend;
using platform::PadButton;

namespace {

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    dir_ = fs::temp_directory_path() / ("velmora_recording_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "maps");
    SetMapsDir(dir_ / "maps");  // an empty maps folder: the fingerprint is that of no maps
  }
  void TearDown() override {
    SetMapsDir({});
    fs::remove_all(dir_);
  }

  fs::path dir_;
};

// What reaches the game through a window's handlers, with the step it arrived at.
void Listen(platform::Backend& window, std::string& log, const int& step) {
  window.handlers.keyDown = [&](int k) {
    log += std::to_string(step) + "d" + std::to_string(k) + " ";
  };
  window.handlers.keyPress = [&](int c) { log += std::to_string(step) + "c" + char(c) + " "; };
  window.handlers.paint = [&] { log += std::to_string(step) + "w "; };
  window.handlers.padButton = [&](PadButton b) {
    log += std::to_string(step) + "p" + std::to_string(int(b)) + " ";
  };
}

// The same game, as its calls to the window: `inner` is the window under the wrapper, used by the
// recording run to produce input; the replay run gets an idle window instead.
std::string PlayGame(platform::Backend& window, HeadlessBackend* inner) {
  std::string seen;
  int step = 0;
  auto ask = [&](int key) { seen += window.KeyHeld(key) ? "1" : "0"; };
  auto pump = [&] {
    ++step;
    window.PumpEvents();
  };
  Listen(window, seen, step);
  platform::Surface frame(platform::kScreenWidth, platform::kScreenHeight);

  seen +=
      window.MessageBox("first", "t", platform::MessageButtons::YesNo, platform::MessageIcon::None)
          ? "Y"
          : "N";
  if (inner) inner->SetKeyHeld(platform::kKeyLeft, true);
  ask(platform::kKeyLeft);
  // Let go within the step: the game still reads it held until the next step.
  if (inner) inner->SetKeyHeld(platform::kKeyLeft, false);
  ask(platform::kKeyLeft);
  window.Present(frame, platform::IdentityRamp());
  ++step;
  ask(platform::kKeyLeft);
  if (inner) {
    inner->QueueKeyDown(platform::kKeyUp);
    inner->QueueChar('e');
  }
  pump();
  if (inner) inner->handlers.padButton(PadButton::kShoulder);  // as the SDL window delivers it
  if (inner) inner->handlers.paint();
  window.Sleep(5);
  ++step;
  pump();
  auto typed = window.InputBox("name?", "t", "");
  seen += typed ? "[" + *typed + "]" : "[cancel]";
  if (inner) inner->SetOwnsDisplay(false);
  seen += window.OwnsDisplay() ? "O" : "o";
  pump();
  seen += window.QuitRequested() ? "Q" : "q";
  if (inner) inner->RequestQuit();
  pump();
  seen += window.QuitRequested() ? "Q" : "q";
  return seen;
}

TEST_F(RecordingTest, ThePlayerGivesBackWhatTheRecorderSaw) {
  Game.PlayerPos = {12, 34};
  Game.Inventory = {"Shock Wave", "Fish Suit"};
  const fs::path file = dir_ / "game.vrec";
  RecordedStart start;
  std::string error;
  ASSERT_TRUE(DescribeStart(99, "*hero", true, 40, std::array<int, 3>{3, 4, 5}, start, error))
      << error;

  auto inner = std::make_unique<HeadlessBackend>();
  HeadlessBackend* live = inner.get();
  live->messageAnswers = {false};
  live->inputAnswers = {std::string("Ada Lovelace")};
  std::string recorded;
  {
    InputRecorder recorder(std::move(inner), file, start);
    ASSERT_TRUE(recorder.Ok());
    recorded = PlayGame(recorder, live);
  }  // the window closed: the end was noted then
  EXPECT_EQ(recorded,
            "N110"
            "2d38 2ce 2p10 2w "
            "[Ada Lovelace]"
            "o"
            "q"
            "Q");

  Recording rec;
  ASSERT_TRUE(ReadRecording(file, rec, error)) << error;
  EXPECT_EQ(rec.start.seed, 99u);
  EXPECT_EQ(rec.start.saveFileName, "*hero");
  EXPECT_TRUE(rec.start.musicOff);
  EXPECT_EQ(rec.start.musicVolume, 40);
  ASSERT_TRUE(rec.start.startAt);
  EXPECT_EQ(*rec.start.startAt, (std::array<int, 3>{3, 4, 5}));
  ASSERT_TRUE(rec.end);
  EXPECT_EQ(rec.end->x, 12);
  EXPECT_EQ(rec.end->y, 34);
  EXPECT_EQ(rec.end->items, (std::vector<std::string>{"Shock Wave", "Fish Suit"}));

  // The replay's own window holds a key and asks to close: neither reaches the game.
  auto idle = std::make_unique<HeadlessBackend>();
  idle->SetKeyHeld(platform::kKeyDown, true);
  InputPlayer player(std::move(idle), rec);
  EXPECT_EQ(PlayGame(player, nullptr), recorded);
  EXPECT_TRUE(CompareEnds(*rec.end, player.End()).empty());
}

TEST_F(RecordingTest, EndsThatDifferAreNamed) {
  EndState a;
  a.map = 3;
  a.x = 10;
  a.items = {"Napalm"};
  EndState b = a;
  EXPECT_TRUE(CompareEnds(a, b).empty());
  b.x = 11;
  b.items.clear();
  b.time = 7;
  const auto d = CompareEnds(a, b);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0], "position: recorded 10 0, replayed 11 0");
  EXPECT_EQ(d[1], "time: recorded 0, replayed 7");
  EXPECT_EQ(d[2], "items: recorded Napalm, replayed none");
}

}  // namespace

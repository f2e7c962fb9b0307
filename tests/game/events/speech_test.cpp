/*
 * Tests the speech box and the menus, driven through ShowSpeech and DoAMenu on the headless
 * backend. A text in Game.PendingMessage is split at '|' into lines; each ShowSpeech call is one
 * tick that shows two lines, moves on every 250 ticks or on Enter with a 25-tick guard, and hands
 * Menu and Event lines to the current map's reaction, whose reply becomes the next text. Timeline
 * runs these ticks and reduces them to the changes in what Shown reads from Frame.UiState, while
 * the pixel checks sort drawn colours with TintOf. Menus block inside DoAMenu, so KeyScript feeds
 * keys through the backend's pump and present hooks.
 */
#include "game/events/speech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/events/map_reactions.h"
#include "game/events/person_at.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/platform/headless/headless_backend.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/surfaces.h"

namespace {

// Exposes the headless backend's test hooks; the cast relies on the installed backend being a
// HeadlessBackend.
platform::HeadlessBackend& Screen() {
  return static_cast<platform::HeadlessBackend&>(platform::Get());
}

// What the box shows: its two lines joined by "/", or "" while it is closed.
std::string Shown() {
  const auto& ui = Frame.UiState;
  // SpeechState -1 is read as the box being open; any other value counts as closed.
  if (ui.SpeechState != -1) return "";
  std::string s = ui.SpeechLines.empty() ? "" : ui.SpeechLines[0];
  if (ui.SpeechLines.size() > 1) {
    const std::string& second = ui.SpeechLines[1];
    // Menu and Event are control lines, not text shown as a second line.
    if (!second.empty() && second != "Menu" && second != "Event") s += "/" + second;
  }
  return s;
}

// Text is drawn with soft edges, so white text gives greys and green text darker greens.
enum class Tint { Black, Grey, Green, Other };
Tint TintOf(uint16_t pixel) {
  uint8_t r, g, b;
  // Expands the 16-bit 565 pixel to 8-bit channels.
  platform::Expand565(pixel, r, g, b);
  const int lo = std::min({r, g, b}), hi = std::max({r, g, b});
  if (hi < 64) return Tint::Black;  // faint edges are too dark to tell apart
  // Near-equal channels are grey, which is what soft-edged white text gives.
  if (hi - lo <= 16) return Tint::Grey;
  // Red and blue both low, with green at 64 or more, count as green.
  if (r <= 16 && b <= 16) return Tint::Green;
  return Tint::Other;
}

class SpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessGame();
    Mainsurf = platform::Surface(kMainsurfWidth, kMainsurfHeight);
    Game.FrameCount = 1000;
    Game.CurrentMap = 7;
  }
  void TearDown() override { SetMapReaction(7, nullptr); }

  struct Step {
    int tick;         // ticks after the first text arrived
    std::string say;  // a new PendingMessage, or "" for none
    bool enter;       // Enter is pressed before this tick
  };
  // Runs play ticks (the box, then the frame counter) and records each change of what the box
  // shows, as (tick, text).
  std::vector<std::pair<int, std::string>> Timeline(const std::string& text,
                                                    const std::vector<Step>& steps, int ticks) {
    std::vector<std::pair<int, std::string>> changes;
    // last starts unlike any text these tests show, so tick 0 records the box's first state.
    std::string last = "\x01";
    Game.PendingMessage = text;
    // Ticks are reported relative to start, so the cases don't depend on FrameCount being 1000.
    const int start = Game.FrameCount;
    for (int t = 0; t < ticks; ++t) {
      for (const Step& s : steps) {
        if (s.tick != t) continue;
        if (!s.say.empty()) Game.PendingMessage = s.say;
        // Steps act before the ShowSpeech of the same tick, so Enter at tick 40 shows its effect
        // at 40.
        if (s.enter) Frame.AdvanceRequested = kTrue;
      }
      ShowSpeech();
      if (Shown() != last) changes.emplace_back(Game.FrameCount - start, last = Shown());
      // The box is ticked before the frame counter advances, as in a play tick.
      Game.FrameCount += 1;
    }
    return changes;
  }
};

using Changes = std::vector<std::pair<int, std::string>>;

TEST_F(SpeechTest, LinesAdvanceEvery250TicksOrOnEnterAtMostOncePer25) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Step> steps;
    Changes expected;
  } cases[] = {
      {"three lines: 1-2, 2-3, 3 alone, closed",
       "A|B|C",
       {},
       {{0, "A/B"}, {250, "B/C"}, {500, "C"}, {750, ""}}},
      {"one line for 250 ticks", "A", {}, {{0, "A"}, {250, ""}}},
      {"one line closed by Enter", "A", {{40, "", true}}, {{0, "A"}, {40, ""}}},
      {"Enter restarts the 250 ticks",
       "A|B|C",
       {{40, "", true}},
       {{0, "A/B"}, {40, "B/C"}, {290, "C"}, {540, ""}}},
      // The second press is held until the guard has passed, then acts once.
      {"Enter twice within 25 ticks",
       "A|B|C|D",
       {{40, "", true}, {50, "", true}},
       {{0, "A/B"}, {40, "B/C"}, {66, "C/D"}, {316, "D"}, {566, ""}}},
      {"a new text replaces the old one mid-way",
       "A|B|C",
       {{100, "X|Y", false}},
       {{0, "A/B"}, {100, "X/Y"}, {350, "Y"}, {600, ""}}},
      {"a new text drops a pending Enter",
       "A|B|C",
       {{40, "X|Y", true}},
       {{0, "A/B"}, {40, "X/Y"}, {290, "Y"}, {540, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs again so each case starts at FrameCount 1000 on map 7; LastAdvance 0 leaves the
    // Enter guard open from the start.
    SetUp();
    Frame.UiState.LastAdvance = 0;
    // Example, Enter twice: the press at 40 advances at once; the press at 50 stays pending until
    // tick 66, the first tick with 40 + 25 before it, and the 250 ticks then restart from 66,
    // giving 316 and 566. A new text given together with Enter drops that Enter, so X/Y stays its
    // full 250 ticks.
    EXPECT_EQ(Timeline(c.text, c.steps, 800), c.expected);
  }
}

TEST_F(SpeechTest, EnterRightAfterAnAdvanceWaitsForTheGuard) {
  Game.PendingMessage = "A|B|C";
  ShowSpeech();
  Frame.UiState.LastAdvance = Game.FrameCount;
  Game.FrameCount += 25;
  Frame.AdvanceRequested = kTrue;
  ShowSpeech();
  EXPECT_EQ(Shown(), "A/B") << "LastAdvance + 25 is not yet before FrameCount";
  Game.FrameCount += 1;
  ShowSpeech();
  EXPECT_EQ(Shown(), "B/C");
  // Acting on Enter also clears the request.
  EXPECT_EQ(Frame.AdvanceRequested, kFalse);
}

TEST_F(SpeechTest, BoxIsDrawnOnMainsurfWithItsShift) {
  struct Case {
    const char* what;
    std::string text;
    int facing, stepOffset;
    bool stepping;
    int shiftX, shiftY;
    bool secondLine;
  } cases[] = {
      {"one line, no shift", "Hello", 0, 0, false, 0, 0, false},
      {"two lines", "Hello|World", 0, 0, false, 0, 0, true},
      {"a Menu line is not drawn as the second line", "Hello|Menu|Q|A~B", 0, 0, false, 0, 0, false},
      {"stepping left shifts right", "Hello", 0, 4, true, 12, 0, false},
      {"stepping up shifts down", "Hello", 1, 8, true, 0, 8, false},
      {"stepping right shifts left", "Hello", 2, 4, true, -12, 0, false},
      {"stepping down shifts up", "Hello", 3, 12, true, 0, -4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Mainsurf.Fill(0x1234);
    Game.Facing = c.facing;
    Frame.StepOffset = int16_t(c.stepOffset);
    Frame.Stepping = Flag(c.stepping);
    // ViewMoved and Stepping are set together; the cases with neither set give no shift.
    Game.ViewMoved = Flag(c.stepping);
    Game.ViewX = Currency(20);
    Game.ViewY = Currency(20);
    Game.PendingMessage = c.text;
    ShowSpeech();
    // The shift is 16 minus StepOffset, signed against the facing: facing 0 with offset 4 gives
    // +12 in x, and facing 3 with offset 12 gives -4 in y.
    EXPECT_EQ(Frame.UiState.SpeechShiftX, c.shiftX);
    EXPECT_EQ(Frame.UiState.SpeechShiftY, c.shiftY);
    // The box sits at (16, 464) plus the shift and is 640 by 32, one 16-pixel row per line.
    const int left = c.shiftX + 16, top = c.shiftY + 464;
    int litFirst = 0, litSecond = 0, other = 0;
    for (int y = top; y < top + 32; ++y)
      for (int x = left; x < left + 640; ++x) {
        const Tint t = TintOf(Mainsurf.At(x, y));
        // Grey in the top 16 rows belongs to the first line, grey below them to the second.
        if (t == Tint::Grey)
          (y < top + 16 ? litFirst : litSecond) += 1;
        else if (t != Tint::Black)
          other += 1;
      }
    EXPECT_EQ(other, 0) << "the box is cleared to black and written in white";
    EXPECT_GT(litFirst, 0);
    EXPECT_EQ(litSecond > 0, c.secondLine);
    EXPECT_EQ(Mainsurf.At(left - 1, top), 0x1234) << "nothing outside the box changes";
    EXPECT_EQ(Mainsurf.At(left, top - 1), 0x1234);
  }
}

TEST_F(SpeechTest, ClosedBoxDrawsNothing) {
  Mainsurf.Fill(0x1234);
  ShowSpeech();
  // With no pending text the box stays closed and leaves the fill untouched.
  EXPECT_EQ(Mainsurf.At(100, 470), 0x1234);
}

// An "Event" line hands over to the map's event step when the box reaches it; the reply is the
// next text.
std::vector<int32_t> eventsSeen;
std::string ReplyToStep(int32_t rv) {
  eventsSeen.push_back(rv);
  // Only event -1, from the Event line, gets a reply; the two-line reply then opens the box again.
  return rv == -1 ? "Reply one|Reply two" : "";
}

TEST_F(SpeechTest, EventLineRunsTheEventStepWhenReached) {
  eventsSeen.clear();
  SetMapReaction(7, ReplyToStep);
  const Changes got = Timeline("Hi there.|Event|never shown", {}, 300);
  EXPECT_EQ(eventsSeen, std::vector<int32_t>{-1});
  EXPECT_EQ(got, (Changes{{0, "Hi there."}, {250, "Reply one/Reply two"}}))
      << "the line after Event is never shown; the reply follows in the same tick";
}

TEST_F(SpeechTest, EventAsFirstLineRunsAtOnce) {
  eventsSeen.clear();
  SetMapReaction(7, ReplyToStep);
  Game.PendingMessage = "Event";
  ShowSpeech();
  EXPECT_EQ(eventsSeen, std::vector<int32_t>{-1});
  // The box is not opened in this call; the reply is left as the next pending text.
  EXPECT_EQ(Frame.UiState.SpeechState, -2);
  EXPECT_EQ(Game.PendingMessage, "Reply one|Reply two");
}

TEST_F(SpeechTest, PersonTextEndingInEventRunsTheStepOfTheCurrentMap) {
  eventsSeen.clear();
  SetMapReaction(7, ReplyToStep);
  Game.PlayerPos = {30, 40};
  Game.People[4] = Person{{30, 40, 7}, 0, 0, kTrue, 0, "Follow me.|Event"};
  Game.People[9] = Person{{30, 40, 8}, 0, 0, kTrue, 0, "other map"};
  const int16_t who = PersonAt();
  // PersonAt is 1-based: slot 4 gives 5, and slot 9 is on map 8, so it is skipped.
  ASSERT_EQ(who, 5);
  // who - 1 turns the 1-based answer back into an index.
  Game.PendingMessage = Game.People[size_t(who - 1)].Speech;
  Timeline(Game.PendingMessage, {}, 260);
  EXPECT_EQ(eventsSeen, std::vector<int32_t>{-1});
}

TEST_F(SpeechTest, PersonAtTakesTheLastPresentPersonOnTheCell) {
  Game.PlayerPos = {30, 40};
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, Person>> people;
    int16_t expected;
  } cases[] = {
      {"nobody", {}, 0},
      {"one person", {{3, Person{{30, 40, 7}, 0, 0, kTrue, 0, ""}}}, 4},
      {"two on the cell: the last counts",
       {{3, Person{{30, 40, 7}, 0, 0, kTrue, 0, ""}},
        {12, Person{{30, 40, 7}, 0, 0, kTrue, 0, ""}}},
       13},
      {"absent", {{3, Person{{30, 40, 7}, 0, 0, kFalse, 0, ""}}}, 0},
      {"another map", {{3, Person{{30, 40, 6}, 0, 0, kTrue, 0, ""}}}, 0},
      {"off by a fraction", {{3, Person{{30.5f, 40, 7}, 0, 0, kTrue, 0, ""}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game.People = {};
    for (const auto& [i, p] : c.people) Game.People[i] = p;
    // A person counts only when present, on the current map and at exactly the player's cell; with
    // several, the highest index wins, returned plus one, and 0 means nobody.
    EXPECT_EQ(PersonAt(), c.expected);
  }
}

// --- Menus ---------------------------------------------------------------------------------------

// Presses one key per poll of the menu: held at a pump, let go when the menu redraws (the key
// acted) or at the next pump (it could not). Records the selection after every key.
class KeyScript {
 public:
  // Hooks the backend: each pump of the menu's wait loop presses or lets go of a key, and each
  // present lets go, so one key acts at most once.
  explicit KeyScript(std::vector<int> keys) : keys_(std::move(keys)) {
    Screen().onPump = [this] { Pump(); };
    Screen().onPresent = [this](const platform::HeadlessBackend&) { Release(); };
  }
  // Clears the hooks, whose lambdas capture this, so none runs after the script is gone.
  ~KeyScript() {
    Screen().onPump = nullptr;
    Screen().onPresent = nullptr;
  }
  std::vector<int> selections;

 private:
  void Release() {
    if (held_ == 0) return;
    Screen().SetKeyHeld(held_, false);
    held_ = 0;
    // Records the selection as it is after the key, whether the key moved it or was let go unused
    // at the next pump.
    if (const OpenMenuView* m = OpenMenu()) selections.push_back(m->selected);
  }
  void Pump() {
    if (held_ != 0) {
      Release();
      return;
    }
    // Running out of keys while the menu still polls fails the test and requests a quit rather
    // than leaving the loop waiting.
    if (next_ >= keys_.size()) {
      ADD_FAILURE() << "the menu still waits after the script";
      Screen().RequestQuit();
      return;
    }
    held_ = keys_[next_++];
    Screen().SetKeyHeld(held_, true);
  }
  std::vector<int> keys_;
  size_t next_ = 0;
  int held_ = 0;
};

// One-letter names keep the key lists in the cases short.
constexpr int L = platform::kKeyLeft, R = platform::kKeyRight, U = platform::kKeyUp,
              D = platform::kKeyDown, E = platform::kKeyEnter;

// Choices run left to right in two columns, index 2*row+col: Down adds 2, Up subtracts 2, and
// Right and Left move within the row; any move that would leave the grid or pass the last choice
// keeps the selection, for example Down from 3 would be 5.
TEST_F(SpeechTest, MenuNavigatesTwoColumnsWithTheArrowKeys) {
  const std::vector<std::string> five = {"a", "b", "c", "d", "e"};
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::vector<int> selections;  // after each arrow
    int16_t answer;
  } cases[] = {
      {"Enter at once takes the first", {E}, {}, 0},
      {"Down from 2 goes to 4, Right from 4 does nothing", {D, D, R, E}, {2, 4, 4}, 4},
      {"Down from 3 does nothing", {R, D, D, E}, {1, 3, 3}, 3},
      {"Left at 0 and Up at 1 do nothing", {L, R, U, E}, {0, 1, 1}, 1},
      {"Up from 4 goes to 2, Left to 1", {D, D, U, L, E}, {2, 4, 2, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    KeyScript script(c.keys);
    EXPECT_EQ(DoAMenu("Pick", five, false), c.answer);
    EXPECT_EQ(script.selections, c.selections);
    // The open menu view is gone once DoAMenu returns.
    EXPECT_EQ(OpenMenu(), nullptr);
  }
}

TEST_F(SpeechTest, MenuPausesAfterEachChangeOnTheVirtualClock) {
  KeyScript script({R, R, E});
  // NowMs reads the backend's virtual clock, so the menu's pauses take no real time.
  const uint64_t before = Screen().NowMs();
  const int presents = Screen().PresentCount();
  DoAMenu("Pick", {"a", "b", "c"}, false);
  EXPECT_EQ(Screen().PresentCount() - presents, 3) << "drawn once, then after each change";
  // Three 200 ms pauses and a 1 ms pause between polls (one before each key).
  EXPECT_EQ(Screen().NowMs() - before, 3 * 200 + 3 * 1u);
}

// Counts lit pixels of a presented frame region as pure green (selected) or grey/white.
struct Lit {
  int green = 0, white = 0, other = 0;
};
// Reads the last presented surface rather than Mainsurf, since the menu is drawn over the frame
// that was shown.
Lit LitIn(int left, int top, int right, int bottom) {
  Lit lit;
  const platform::Surface& s = Screen().LastSource();
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      switch (TintOf(s.At(x, y))) {
        case Tint::Black:
          break;
        case Tint::Grey:
          ++lit.white;
          break;
        case Tint::Green:
          ++lit.green;
          break;
        case Tint::Other:
          ++lit.other;
          break;
      }
    }
  return lit;
}

TEST_F(SpeechTest, MenuPromptSplitsAtTheGraveAccentAndChoicesFollowInTwoColumns) {
  Lit rows[5][2];
  KeyScript script({E});
  // Replaces KeyScript's present hook, so keys are let go only at the next pump; the picture is
  // captured at each present, and the last capture is the one checked.
  Screen().onPresent = [&rows](const platform::HeadlessBackend&) {
    for (int r = 0; r < 5; ++r)
      for (int col = 0; col < 2; ++col)
        rows[r][col] = LitIn(col * 320, r * 16, col * 320 + 320, r * 16 + 16);
  };
  // The character between the two halves marks where the prompt is split into its two rows.
  DoAMenu(std::string("First row") + char(96) + "Second row", {"yes", "no", "maybe"}, false);
  EXPECT_GT(rows[0][0].white, 0);
  EXPECT_GT(rows[1][0].white, 0) << "the prompt's second row";
  EXPECT_GT(rows[2][0].green, 0) << "choice 0, selected, on the third row";
  EXPECT_EQ(rows[2][0].white + rows[2][0].other, 0);
  EXPECT_GT(rows[2][1].white, 0) << "choice 1 beside it";
  EXPECT_EQ(rows[2][1].green, 0);
  EXPECT_GT(rows[3][0].white, 0) << "choice 2 on the next row";
  // Three choices fill one and a half rows, so row 3's right half and row 4 stay dark.
  EXPECT_EQ(rows[3][1].white + rows[3][1].green + rows[4][0].white, 0);
}

TEST_F(SpeechTest, MenuIsDrawnOverTheLastFrameClearingHalfTheScreenOrAllOfIt) {
  const uint16_t red = platform::BgrTo565(0x0000FF);
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full screen" : "top half");
    // Show a red frame first: the menu is composed over the frame last shown.
    Frame.LoopStarted = kTrue;
    Mainsurf.Fill(red);
    blt();
    KeyScript script({E});
    DoAMenu("Q", {"a"}, full);
    const platform::Surface& shown = Screen().LastSource();
    EXPECT_EQ(shown.At(600, 100), 0) << "the menu's part is cleared";
    EXPECT_EQ(shown.At(600, 239), 0);
    // Without full, only rows 0 to 239 are cleared; from row 240 down the red stays.
    EXPECT_EQ(shown.At(600, 240), full ? 0 : red);
    EXPECT_EQ(shown.At(10, 470), full ? 0 : red);
  }
}

// A menu in a text: its choices and answer are kept, and the map's reply becomes the next text.
std::string ReplyToAnswer(int32_t rv) {
  eventsSeen.push_back(rv);
  // Answers are zero or more, so only a menu answer gets a reply.
  return rv >= 0 ? "You took " + std::to_string(rv) : "";
}

TEST_F(SpeechTest, MenuLineHandsTheAnswerToTheMapAndClosesTheBox) {
  eventsSeen.clear();
  SetMapReaction(7, ReplyToAnswer);
  // Down then Right from 0 gives 2 and then 3, West, which Enter takes.
  KeyScript script({D, R, E});
  const Changes got = Timeline("Ready?|Menu|Go where?|North~South~East~West|dropped", {}, 260);
  EXPECT_EQ(Frame.UiState.MenuChoices,
            (std::vector<std::string>{"North", "South", "East", "West"}));
  EXPECT_EQ(Frame.UiState.MenuAnswer, 3);
  EXPECT_EQ(eventsSeen, std::vector<int32_t>{3});
  // The line after the choices is dropped, and the reply is shown from tick 250, when the Menu
  // line is reached.
  EXPECT_EQ(got, (Changes{{0, "Ready?"}, {250, "You took 3"}}));
}

}  // namespace

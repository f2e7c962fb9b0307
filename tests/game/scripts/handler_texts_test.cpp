/*
 * Checks the table that AllHandlerTexts returns and the FindMapReaction lookup. Each text's
 * '|'-separated line count must match its declared Lines, every name must be unique, and every
 * text's map must have a reaction. A few samples are pinned by their first line, last line and
 * count. A last test checks that the set of maps with a reaction matches a fixed list exactly.
 */
#include "game/events/handler_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/events/map_reactions.h"

namespace {

// Counts separators plus one, so "a|b|c" gives 3 and an empty text gives 1. A trailing '|' would
// count as an extra empty line, which the main test rules out separately.
int CountLines(std::string_view text) {
  int lines = 1;
  for (char c : text) lines += c == '|';
  return lines;
}

// With no '|' in the text, find returns npos and substr keeps the whole text, so a one-line text
// is its own first line.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('|')); }

TEST(HandlerTextsTest, EveryTextHasTheLineCountItsScriptExpects) {
  std::set<std::string_view> names;
  // Pins the table at 55 entries, so adding or removing a text means updating this count.
  ASSERT_EQ(AllHandlerTexts().size(), 55u);
  for (const HandlerText& t : AllHandlerTexts()) {
    SCOPED_TRACE(std::string(t.Name));
    EXPECT_EQ(CountLines(t.Text), t.Lines);
    EXPECT_GE(t.Lines, 3);
    // insert returns false in second for a name already present, which flags duplicates.
    EXPECT_TRUE(names.insert(t.Name).second);
    // Empty lines would close the speech box early.
    EXPECT_EQ(t.Text.find("||"), std::string_view::npos);
    EXPECT_NE(t.Text.back(), '|');
    // Every text belongs to a map that can say it.
    EXPECT_NE(FindMapReaction(t.Map), nullptr);
  }
}

TEST(HandlerTextsTest, SampleTextsBeginAndEndAsWritten) {
  const struct {
    std::string_view text, first, last;
    int lines;
  } samples[] = {
      {kMap2HeyHey, "Hey hey.", "Press E to equip an item, by the way.", 5},
      {kMap9Congratulations, "Hey, Congratulations!  You have got an SFlag!",
       "It's in the exact same spot where you first arrived at this region.", 4},
      {kMap96WatchOut, "Watch out for the flying jets.", "After you get it, go south.", 9},
      {kMap1PresidentOk, "OK.", "Event", 10},
      {kMap171ThisIsAnAutomated, "This is an automated Zephyl Aerospace response system.",
       "All hazard ramps are activated.", 4},
  };
  for (const auto& s : samples) {
    EXPECT_EQ(FirstLine(s.text), s.first);
    // With no '|' in the text, rfind gives npos and npos + 1 wraps to 0, so the whole text counts
    // as the last line.
    EXPECT_EQ(s.text.substr(s.text.rfind('|') + 1), s.last);
    EXPECT_EQ(CountLines(s.text), s.lines);
  }
}

TEST(MapReactionsTest, EveryScriptedMapAndOnlyThoseReact) {
  const std::set<int> scripted = {
      0,   1,   2,   3,   4,   5,   8,   9,   11,  12,  13,  14,  16,  17,  18,  19,  20,
      27,  28,  29,  30,  32,  34,  35,  36,  42,  46,  49,  51,  52,  53,  55,  57,  58,
      59,  60,  61,  63,  64,  65,  66,  72,  73,  74,  75,  76,  77,  79,  85,  86,  88,
      89,  90,  91,  92,  94,  96,  97,  98,  99,  100, 101, 102, 103, 104, 106, 107, 111,
      112, 116, 117, 128, 132, 139, 140, 141, 143, 146, 152, 153, 156, 159, 160, 161, 163,
      166, 170, 171, 172, 175, 176, 179, 182, 185, 186, 190, 191, 194};
  // Checks both directions for maps 0 to 194: a listed map must have a reaction and an unlisted
  // one must not.
  for (int map = 0; map < 195; ++map)
    EXPECT_EQ(FindMapReaction(map) != nullptr, scripted.count(map) == 1) << map;
  // 195 is one past the checked range, and the lookup must return null for it.
  EXPECT_EQ(FindMapReaction(195), nullptr);
}

}  // namespace

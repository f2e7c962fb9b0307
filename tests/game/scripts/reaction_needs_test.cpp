// What each reaction declares it needs agrees with what the reaction does: every declared step
// acts where its spot passes (and not when an item it names says otherwise), a "once" step acts
// once, every declared answer, camera side, Medusa Box and last-one event acts, and a camera on a
// side other than the declared ones does nothing. The world checks hold the maps to these
// declarations, so a declaration that drifts from its reaction would let a broken map pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../support/fixture_maps.h"
#include "game/core/game_state.h"
#include "game/events/event_runner.h"
#include "game/events/map_reactions.h"
#include "game/presentation/audio_log.h"
#include "world/tile_codes.h"

namespace {

constexpr int32_t kStep = -1;
constexpr int32_t kMedusa = -2;

// Everything a reaction may change, in one text.
class Snapshot {
 public:
  Snapshot(const ScriptedMap& s, const std::string& text) {
    std::ostringstream d;
    d << text << '\n';
    for (int m : MapsOf(s))
      for (int y = 0; y < kMapRows; ++y)
        for (int x = 0; x < kMapColumns; ++x) d << Game.MapCells(m, y, x) << '\x1f';
    d << '\n'
      << Frame.TimerTicks << ' ' << Frame.XCnt << ' ' << int(Frame.DXMode) << ' '
      << Game.PlayerPos.X << ',' << Game.PlayerPos.Y << ' ' << Game.CurrentMap << ' '
      << Game.GlobePos.X << ',' << Game.GlobePos.Y << ' ' << Game.EscapeMode << '\n';
    for (const Sentry& e : Game.Sentries)
      d << e.Active << e.Pos.X << e.Pos.Y << e.Pos.Map << e.Behaviour << ';';
    for (const Machine& e : Game.Machines) d << e.Active << e.HitPoints << ';';
    for (const Person& e : Game.People) d << e.Present << e.Pos.X << e.Pos.Y << e.Speech << ';';
    for (const WaveRecord& w : Game.Waves) d << w.Active << w.X << w.Y << w.Kind << ';';
    for (const AnimationSlot& a : Game.EffectsRow1) d << a.Frame << ';';
    for (const AnimationSlot& a : Game.Explosions) d << a.Frame << ';';
    for (const std::string& item : Game.Inventory) d << item << ';';
    const int m = s.Map;
    d << Game.RedGatesFlipped[size_t(m)] << Game.GreenGatesFlipped[size_t(m)]
      << Game.BlueGatesFlipped[size_t(m)] << ' ' << AudioCalls().size();
    text_ = d.str();
  }
  bool operator==(const Snapshot& other) const { return text_ == other.text_; }

  // The reaction's own map and every map its cell needs name.
  static std::vector<int> MapsOf(const ScriptedMap& s) {
    std::set<int> maps{s.Map};
    for (const CellNeed& c : s.Needs.Cells)
      if (c.Map >= 0) maps.insert(c.Map);
    return {maps.begin(), maps.end()};
  }

 private:
  std::string text_;
};

// A fresh game with the reaction's map laid out plainly: grass of one kind everywhere, other
// floor where the reaction copies floor from, conveyors where it turns them, the tiles it looks
// for. Only the maps the reaction works on are laid out again, which keeps the many runs quick.
void Prepare(const ScriptedMap& s, int x, int y, const std::vector<std::string_view>& items) {
  MapCellStore cells = std::move(Game.MapCells);
  Game = GameState{};
  Game.MapCells = std::move(cells);
  Frame = FrameState{};
  ClearAudioCalls();
  Game.MapReload.fill(kTrue);
  for (int m : Snapshot::MapsOf(s))
    for (int r = 0; r < kMapRows; ++r)
      for (int c = 0; c < kMapColumns; ++c) Game.MapCells(m, r, c) = "2";
  for (const CellNeed& c : s.Needs.Cells) {
    const int m = c.Map < 0 ? s.Map : c.Map;
    for (int r = c.Cells.Y0; r <= c.Cells.Y1; ++r)
      for (int col = c.Cells.X0; col <= c.Cells.X1; ++col) {
        if (c.Role == CellRole::FloorSource) Game.MapCells(m, r, col) = ".";
        if (c.Role == CellRole::Conveyors) Game.MapCells(m, r, col) = CodeText(kUConvey);
      }
  }
  for (size_t i = 0; i < s.Needs.Tiles.size(); ++i)
    Game.MapCells(s.Map, 10, int(20 + i)) = CodeText(s.Needs.Tiles[i].Top);
  Game.CurrentMap = s.Map;
  Game.PlayerPos = {float(x), float(y)};
  Game.SeenPos.fill(PositionPair{10, 10});
  Game.Facing = 0;
  Frame.TimerTicks = 123;
  for (std::string_view item : items) Game.Inventory.emplace_back(item);
}

// Runs event rv as set up by Prepare and tells whether anything changed.
bool Acts(const ScriptedMap& s, int32_t rv) {
  const Snapshot before(s, "");
  const std::string text = RunAnEvent(rv);
  return !(Snapshot(s, text) == before);
}

// A cell where step `i` is the first branch that passes.
bool SpotOf(const ReactionNeeds& needs, size_t i, int& x, int& y) {
  for (y = 0; y < kMapRows; ++y)
    for (x = 0; x < kMapColumns; ++x) {
      if (!needs.Steps[i].Where.Passes(x, y)) continue;
      bool earlier = false;
      for (size_t j = 0; j < i; ++j) earlier = earlier || needs.Steps[j].Where.Passes(x, y);
      if (!earlier) return true;
    }
  return false;
}

std::vector<std::string_view> Without(std::vector<std::string_view> items, std::string_view item) {
  items.erase(std::find(items.begin(), items.end(), item));
  return items;
}

std::vector<std::string_view> With(std::vector<std::string_view> items, std::string_view item) {
  items.push_back(item);
  return items;
}

TEST(ReactionNeedsTest, EveryDeclaredStepActsWhereItsSpotPassesAndAsItsItemsSay) {
  UseHeadlessGame();
  for (const ScriptedMap& s : ScriptedMaps()) {
    for (size_t i = 0; i < s.Needs.Steps.size(); ++i) {
      const StepNeed& step = s.Needs.Steps[i];
      const std::string what = "map " + std::to_string(s.Map) + " step " + step.Where.Describe();
      int x = 0, y = 0;
      ASSERT_TRUE(SpotOf(s.Needs, i, x, y)) << what << ": no cell reaches it";
      Prepare(s, x, y, step.Holding);
      EXPECT_TRUE(Acts(s, kStep)) << what;
      if (step.OnceHint >= 0) {
        EXPECT_FALSE(Acts(s, kStep)) << what << " acts twice";
      }
      for (std::string_view item : step.Holding) {
        Prepare(s, x, y, Without(step.Holding, item));
        EXPECT_FALSE(Acts(s, kStep)) << what << " acts without " << item;
      }
      for (std::string_view item : step.Lacking) {
        Prepare(s, x, y, With(step.Holding, item));
        EXPECT_FALSE(Acts(s, kStep)) << what << " acts holding " << item;
      }
    }
  }
}

TEST(ReactionNeedsTest, EveryDeclaredAnswerSightingAndLastOneActs) {
  UseHeadlessGame();
  for (const ScriptedMap& s : ScriptedMaps()) {
    const ReactionNeeds& n = s.Needs;
    const std::string map = "map " + std::to_string(s.Map);
    for (const AnswerNeed& a : n.Answers)
      for (int answer = a.First; answer <= a.Last; ++answer) {
        int x = 0, y = 0;
        while (!a.Where.Passes(x, y)) ++x;
        Prepare(s, x, y, {});
        EXPECT_TRUE(Acts(s, answer)) << map << " answer " << answer;
      }
    // The sides a camera is declared on act, the others do not.
    for (int d = 0; d < 4 && n.Camera != kNoCamera; ++d) {
      Prepare(s, 60, 45, {});
      EXPECT_EQ(Acts(s, d - 6), (n.Camera & (1 << d)) != 0) << map << " camera side " << d;
    }
    if (n.Medusa != MedusaNeed::None) {
      Prepare(s, 60, 45, {});
      EXPECT_TRUE(Acts(s, kMedusa)) << map << " Medusa";
    }
    const std::pair<bool, int32_t> lastOnes[] = {
        {n.FireOut, 51}, {n.Crumbled, 53}, {n.WallsBroken, 54}, {n.Stairs, 55}};
    for (const auto& [declared, rv] : lastOnes)
      if (declared) {
        Prepare(s, 60, 45, {});
        EXPECT_TRUE(Acts(s, rv)) << map << " event " << rv;
      }
  }
}

}  // namespace

#include "game/events/speech.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "game/core/game_state.h"
#include "game/events/event_runner.h"
#include "game/presentation/draw_frame.h"
#include "game/presentation/gamma.h"
#include "game/presentation/platform/platform.h"
#include "game/presentation/surfaces.h"

namespace {

constexpr int32_t kNever = INT32_MAX;
constexpr int32_t kAdvanceTicks = 250;
// Enter advances the box at most once in this many ticks.
constexpr int32_t kEnterGuardTicks = 25;
constexpr int kMenuPauseMs = 200;
constexpr char kPromptBreak = char(96);  // the grave accent splits a menu prompt into rows
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr int32_t kEventStep = -1;
constexpr int16_t kBoxShown = -1;
constexpr int16_t kClosedByMenuOrEvent = -2;

OpenMenuView* openMenu = nullptr;
// From the menu's first draw until the keys typed into it have been taken away, after it closed.
int menusTakingKeys = 0;
// What the open menu shows, for a window that must repaint it.
const platform::Surface* menuScreen = nullptr;

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Fills a rectangle (right and bottom exclusive, clipped) with pixel value 0.
void ClearRect(platform::Surface& s, int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, s.Width());
  bottom = std::min(bottom, s.Height());
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) s.At(x, y) = 0;
}

std::string& Line(size_t k) {
  auto& lines = Frame.UiState.SpeechLines;
  if (lines.size() <= k) lines.resize(k + 1);
  return lines[k];
}

// Line k becomes line k - by for every k from `by` on; the freed lines at the end are cleared.
void ShiftLinesUp(size_t by) {
  auto& lines = Frame.UiState.SpeechLines;
  if (lines.empty()) return;
  by = std::min(by, lines.size());
  std::rotate(lines.begin(), lines.begin() + long(by), lines.end());
  for (size_t k = lines.size() - by; k < lines.size(); ++k) lines[k].clear();
}

// A menu or an "Event" line ends the text: what follows them is never shown.
void CloseForMenuOrEvent() {
  Frame.UiState.SpeechLines.clear();
  Frame.UiState.SpeechState = kClosedByMenuOrEvent;
}

// Line 0 is "Menu", line 1 the prompt, line 2 the choices; the answer is handed to the map's
// reactions and their reply becomes the next text.
void RunMenu() {
  auto& ui = Frame.UiState;
  const std::string prompt = Line(1);
  ui.MenuChoices = Split(Line(2), '~');
  ui.MenuAnswer = DoAMenu(prompt, ui.MenuChoices, false);
  Game.PendingMessage = RunAnEvent(ui.MenuAnswer);
}

void RunEventLine() { Game.PendingMessage = RunAnEvent(kEventStep); }

void Advance() {
  auto& ui = Frame.UiState;
  ui.NextAdvance = kNever;
  ui.LastAdvance = Game.FrameCount;
  if (ui.SpeechState >= 0) return;
  auto& lines = ui.SpeechLines;
  const bool hadTwoLines = lines.size() >= 2;
  ShiftLinesUp(1);
  Frame.AdvanceRequested = kFalse;
  if (!hadTwoLines || lines[0].empty()) {
    ui.SpeechState = 0;  // the text ran out
    return;
  }
  lines.back().clear();
  ui.SpeechState = kBoxShown;
  if (lines[0] == "Menu") {
    RunMenu();
    CloseForMenuOrEvent();
  } else if (lines[0] == "Event") {
    RunEventLine();
    CloseForMenuOrEvent();
  } else {
    ui.NextAdvance = Game.FrameCount + kAdvanceTicks;
  }
}

void TakeNewText() {
  auto& ui = Frame.UiState;
  ui.SpeechLines = Split(Game.PendingMessage, '|');
  Game.PendingMessage.clear();
  Frame.AdvanceRequested = kFalse;
  if (ui.SpeechLines[0] == "Menu") {
    RunMenu();
    CloseForMenuOrEvent();
  } else if (ui.SpeechLines[0] == "Event") {
    RunEventLine();  // the reply is picked up on the next tick
    CloseForMenuOrEvent();
  } else {
    ui.NextAdvance = Game.FrameCount + kAdvanceTicks;
    ui.SpeechState = kBoxShown;
  }
}

// While the view slides with a step the box slides with it, so it stays put on the screen.
void FollowStep() {
  if (!Frame.Stepping || !Game.ViewMoved) return;
  auto& ui = Frame.UiState;
  const bool xInRange = Game.ViewX > Currency(-1) && Game.ViewX < Currency(81);
  const bool yInRange = Game.ViewY > Currency(-1) && Game.ViewY < Currency(61);
  switch (Game.Facing) {
    case 0:
      if (xInRange) ui.SpeechShiftX = 16 - Frame.StepOffset;
      break;
    case 1:
      if (yInRange) ui.SpeechShiftY = 16 - Frame.StepOffset;
      break;
    case 2:
      if (xInRange) ui.SpeechShiftX = Frame.StepOffset - 16;
      break;
    case 3:
      if (yInRange) ui.SpeechShiftY = Frame.StepOffset - 16;
      break;
    default:
      break;
  }
}

void DrawBox() {
  auto& ui = Frame.UiState;
  const int x = ui.SpeechShiftX, y = ui.SpeechShiftY;
  ClearRect(Mainsurf, x + 16, y + 464, x + 656, y + 496);
  Mainsurf.SetForeColor(kWhite);
  if (!ui.SpeechLines.empty()) Mainsurf.DrawText(x + 16, y + 464, ui.SpeechLines[0]);
  if (ui.SpeechLines.size() > 1) {
    const std::string& second = ui.SpeechLines[1];
    if (!second.empty() && second != "Menu" && second != "Event")
      Mainsurf.DrawText(x + 16, y + 480, second);
  }
}

void DrawMenu(platform::Surface& s, const OpenMenuView& menu, bool fullScreenie) {
  ClearRect(s, 0, 0, platform::kScreenWidth, fullScreenie ? platform::kScreenHeight : 240);
  s.SetForeColor(kWhite);
  const int n = int(menu.promptLines.size());
  for (int j = 0; j < n; ++j) s.DrawText(0, 16 * j, menu.promptLines[size_t(j)]);
  for (size_t c = 0; c < menu.choices.size(); ++c) {
    s.SetForeColor(int(c) == menu.selected ? kGreen : kWhite);
    s.DrawText(c % 2 == 0 ? 0 : 320, 16 * (n + int(c / 2)), menu.choices[c]);
  }
  s.SetForeColor(kWhite);
}

enum class MenuKey { None, Moved, Enter };

// One look at the keys, in the menu's fixed order. A held key that cannot act stops the look, so
// the keys after it are not tried.
MenuKey PollMenuKeys(int16_t& i, int16_t last) {
  platform::Backend& keys = platform::Get();
  if (keys.KeyHeld(platform::kKeyLeft) && i > 0) {
    i -= 1;
    return MenuKey::Moved;
  }
  if (keys.KeyHeld(platform::kKeyRight)) {
    if (i >= last) return MenuKey::None;
    i += 1;
    return MenuKey::Moved;
  }
  if (keys.KeyHeld(platform::kKeyUp) && i >= 2) {
    i -= 2;
    return MenuKey::Moved;
  }
  if (keys.KeyHeld(platform::kKeyDown)) {
    if (i >= last - 1) return MenuKey::None;
    i += 2;
    return MenuKey::Moved;
  }
  if (keys.KeyHeld(platform::kKeyEnter)) return MenuKey::Enter;
  return MenuKey::None;
}

}  // namespace

void ShowSpeech() {
  auto& ui = Frame.UiState;
  if (ui.NextAdvance == 0) ui.NextAdvance = kNever;
  if (Game.FrameCount >= ui.NextAdvance ||
      (Frame.AdvanceRequested && ui.LastAdvance + kEnterGuardTicks < Game.FrameCount))
    Advance();
  // A new text always wins, even in the middle of another.
  if (!Game.PendingMessage.empty()) TakeNewText();
  if (ui.SpeechState != kBoxShown) return;
  FollowStep();
  DrawBox();
}

int16_t DoAMenu(const std::string& description, const std::vector<std::string>& choices,
                bool fullScreenie) {
  platform::Backend& window = platform::Get();
  // The menu is drawn over the frame last shown, straight onto the screen.
  platform::Surface screen = BackBuffer();
  if (screen.Width() != platform::kScreenWidth || screen.Height() != platform::kScreenHeight)
    screen = platform::Surface(platform::kScreenWidth, platform::kScreenHeight);

  OpenMenuView menu;
  menu.promptLines = Split(description, kPromptBreak);
  menu.choices = choices;
  const int16_t last = int16_t(choices.size()) - 1;
  openMenu = &menu;
  menuScreen = &screen;
  ++menusTakingKeys;
  struct Closer {
    ~Closer() {
      openMenu = nullptr;
      menuScreen = nullptr;
      --menusTakingKeys;
    }
  } closer;
  // The key that closed the menu (and any typed with it) is the menu's: the window takes it
  // before the menu lets go of the keyboard, so that it does not act afterwards.
  auto close = [&window](int16_t answer) {
    openMenu = nullptr;
    menuScreen = nullptr;
    window.PumpEvents();
    return answer;
  };

  for (;;) {
    DrawMenu(screen, menu, fullScreenie);
    window.Present(screen, CurrentRamp());
    window.Sleep(kMenuPauseMs);
    for (;;) {
      const MenuKey k = PollMenuKeys(menu.selected, last);
      if (k == MenuKey::Enter) return close(menu.selected);
      if (k == MenuKey::Moved) break;
      // A closed window ends the wait with the current choice, so the game can end.
      if (window.QuitRequested()) return close(menu.selected);
      window.PumpEvents();
      window.Sleep(1);
    }
  }
}

bool MenuTakesKeys() { return menusTakingKeys > 0; }

void RepaintMenu() {
  if (menuScreen) platform::Get().PresentNow(*menuScreen, CurrentRamp());
}

const OpenMenuView* OpenMenu() { return openMenu; }

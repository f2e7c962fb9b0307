#include <gtest/gtest.h>

#include "game/presentation/platform/headless/headless_backend.h"

using platform::HeadlessBackend;

TEST(Headless, SleepAdvancesTheVirtualClockAndRunsTheTimeline) {
  HeadlessBackend h;
  std::vector<uint64_t> fired;
  h.At(150, [&] { fired.push_back(h.NowMs()); });
  h.At(100, [&] { h.SetKeyHeld(platform::kKeyLeft, true); });
  EXPECT_FALSE(h.KeyHeld(platform::kKeyLeft));
  h.Sleep(99);
  EXPECT_FALSE(h.KeyHeld(platform::kKeyLeft));
  h.Sleep(1);
  EXPECT_TRUE(h.KeyHeld(platform::kKeyLeft));
  EXPECT_TRUE(fired.empty());
  h.Sleep(200);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], 300u) << "an event runs when the clock has passed its time";
  EXPECT_EQ(h.NowMs(), 300u);
}

TEST(Headless, QueuedKeysReachTheHandlersInOrderAtPump) {
  HeadlessBackend h;
  std::string seen;
  h.handlers.keyDown = [&](int k) { seen += "d" + std::to_string(k) + " "; };
  h.handlers.keyPress = [&](int c) { seen += "c" + std::string(1, char(c)) + " "; };
  h.QueueKeyDown(platform::kKeyUp);
  h.QueueChar('q');
  EXPECT_EQ(seen, "") << "nothing is delivered before the window runs";
  h.PumpEvents();
  EXPECT_EQ(seen, "d38 cq ");
  h.PumpEvents();
  EXPECT_EQ(seen, "d38 cq ");
}

TEST(Headless, PresentKeepsTheFrameAfterGamma) {
  HeadlessBackend h;
  platform::Surface frame(platform::kScreenWidth, platform::kScreenHeight);
  frame.Fill(0xFFFF);
  frame.At(1, 0) = 0xF800;
  auto ramp = platform::IdentityRamp();
  h.Present(frame, ramp);
  ASSERT_EQ(h.LastFrame().size(), size_t(640 * 480));
  EXPECT_EQ(h.LastFrame()[0], 0xFFFFFFu);
  EXPECT_EQ(h.LastFrame()[1], 0xFF0000u);
  // A ramp that darkens red to half shows in the kept frame.
  for (int i = 0; i < 256; ++i) ramp[size_t(i)] = uint16_t(i * 257 / 2);
  h.Present(frame, ramp);
  EXPECT_EQ(h.LastFrame()[0], 0x7FFFFFu);
  EXPECT_EQ(h.PresentCount(), 2);
}

TEST(Headless, DialogsAnswerFromTheirQueues) {
  HeadlessBackend h;
  h.messageAnswers.push_back(false);
  EXPECT_FALSE(h.MessageBox("Overwrite?", "Save", platform::MessageButtons::YesNo,
                            platform::MessageIcon::Question));
  EXPECT_TRUE(
      h.MessageBox("Done", "Save", platform::MessageButtons::Ok, platform::MessageIcon::None));
  h.inputAnswers.push_back(std::string("slot1"));
  EXPECT_EQ(h.InputBox("Name?", "Load", ""), std::optional<std::string>("slot1"));
  EXPECT_EQ(h.InputBox("Name?", "Load", ""), std::nullopt);
  ASSERT_EQ(h.Messages().size(), 4u);
  EXPECT_EQ(h.Messages()[0].text, "Overwrite?");
}

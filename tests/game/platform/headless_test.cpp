/*
 * Checks the headless backend, which has no window. Sleep advances a virtual clock and fires
 * scheduled events, queued keys reach handlers at PumpEvents, presented frames are kept after
 * gamma, and dialogs answer from preset queues. FrameConverter is compared with a direct ramp
 * lookup for every 16-bit colour.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/presentation/platform/headless/headless_backend.h"

using platform::HeadlessBackend;

TEST(Headless, SleepAdvancesTheVirtualClockAndRunsTheTimeline) {
  HeadlessBackend h;
  std::vector<uint64_t> fired;
  // Events are registered out of order. The one at 100 holds the left key, and the one at 150
  // records the clock when it runs.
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
  // kKeyUp arrives as 38 and the queue empties, so a second pump delivers nothing.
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
  // Red entry 255 becomes 255 * 257 / 2 = 32767, whose top byte is 0x7F, while green and blue stay
  // 0xFF.
  EXPECT_EQ(h.LastFrame()[0], 0x7FFFFFu);
  EXPECT_EQ(h.PresentCount(), 2);
}

TEST(Headless, DialogsAnswerFromTheirQueues) {
  HeadlessBackend h;
  h.messageAnswers.push_back(false);
  // The queued false answers the first box. Once the queue is empty, the Ok box still returns
  // true, and an empty input queue gives nullopt.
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

// Every 16-bit colour through a ramp that bends each channel differently, against the ramp read
// directly; widths that are and are not a multiple of the 32 pixels converted at once.
TEST(FrameConverter, EveryColourGoesThroughItsChannelsRampEntry) {
  platform::GammaRamp ramp{};
  for (int i = 0; i < 256; ++i) {
    ramp[size_t(i)] = uint16_t(65535 - i * 200);
    ramp[size_t(256 + i)] = uint16_t(i * i);
    ramp[size_t(512 + i)] = uint16_t((i * 7919) % 65536);
  }
  platform::FrameConverter converter;
  for (int width : {256, 250}) {
    SCOPED_TRACE(width);
    // Height rounds up so every colour appears: 256 rows at width 256, and 263 rows (65750 pixels)
    // at width 250, whose last pixels wrap back to colour 0 upward.
    const int height = (65536 + width - 1) / width;
    platform::Surface frame(width, height);
    for (int i = 0; i < width * height; ++i) frame.Pixels()[i] = uint16_t(i);
    std::vector<uint32_t> out(size_t(width * height));
    converter.Convert(frame, ramp, out.data());
    for (int i = 0; i < width * height; ++i) {
      uint8_t r, g, b;
      platform::Expand565(uint16_t(i), r, g, b);
      // Each channel looks up its own 256-entry block, red from 0, green from 256 and blue from
      // 512, and keeps the entry's high byte.
      const uint32_t want = uint32_t(ramp[r] >> 8) << 16 | uint32_t(ramp[256 + g] >> 8) << 8 |
                            uint32_t(ramp[512 + b] >> 8);
      ASSERT_EQ(out[size_t(i)], want) << "colour " << (i & 0xFFFF);
    }
  }
}

TEST(Headless, AFrameKeptByReferenceShowsUntilAnotherIsPresented) {
  HeadlessBackend h;
  platform::Surface back(platform::kScreenWidth, platform::kScreenHeight), menu = back;
  back.Fill(0x001F);
  menu.Fill(0xF800);
  const auto ramp = platform::IdentityRamp();
  EXPECT_TRUE(h.ReadyForFrame());
  // PresentUnchanging keeps a reference, so LastSource is back itself. Present keeps a copy that
  // later changes to menu do not reach.
  h.PresentUnchanging(back, ramp);
  EXPECT_EQ(&h.LastSource(), &back);
  EXPECT_EQ(h.LastFrame()[5], 0x0000FFu);
  EXPECT_FALSE(h.ReadyForFrame()) << "no time has passed since that frame";
  h.Present(menu, ramp);
  menu.Fill(0);  // a presented copy does not follow its source
  EXPECT_EQ(h.LastSource().At(5, 5), 0xF800);
  EXPECT_EQ(h.LastFrame()[5], 0xFF0000u);
  h.Sleep(17);
  EXPECT_TRUE(h.ReadyForFrame());
  EXPECT_EQ(h.PresentCount(), 2);
}

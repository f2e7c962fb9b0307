// The programs' command lines: each option, the mistakes that end with the usage, and the names
// that must stay inside the save folder.
#include "game/core/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// One call sets every option of a run at once; giving --new with a name makes SkipsDialog true,
// and the empty line below leaves it false.
TEST(GameCommandLine, EachOptionIsTaken) {
  const auto line = ParseGameCommandLine(
      {"--data", "/tmp/d", "--window", "--no-music", "--new", "hero", "--record", "game.vrec"});
  ASSERT_EQ(line.action, CommandAction::kRun) << line.error;
  EXPECT_EQ(line.dataDir, "/tmp/d");
  EXPECT_EQ(line.fullscreen, false);
  EXPECT_TRUE(line.noMusic);
  EXPECT_EQ(line.newName, "hero");
  EXPECT_FALSE(line.loadName);
  EXPECT_EQ(line.recordFile, "game.vrec");
  EXPECT_TRUE(line.SkipsDialog());

  const auto load = ParseGameCommandLine({"--fullscreen", "--load", "my game"});
  ASSERT_EQ(load.action, CommandAction::kRun) << load.error;
  EXPECT_EQ(load.fullscreen, true);
  EXPECT_EQ(load.loadName, "my game");

  // --start-at takes three numbers, the map and then the cell's x and y, so 40 30 70 gives map 40
  // with y read as 70.
  const auto at = ParseGameCommandLine({"--start-at", "40", "30", "70"});
  ASSERT_EQ(at.action, CommandAction::kRun) << at.error;
  ASSERT_TRUE(at.startAt);
  EXPECT_EQ(at.startAt->map, 40);
  EXPECT_EQ(at.startAt->y, 70);

  const auto plain = ParseGameCommandLine({});
  EXPECT_EQ(plain.action, CommandAction::kRun);
  EXPECT_FALSE(plain.SkipsDialog());
  EXPECT_FALSE(plain.fullscreen) << "no option leaves the choice to the settings";
}

// --help, -h and --version decide the action even beside other options, including the unknown
// --bogus, which on its own ends with the usage.
TEST(GameCommandLine, HelpAndVersionWinOverTheRest) {
  EXPECT_EQ(ParseGameCommandLine({"--window", "--help"}).action, CommandAction::kHelp);
  EXPECT_EQ(ParseGameCommandLine({"-h"}).action, CommandAction::kHelp);
  EXPECT_EQ(ParseGameCommandLine({"--version", "--bogus"}).action, CommandAction::kVersion);
  EXPECT_NE(VersionLine("velmora").find("velmora "), std::string::npos);
  EXPECT_NE(GameHelp().find("--load NAME"), std::string::npos);
}

// Each list is wrong in exactly one way: an unknown option or stray word, an option missing its
// value, a name that is empty or leaves the save folder, two games or both recording directions at
// once, or a --start-at that is out of range or short.
TEST(GameCommandLine, MistakesEndWithTheUsage) {
  const std::vector<Args> wrong = {
      {"--bogus"},
      {"stray"},
      {"--data"},                          // no value
      {"--new"},                           // no value
      {"--load", ""},                      // empty name
      {"--new", "../outside"},             // leaves the save folder
      {"--load", "sub/dir"},               //
      {"--new", "back\\slash"},            //
      {"--new", "a", "--load", "b"},       // two games at once
      {"--record", "a", "--replay", "b"},  // both directions
      {"--start-at", "195", "1", "1"},     // no such map
      {"--start-at", "1", "2"},            // too few numbers
  };
  // The arguments are joined with spaces only so that a failing case shows which list it was.
  for (const Args& args : wrong) {
    const auto line = ParseGameCommandLine(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(line.action, CommandAction::kUsage) << shown;
    EXPECT_FALSE(line.error.empty()) << shown;
  }
}

// A name is safe only when it is not empty, has no slash or backslash, no "..", no tab or newline,
// and at most 64 characters; a single dot as in "a.b" is allowed.
TEST(SaveNames, OnlyPlainNamesAreSafe) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"hero", true}, {"my game 2", true}, {"a.b", true},        {"", false},
      {"..", false},  {"a..b", false},     {"../x", false},      {"/abs", false},
      {"x/y", false}, {"x\\y", false},     {"tab\there", false}, {"nl\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveNameIsSafe(c.name), c.safe) << c.name;
  EXPECT_TRUE(SaveNameIsSafe(std::string(64, 'a')));
  EXPECT_FALSE(SaveNameIsSafe(std::string(65, 'a')));
}

// The simulator runs either one script, where "-" is also taken as a script name, or a --replay
// file, to which --verify may be added.
TEST(SimCommandLine, ScenarioOrReplay) {
  const auto scn = ParseSimCommandLine({"--data", "d", "--saves", "s", "walk.scn"});
  ASSERT_EQ(scn.action, CommandAction::kRun) << scn.error;
  EXPECT_EQ(scn.script, "walk.scn");
  EXPECT_EQ(scn.dataDir, "d");
  EXPECT_EQ(scn.saveDir, "s");

  const auto rep = ParseSimCommandLine({"--replay", "g.vrec", "--verify"});
  ASSERT_EQ(rep.action, CommandAction::kRun) << rep.error;
  EXPECT_EQ(rep.replayFile, "g.vrec");
  EXPECT_TRUE(rep.verify);

  EXPECT_EQ(ParseSimCommandLine({"-"}).script, "-");
  EXPECT_EQ(ParseSimCommandLine({"--help"}).action, CommandAction::kHelp);
  EXPECT_EQ(ParseSimCommandLine({"--version"}).action, CommandAction::kVersion);
  // Each list breaks one rule: nothing at all, --verify beside a script, two scripts, a replay
  // together with a script, --replay without a file, --saves followed only by a script, or an
  // unknown option.
  for (const Args& args : std::vector<Args>{{},
                                            {"--verify", "a.scn"},
                                            {"a.scn", "b.scn"},
                                            {"--replay", "g", "a.scn"},
                                            {"--replay"},
                                            {"--saves", "a.scn"},
                                            {"--frobnicate", "a.scn"}})
    EXPECT_EQ(ParseSimCommandLine(args).action, CommandAction::kUsage)
        << (args.empty() ? "(nothing)" : args[0]);
}

}  // namespace

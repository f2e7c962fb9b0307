/*
 * Tests the map file layer. ParseMapLine splits one line into 120 cells, in a game reading that
 * drops the closing '@' of text cells or an editor reading that keeps it. ReadMapFile and
 * WriteMapFile move a MapGrid of 90 rows between disk and memory, and SerializeMap gives the exact
 * bytes written. GameMapFileName turns a map number into a file name, and FirstUnreadableCell
 * finds cells that would not parse back. Errors arrive as MapFileError carrying the file path and
 * a line number, which is 0 for faults of the whole file.
 */
#include "world/map_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "world/tile_codes.h"

namespace fs = std::filesystem;

namespace {

// Formats with std::to_chars, which ignores locale. 16 bytes hold any int, and a failed conversion
// fails the current test.
std::string Decimal(int value) {
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  EXPECT_EQ(ec, std::errc{});
  return std::string(buf, end);
}

// Distinct high codes for columns 0..119, skipping the Mirror Block carrier.
char HighCode(int column) { return static_cast<char>(column < 51 ? 128 + column : 129 + column); }

// A line whose first cells are `cells` (file forms) and the rest plain `fill`
// codes, 120 cells in all.
std::string Line(const std::vector<std::string>& cells, char fill = '1') {
  std::string line;
  for (const std::string& c : cells) line += c;
  // Each file form counts as one cell whatever its length. For example, {"!0Raft@", "2"} is 8
  // bytes but only 2 cells, so 118 fill codes follow.
  line.append(kMapColumns - cells.size(), fill);
  return line;
}

// Only the leading cells listed in game and editor are checked. The fill cells after them are not.
struct ParseCase {
  const char* what;
  std::vector<std::string> fileCells;
  std::vector<std::string> game;    // expected leading cells, game reading
  std::vector<std::string> editor;  // expected leading cells, editor reading
};

// The cases show that a carrier byte ('$', 0xB3, 0x15) takes the next byte into its own cell even
// when that byte is '!' or '@', so no text cell opens there. A sign's text may hold '!' and '$'
// and ends at the first '@'.
TEST(ParseMapLine, CellForms) {
  const ParseCase cases[] = {
      {"chest: next cell starts after '@'", {"!0Raft@", "2"}, {"!0Raft", "2"}, {"!0Raft@", "2"}},
      {"empty sign", {"?@", "2"}, {"?", "2"}, {"?@", "2"}},
      {"empty chest", {"!@", "2"}, {"!", "2"}, {"!@", "2"}},
      {"sign text ends at the first '@'", {"?Hi!$@", "@"}, {"?Hi!$", "@"}, {"?Hi!$@", "@"}},
      {"box carrier", {"$Z", "3"}, {"$Z", "3"}, {"$Z", "3"}},
      {"carrier over a chest code", {"\xB3!", "3"}, {"\xB3!", "3"}, {"\xB3!", "3"}},
      {"hidden event over '@'", {"\x15@", "$$", "4"}, {"\x15@", "$$", "4"}, {"\x15@", "$$", "4"}},
      {"high bytes", {"\xF1", "\x80", "\xFF"}, {"\xF1", "\x80", "\xFF"}, {"\xF1", "\x80", "\xFF"}},
  };
  for (const ParseCase& c : cases) {
    const std::string line = Line(c.fileCells);
    const MapRow game = ParseMapLine(line, CellReading::Game, "m.vmp", 1);
    const MapRow editor = ParseMapLine(line, CellReading::Editor, "m.vmp", 1);
    // Each loop runs over the expected list, so a case only needs to name the cells it cares
    // about.
    for (size_t i = 0; i < c.game.size(); ++i) EXPECT_EQ(game[i], c.game[i]) << c.what << " " << i;
    for (size_t i = 0; i < c.editor.size(); ++i) {
      EXPECT_EQ(editor[i], c.editor[i]) << c.what << " " << i;
    }
  }
}

TEST(ParseMapLine, RowShapes) {
  // 120 plain codes, all different high bytes: each column gets its own byte.
  std::string plain;
  // HighCode gives every column a different byte, so a shifted, merged or split cell shows up as a
  // mismatch in that column.
  for (int i = 0; i < kMapColumns; ++i) plain.push_back(HighCode(i));
  MapRow row = ParseMapLine(plain, CellReading::Game, "m.vmp", 1);
  for (int i = 0; i < kMapColumns; ++i) {
    EXPECT_EQ(row[static_cast<size_t>(i)], std::string(1, HighCode(i))) << i;
  }

  // One chest makes the line 126 bytes; the last cell is the line's last byte.
  std::string chest = "!0Raft@" + std::string(118, '1') + "9";
  // 7 bytes for the chest, 118 fill codes and the last code make 126 bytes, yet only 120 cells.
  ASSERT_EQ(chest.size(), 126u);
  row = ParseMapLine(chest, CellReading::Game, "m.vmp", 1);
  EXPECT_EQ(row[0], "!0Raft");
  EXPECT_EQ(row[1], "1");
  EXPECT_EQ(row[119], "9");

  // Bytes after the 120th cell are ignored, even a broken text cell.
  row = ParseMapLine(std::string(120, '0') + "!no end", CellReading::Editor, "m.vmp", 1);
  EXPECT_EQ(row[119], "0");

  // A text cell in the last column.
  row = ParseMapLine(std::string(119, '0') + "?End@", CellReading::Editor, "m.vmp", 1);
  EXPECT_EQ(row[119], "?End@");
}

struct BadLine {
  std::string line;
  std::string message;
};

// Message cell numbers count from 1 and text-cell columns count from 0. "$0" plus 117 zeros is 118
// cells, so the line runs out before cell 119. 119 zeros plus a lone '$' runs out at cell 120
// because the carrier lacks its second byte.
TEST(ParseMapLine, MalformedLinesNameFileAndLine) {
  const BadLine cases[] = {
      {"", "line ends before its 120th cell (cell 1)"},
      {std::string(119, '0'), "line ends before its 120th cell (cell 120)"},
      {std::string(119, '0') + "$", "line ends before its 120th cell (cell 120)"},
      {"$0" + std::string(117, '0'), "line ends before its 120th cell (cell 119)"},
      {"!0Raft" + std::string(119, '0'), "text cell at column 0 has no closing '@'"},
      {std::string(50, '0') + "?sign" + std::string(80, '0'),
       "text cell at column 50 has no closing '@'"},
  };
  for (const BadLine& c : cases) {
    try {
      ParseMapLine(c.line, CellReading::Game, "maps/oddoA.vmp", 7);
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const MapFileError& e) {
      EXPECT_EQ(e.file, "maps/oddoA.vmp");
      EXPECT_EQ(e.line, 7);
      // what() is the path, a colon, the line number, a colon and a space, then the message.
      EXPECT_EQ(std::string(e.what()), "maps/oddoA.vmp:7: " + c.message);
    }
  }
}

// Only cells that start with '!' or '?' lose a final '@'. In "$@" the '@' is carried by '$', a
// lone "@" is a plain code, and "?" and the empty string come back unchanged.
TEST(ToGameForm, DropsOnlyTheClosingAtOfTextCells) {
  const std::pair<std::string, std::string> cases[] = {
      {"!0Raft@", "!0Raft"}, {"?@", "?"}, {"?", "?"}, {"0", "0"},
      {"$@", "$@"},          {"@", "@"},  {"", ""},   {"!0500@", "!0500"},
  };
  for (const auto& [editor, game] : cases) EXPECT_EQ(ToGameForm(editor), game) << editor;
}

class MapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The folder is named after the suite and the test, so tests never share files. Clearing it
    // first removes anything left from an earlier run.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("world_tests_") + info->test_suite_name() + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload keeps TearDown from throwing if cleanup fails.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  fs::path WriteRaw(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    // The temporary stream is flushed and closed at the end of this statement, so the bytes are on
    // disk before the path is used. Binary mode keeps "\r\n" unchanged.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  static std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Each line is 120 plain cells plus CRLF, so each row is 122 bytes.
  static std::string Rows(int count, const std::string& line = std::string(120, '0')) {
    std::string s;
    for (int i = 0; i < count; ++i) s += line + "\r\n";
    return s;
  }

  // Expects ReadMapFile(p) to fail with exactly this error.
  static void ExpectError(const fs::path& p, int line, const std::string& message) {
    try {
      ReadMapFile(p, CellReading::Game);
      ADD_FAILURE() << "no error for " << message;
    } catch (const MapFileError& e) {
      EXPECT_EQ(e.file, p.string());
      EXPECT_EQ(e.line, line);
      const std::string where = line > 0 ? p.string() + ":" + Decimal(line) : p.string();
      EXPECT_EQ(std::string(e.what()), where + ": " + message);
    }
  }

  fs::path dir_;
};

TEST_F(MapFileTest, MalformedFilesNameFileAndLine) {
  ExpectError(dir_ / "missing.vmp", 0, "cannot open map file");
  ExpectError(WriteRaw("short.vmp", Rows(89)), 0, "has 89 lines, a map needs 90");
  ExpectError(WriteRaw("empty.vmp", ""), 0, "has 0 lines, a map needs 90");
  ExpectError(WriteRaw("shortline.vmp", Rows(7) + std::string(100, '0') + "\r\n" + Rows(82)), 8,
              "line ends before its 120th cell (cell 101)");
  ExpectError(WriteRaw("noat.vmp", Rows(89) + "0!0Raft" + std::string(118, '0') + "\r\n"), 90,
              "text cell at column 1 has no closing '@'");
}

TEST_F(MapFileTest, LenientLineEndsAndTrailingContent) {
  // LF-only lines, a last line without an end, and junk after line 90.
  std::string bytes;
  for (int i = 0; i < 89; ++i) bytes += std::string(120, '0') + "\n";
  // The last line has no line end and is 7 + 119 bytes: a chest cell followed by 119 plain cells.
  bytes += "!0Raft@" + std::string(119, '5');
  const fs::path p = WriteRaw("loose.vmp", bytes);
  // The grid holds 90 × 120 strings, so it is allocated with make_unique and reused for each read
  // below.
  auto grid = std::make_unique<MapGrid>(ReadMapFile(p, CellReading::Game));
  EXPECT_EQ((*grid)[89][0], "!0Raft");
  EXPECT_EQ((*grid)[89][119], "5");

  // Lines past the 90th are not parsed, even the too-short "short" line.
  const fs::path q = WriteRaw("extra.vmp", Rows(90) + "short\r\n" + Rows(3, "x"));
  *grid = ReadMapFile(q, CellReading::Game);
  EXPECT_EQ((*grid)[89][119], "0");

  // Only one CR is dropped: a second one stays in the line (here past cell 120).
  const fs::path r = WriteRaw("crs.vmp", Rows(89) + std::string(119, '0') + "\r\r\n");
  *grid = ReadMapFile(r, CellReading::Game);
  // 119 zeros followed by "\r\r\n" keep the first '\r' as the 120th cell once one CR before the LF
  // is dropped.
  EXPECT_EQ((*grid)[89][119], "\r");
}

TEST_F(MapFileTest, WriteThenReadRoundTripsByteForByte) {
  auto grid = std::make_unique<MapGrid>();
  for (auto& row : *grid) row.fill("0");
  (*grid)[0][0] = "!0Raft@";
  (*grid)[0][1] = "?Welcome to the bank!@";
  (*grid)[0][119] = "?@";
  (*grid)[5][3] = "$Z";
  (*grid)[5][4] = "\xB3\xF1";
  (*grid)[5][5] =
      "\x15"
      "@";
  (*grid)[44][60] =
      "!\xF1"
      "250@";
  (*grid)[89][119] = "\xFF";
  // Row 60 carries all 120 distinct high codes, so every byte value HighCode makes is written and
  // read back.
  for (int c = 0; c < kMapColumns; ++c)
    (*grid)[60][static_cast<size_t>(c)] = std::string(1, HighCode(c));

  const fs::path p = dir_ / "round.vmp";
  WriteMapFile(p, *grid);
  const std::string bytes = ReadRaw(p);
  // WriteMapFile writes exactly what SerializeMap produces.
  EXPECT_EQ(bytes, SerializeMap(*grid));
  // Longer than 90 plain rows by the text and carrier bytes: 6 + 21 + 1 + 1 + 1 + 1 + 5.
  EXPECT_EQ(bytes.size(), 90u * 122u + 36u);
  // The file ends with cell [89][119] (0xFF) and a CRLF, so the last row also ends with CRLF.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), "\xFF\r\n");

  auto editor = std::make_unique<MapGrid>(ReadMapFile(p, CellReading::Editor));
  // The editor reading keeps each closing '@', so it rebuilds the written grid exactly.
  EXPECT_TRUE(*editor == *grid);

  auto game = std::make_unique<MapGrid>(ReadMapFile(p, CellReading::Game));
  EXPECT_EQ((*game)[0][0], "!0Raft");
  EXPECT_EQ((*game)[0][119], "?");
  EXPECT_EQ((*game)[44][60],
            "!\xF1"
            "250");
  for (int r = 0; r < kMapRows; ++r) {
    for (int c = 0; c < kMapColumns; ++c) {
      const auto rr = static_cast<size_t>(r);
      const auto cc = static_cast<size_t>(c);
      // The game reading of every cell equals ToGameForm of the cell that was written.
      ASSERT_EQ((*game)[rr][cc], ToGameForm((*grid)[rr][cc])) << r << "," << c;
    }
  }

  // Writing again replaces the old content and leaves no temporary file.
  (*grid)[0][0] = "1";
  WriteMapFile(p, *grid);
  EXPECT_EQ(ReadRaw(p), SerializeMap(*grid));
  // A count of 1 means only round.vmp is in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(MapFileTest, FailedWriteThrowsAndCleansUp) {
  auto grid = std::make_unique<MapGrid>();
  for (auto& row : *grid) row.fill("0");

  const fs::path nowhere = dir_ / "no such folder" / "a.vmp";
  try {
    WriteMapFile(nowhere, *grid);
    ADD_FAILURE() << "no error writing into a missing folder";
  } catch (const MapFileError& e) {
    // The error names the target path the caller gave.
    EXPECT_EQ(e.file, nowhere.string());
  }

  // A folder in the way: the rename fails, the folder stays, no temp is left.
  const fs::path blocked = dir_ / "blocked.vmp";
  fs::create_directories(blocked / "inside");
  EXPECT_THROW(WriteMapFile(blocked, *grid), MapFileError);
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  // The one entry left is the blocked folder itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST(SerializeMap, PlainRowsEndWithCrLf) {
  auto grid = std::make_unique<MapGrid>();
  for (auto& row : *grid) row.fill("0");
  const std::string bytes = SerializeMap(*grid);
  // 90 rows of 120 '0' codes plus CRLF make 90 × 122 bytes.
  ASSERT_EQ(bytes.size(), 90u * 122u);
  for (size_t r = 0; r < 90; ++r) {
    ASSERT_EQ(bytes.substr(r * 122, 122), std::string(120, '0') + "\r\n") << r;
  }
}

TEST(GameMapFileName, Examples) {
  const std::pair<int, std::string> cases[] = {
      {0, "null4H.vmp"},  {1, "null4I.vmp"},   {2, "oddoA.vmp"},   {9, "oddoH.vmp"},
      {50, "deseaO.vmp"}, {65, "surgerA.vmp"}, {171, "zephK.vmp"}, {172, "sflag.vmp"},
      {173, "fashA.vmp"}, {193, "newpE.vmp"},  {194, "isky.vmp"},
  };
  // Valid map numbers run from 0 to 194. Outside that range GameMapFileName throws
  // std::out_of_range.
  for (const auto& [n, name] : cases) EXPECT_EQ(GameMapFileName(n), name) << n;
  EXPECT_THROW(GameMapFileName(-1), std::out_of_range);
  EXPECT_THROW(GameMapFileName(195), std::out_of_range);
}

// Each area's maps are lettered A, B, C, ... in order (the first area starts at
// H), and no two maps share a file.
TEST(GameMapFileName, AreasAreLetteredInSequence) {
  // Collects every name so any duplicate is caught on insert.
  std::set<std::string> names;
  std::string previousPrefix;
  char previousLetter = 0;
  for (int n = 0; n < kMapCount; ++n) {
    const std::string name = GameMapFileName(n);
    EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    // Maps 172 and 194 have names without a trailing letter. Clearing the prefix makes the next
    // map start a new area.
    if (n == 172 || n == 194) {
      previousPrefix.clear();
      continue;
    }
    ASSERT_GE(name.size(), 6u) << n;
    ASSERT_EQ(name.substr(name.size() - 4), ".vmp") << n;
    // The letter is the character just before ".vmp", and the prefix is everything before that
    // letter.
    const char letter = name[name.size() - 5];
    const std::string prefix = name.substr(0, name.size() - 5);
    ASSERT_TRUE(letter >= 'A' && letter <= 'Z') << name;
    for (char c : prefix) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << name;
    if (prefix == previousPrefix) {
      EXPECT_EQ(letter, previousLetter + 1) << name;
    } else {
      // A new prefix starts at 'A', except map 0, whose name ends in 'H' ("null4H.vmp").
      EXPECT_EQ(letter, n == 0 ? 'H' : 'A') << name;
    }
    previousPrefix = prefix;
    previousLetter = letter;
  }
  // 195 distinct names for maps 0 to 194 confirm that no two maps share a file.
  EXPECT_EQ(names.size(), 195u);
}

}  // namespace

TEST(FirstUnreadableCell, FindsCellsThatWouldNotReadBack) {
  auto grid = std::make_unique<MapGrid>();
  for (auto& row : *grid)
    for (auto& cell : row) cell = "0";
  // An all-plain grid has nothing to report, so the result is empty.
  EXPECT_FALSE(FirstUnreadableCell(*grid).has_value());
  struct Case {
    std::string text;
    int column, row;
  } cases[] = {{"$", 7, 3}, {"!0a@b@", 10, 0}, {"?no end", 119, 89}, {"", 5, 5}, {"0\r", 2, 2}};
  for (const auto& c : cases) {
    // Each case edits a fresh copy, so exactly one bad cell is present.
    auto copy = std::make_unique<MapGrid>(*grid);
    (*copy)[size_t(c.row)][size_t(c.column)] = c.text;
    auto bad = FirstUnreadableCell(*copy);
    ASSERT_TRUE(bad.has_value()) << c.text;
    // The pair's second member is checked against the row of the bad cell.
    EXPECT_EQ(bad->second, c.row) << c.text;
  }
  (*grid)[4][4] = "$0";
  (*grid)[4][5] = "!0Raft@";
  // A complete carrier pair and an editor-form chest both read back, so they are not flagged.
  EXPECT_FALSE(FirstUnreadableCell(*grid).has_value());
}

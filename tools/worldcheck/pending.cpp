/*
 * Reads a pending list file into a set of needs per map, and holds one kind of finding against it.
 * ReadPendingList parses "MAP: need; need" lines, reports malformed or repeated lines in `errors`
 * and goes on with the next line. ApplyPending groups the findings of the given kind by map and
 * compares each group with that map's listed needs. Unlisted findings, listed maps that now pass
 * and listed needs that are now met all become failure lines. PendingLine and NaturalLess rebuild
 * a map's line with its needs in natural order, so the suggested line can be pasted back into the
 * file.
 */
#include "tools/worldcheck/pending.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

namespace worldcheck {
namespace {

// A string of nothing but spaces, tabs and '\r' gives "", because find_first_not_of returns npos.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

PendingList ReadPendingList(const std::filesystem::path& file, std::vector<std::string>& errors) {
  PendingList list{file, {}};
  // Binary mode keeps the '\r' of CRLF lines, which Trim then strips. A file that cannot be opened
  // gives an empty list and adds no error.
  std::ifstream in(file, std::ios::binary);
  if (!in) return list;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted too, so the LINE in a report is the line an editor
    // shows.
    ++number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const std::string at = file.string() + ":" + std::to_string(number) + ": ";
    const size_t colon = line.find(':');
    int map = -1;
    // The head must be a whole number: from_chars has to consume all of it, so "12x" and an empty
    // head both fail, as does a number outside 0..kMapCount-1.
    const std::string head = colon == std::string::npos ? "" : Trim(line.substr(0, colon));
    const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), map);
    if (colon == std::string::npos || ec != std::errc() || end != head.data() + head.size() ||
        map < 0 || map >= kMapCount) {
      errors.push_back(at + "expected \"MAP: need; need; ...\"");
      continue;
    }
    // A second line for a map is reported and dropped, and the first line's needs stay.
    if (list.maps.count(map)) {
      errors.push_back(at + "map " + std::to_string(map) + " is listed twice");
      continue;
    }
    // operator[] creates the entry before any need is read, so a line with no needs still leaves
    // its map in the list with an empty set.
    std::set<std::string>& needs = list.maps[map];
    std::string rest = line.substr(colon + 1);
    size_t start = 0;
    // Splits at each ';' and trims the pieces: " a; ;b" gives "a" and "b". Empty pieces are
    // dropped and repeated needs merge in the set.
    for (;;) {
      const size_t semi = rest.find(';', start);
      const std::string need =
          Trim(rest.substr(start, semi == std::string::npos ? semi : semi - start));
      if (!need.empty()) needs.insert(need);
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    if (needs.empty()) errors.push_back(at + "map " + std::to_string(map) + " lists no need");
  }
  return list;
}

// "like map 9" before "like map 10": runs of digits compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
  // When both strings stand on a digit, the whole runs are read and compared by value, so "map 9"
  // < "map 10". Runs of equal value such as "07" and "7" count as equal, and the walk goes on past
  // them.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(uint8_t(a[i])) && std::isdigit(uint8_t(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(uint8_t(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(uint8_t(b[ej]))) ++ej;
      const long na = std::stol(a.substr(i, ei - i)), nb = std::stol(b.substr(j, ej - j));
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // Reached when one string ran out: the one with fewer characters left is less, and equal strings
  // give false.
  return a.size() - i < b.size() - j;
}

std::string PendingLine(int map, const std::set<std::string>& needs) {
  // The set keeps plain character order, so its needs are sorted again in natural order.
  std::vector<std::string> sorted(needs.begin(), needs.end());
  std::sort(sorted.begin(), sorted.end(), NaturalLess);
  std::string line = std::to_string(map) + ":";
  bool first = true;
  for (const std::string& n : sorted) {
    // Needs {"b", "a 10", "a 9"} of map 4 give "4: a 9; a 10; b". An empty set gives "4:".
    line += (first ? " " : "; ") + n;
    first = false;
  }
  return line;
}

PendingOutcome ApplyPending(const PendingList& list, const std::vector<Finding>& findings,
                            Kind kind) {
  PendingOutcome out;
  // Messages name only the file name, not the whole path.
  const std::string file = list.file.filename().string();
  std::map<int, std::vector<const Finding*>> byMap;
  for (const Finding& f : findings)
    if (f.kind == kind) byMap[f.map].push_back(&f);
  // A listed map with no finding of this kind passes now, and that fails the run so the list
  // shrinks.
  for (const auto& [map, listed] : list.maps)
    if (!byMap.count(map))
      out.failures.push_back("map " + std::to_string(map) + " passes now: remove its line from " +
                             file);
  for (const auto& [map, found] : byMap) {
    const auto entry = list.maps.find(map);
    if (entry == list.maps.end()) {
      // A map that is not listed is not waived: each of its findings fails with its own message.
      for (const Finding* f : found) out.failures.push_back(f->message);
      continue;
    }
    ++out.pendingMaps;
    std::set<std::string> needs;
    for (const Finding* f : found) {
      needs.insert(f->need);
      // Only a need on the map's line is waived. Any other finding on a pending map fails, with a
      // note saying the map is pending.
      if (entry->second.count(f->need))
        ++out.waivedFindings;
      else
        out.failures.push_back(f->message + " (new on map " + std::to_string(map) +
                               ", which is pending in " + file + ")");
    }
    std::set<std::string> still;
    // Listed needs that no finding names any more are met. Each one fails, and only the needs
    // still found go into the suggested line.
    for (const std::string& n : entry->second) {
      if (needs.count(n)) {
        still.insert(n);
        continue;
      }
      out.failures.push_back("map " + std::to_string(map) + ": \"" + n +
                             "\" is met now: take it off the map's line in " + file);
    }
    // When any listed need was dropped, an indented line follows with the map's line as it should
    // now read.
    if (still.size() < entry->second.size())
      out.failures.push_back("  the line of map " + std::to_string(map) +
                             " would read: " + PendingLine(map, still));
  }
  return out;
}

}  // namespace worldcheck

/*
 * Turns a route file's text into a RouteFile. Each non-blank line is split into words, and its
 * first word picks one of three outcomes: a setting that carries over to later legs (act, maps, a
 * pending break), an entry in one of the route's lists (courtesy, pending gate, trap or save), or
 * a leg appended to route.legs. ReadRouteFile loads a whole file and passes its text to
 * ParseRoute, using the path as the name. Every error is thrown as a RouteFileError that begins
 * with that name and the line number.
 */
#include "tools/route/route_file.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "world/map_file.h"

namespace route {

namespace {

// Words of a line: double-quoted texts are one word; "#" starts a comment.
std::vector<std::string> Words(const std::string& line, const std::string& where) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // "#" starts a comment only at the start of a word: in a#b it is kept as part of the word.
    if (c == '#') break;
    std::string w;
    if (c == '"') {
      // A text runs to the next quote, with no escapes, so it cannot contain a quote. A "#" inside
      // it is kept.
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw RouteFileError(where + ": unterminated text");
      w = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
        w += line[i++];
    }
    // An empty quoted text "" gives an empty word; the pending commands check for this and reject
    // it.
    words.push_back(w);
  }
  return words;
}

}  // namespace

RouteFile ParseRoute(const std::string& text, const std::string& name) {
  RouteFile route;
  std::istringstream in(text);
  std::string line, act;
  std::vector<int> area;
  int lineNo = 0;
  // A pending break waits for the leg after it; the route is checked only up to one.
  int breakLine = 0, breaks = 0;
  std::string breakWhy;
  while (std::getline(in, line)) {
    ++lineNo;
    const std::string where = name + ":" + std::to_string(lineNo);
    const std::vector<std::string> w = Words(line, where);
    if (w.empty()) continue;
    auto fail = [&](const std::string& why) { throw RouteFileError(where + ": " + why); };
    // The whole word must be a decimal int within lo..hi. "5x", "+5" and values too large for int
    // all fail.
    auto number = [&](size_t i, int lo, int hi, const char* what) {
      if (i >= w.size()) fail(std::string("missing ") + what);
      int v = 0;
      auto [p, ec] = std::from_chars(w[i].data(), w[i].data() + w[i].size(), v);
      if (ec != std::errc() || p != w[i].data() + w[i].size())
        fail(std::string("not a number for ") + what + ": " + w[i]);
      if (v < lo || v > hi)
        fail(std::string(what) + " " + w[i] + " is outside " + std::to_string(lo) + ".." +
             std::to_string(hi));
      return v;
    };
    auto words = [&](size_t lo, size_t hi) {
      if (w.size() < lo || w.size() > hi) fail("wrong number of words for " + w[0]);
    };
    const std::string& cmd = w[0];
    if (cmd == "act") {
      if (w.size() < 2) fail("act needs a number or name");
      act = w[1];
      continue;
    }
    if (cmd == "maps") {
      if (w.size() < 2) fail("maps all | maps N [N-M ...]");
      // The area is cleared before the words are read. "maps all" therefore leaves the following
      // legs with an empty area.
      area.clear();
      if (w.size() == 2 && w[1] == "all") continue;
      for (size_t i = 1; i < w.size(); ++i) {
        // A word is one map or an inclusive range: "3-5" adds 3, 4 and 5. Repeated maps are not
        // removed.
        const size_t dash = w[i].find('-');
        int lo = 0, hi = 0;
        auto num = [&](const std::string& t) {
          int v = -1;
          auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
          // Starting v at -1 makes a failed parse fall into the range check too. A word such as
          // "-3" splits into an empty lo part, which fails.
          if (ec != std::errc() || p != t.data() + t.size() || v < 0 || v >= kMapCount)
            fail("not a map number: " + t);
          return v;
        };
        if (dash == std::string::npos) {
          lo = hi = num(w[i]);
        } else {
          lo = num(w[i].substr(0, dash));
          hi = num(w[i].substr(dash + 1));
        }
        if (lo > hi) fail("an empty range of maps: " + w[i]);
        for (int m = lo; m <= hi; ++m) area.push_back(m);
      }
      continue;
    }
    if (cmd == "courtesy") {
      words(4, 4);
      route.courtesies.push_back({number(1, 0, kMapCount - 1, "map"),
                                  number(2, 0, kMapColumns - 1, "column"),
                                  number(3, 0, kMapRows - 1, "row")});
      continue;
    }
    if (cmd == "pending" && w.size() >= 2 && w[1] == "break") {
      if (w.size() != 3 || w[2].empty()) fail("pending break \"WHAT IT LACKS\" (before a leg)");
      // The post-increment lets the first break through (0) and rejects the second.
      if (breaks++) fail("one pending break in a route: the route is checked up to it");
      breakLine = lineNo;
      breakWhy = w[2];
      continue;
    }
    if (cmd == "pending") {
      if (w.size() != 6 || (w[1] != "gate" && w[1] != "trap" && w[1] != "save"))
        fail("pending gate|trap|save MAP X Y \"WHAT IT LACKS\"");
      RouteFile::Pending g;
      g.map = number(2, 0, kMapCount - 1, "map");
      g.x = number(3, 0, kMapColumns - 1, "column");
      g.y = number(4, 0, kMapRows - 1, "row");
      g.line = lineNo;
      g.why = w[5];
      if (g.why.empty()) fail("a pending " + w[1] + " says what it lacks");
      (w[1] == "gate"   ? route.pendingGates
       : w[1] == "trap" ? route.pendingTraps
                        : route.pendingSaves)
          .push_back(g);
      continue;
    }
    Leg leg;
    leg.line = lineNo;
    leg.act = act;
    // A leg takes the break pending before it, and the break is then cleared, so it applies only
    // to the next leg.
    leg.pendingBreakLine = breakLine;
    leg.pendingBreak = breakWhy;
    breakLine = 0;
    breakWhy.clear();
    leg.area = area;
    // The text rejoins the words with single spaces, so the quotes around texts are lost.
    for (size_t i = 0; i < w.size(); ++i) leg.text += (i ? " " : "") + w[i];
    auto place = [&](size_t i) {
      leg.map = number(i, 0, kMapCount - 1, "map");
      leg.x = number(i + 1, 0, kMapColumns - 1, "column");
      leg.y = number(i + 2, 0, kMapRows - 1, "row");
    };
    if (cmd == "reach") {
      words(4, 4);
      leg.kind = Leg::Kind::Reach;
      place(1);
    } else if (cmd == "map") {
      words(2, 2);
      leg.kind = Leg::Kind::Map;
      leg.map = number(1, 0, kMapCount - 1, "map");
    } else if (cmd == "item") {
      words(2, 2);
      leg.kind = Leg::Kind::Item;
      leg.item = w[1];
    } else if (cmd == "sflag") {
      words(2, 2);
      leg.kind = Leg::Kind::SFlag;
      // An SFlag leg is stored as an item named "SFlag N" with N from 1 to 12: "sflag 3" becomes
      // "SFlag 3".
      leg.item = "SFlag " + std::to_string(number(1, 1, 12, "SFlag"));
    } else if (cmd == "talk") {
      if (w.size() < 4) fail("talk MAP X Y [answer A ...]");
      leg.kind = Leg::Kind::Talk;
      place(1);
      if (w.size() > 4) {
        // "answer" must be followed by at least one number; each number is kept in order, from 0
        // to 99.
        if (w[4] != "answer" || w.size() < 6) fail("talk MAP X Y answer A [B ...]");
        for (size_t i = 5; i < w.size(); ++i) leg.answers.push_back(number(i, 0, 99, "answer"));
      }
    } else if (cmd == "open") {
      words(4, 4);
      leg.kind = Leg::Kind::Open;
      place(1);
    } else if (cmd == "push") {
      words(5, 6);
      leg.kind = Leg::Kind::Push;
      place(1);
      static const std::map<std::string, int> dirs = {
          {"left", 0}, {"up", 1}, {"right", 2}, {"down", 3}};
      auto it = dirs.find(w[4]);
      if (it == dirs.end()) fail("push direction is left, up, right or down");
      leg.d = it->second;
      // Without a sixth word the count keeps the Leg's default.
      if (w.size() == 6) leg.count = number(5, 1, 100, "pushes");
    } else if (cmd == "throw") {
      words(5, 5);
      leg.kind = Leg::Kind::Throw;
      leg.item = w[1];
      static const char* kWaves[] = {"Extinguisher", "Shock Wave", "Napalm",   "Freeze Beam",
                                     "Meta Wave",    "Fish Suit",  "Heat Beam"};
      bool known = false;
      // The name must match one entry exactly, including case and spaces.
      for (const char* k : kWaves) known = known || leg.item == k;
      if (!known) fail("not a wave item: " + leg.item);
      place(2);
    } else if (cmd == "destroy") {
      words(3, 3);
      leg.kind = Leg::Kind::Destroy;
      leg.map = number(1, 0, kMapCount - 1, "map");
      leg.slot = number(2, 0, 99, "machine slot");
    } else if (cmd == "crumble") {
      words(2, 2);
      leg.kind = Leg::Kind::Crumble;
      leg.map = number(1, 0, kMapCount - 1, "map");
    } else if (cmd == "credits") {
      words(1, 1);
      leg.kind = Leg::Kind::Credits;
    } else {
      fail("unknown command: " + cmd);
    }
    route.legs.push_back(leg);
  }
  // A break after the last leg has no leg to attach to.
  if (breakLine)
    throw RouteFileError(name + ":" + std::to_string(breakLine) +
                         ": a pending break before no leg");
  return route;
}

RouteFile ReadRouteFile(const std::string& path) {
  // Binary mode keeps any "\r", which Words skips as whitespace.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RouteFileError(path + ": cannot open the route file");
  std::ostringstream all;
  all << in.rdbuf();
  return ParseRoute(all.str(), path);
}

}  // namespace route

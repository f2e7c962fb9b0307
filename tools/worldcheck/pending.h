// Pending lists: maps whose findings of one kind are known and waived until the world is mended.
// A list only shrinks: a listed map that has mended a listed need, or passes, fails the lint until
// its line is updated; a finding that is not listed fails it as ever.
//
// One line per map: "N: need; need; ...", with the needs as the findings name them. "#" starts a
// comment line.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/worldcheck/world_checks.h"

namespace worldcheck {

struct PendingList {
  std::filesystem::path file;
  std::map<int, std::set<std::string>> maps;
};

// Reads a list; a malformed line is reported in `errors` as "FILE:LINE: message". A missing file
// is an empty list.
PendingList ReadPendingList(const std::filesystem::path& file, std::vector<std::string>& errors);

// The line a map's needs make.
std::string PendingLine(int map, const std::set<std::string>& needs);

struct PendingOutcome {
  std::vector<std::string> failures;  // one line each
  int waivedFindings = 0;
  int pendingMaps = 0;
};

// Holds the findings of `kind` against the list.
PendingOutcome ApplyPending(const PendingList& list, const std::vector<Finding>& findings,
                            Kind kind);

}  // namespace worldcheck

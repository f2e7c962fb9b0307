// world_lint MAPS_DIR [--keeps FILE] [--record] [--pending FILE] [--similar FILE] [--pending-lines]
//
// Runs the world checks (tools/worldcheck) on the delivered maps: the game's rules, the trigger
// lint (what every map's reactions, lifts, beasts, keys and passes need) and the likeness of the
// maps. Findings of the trigger lint and of the likeness on the maps of the pending lists are
// waived; the lists only shrink. The keeps-state cells must stay within the saved-game limit and
// in the recorded order; --record rewrites the recorded order (only for a deliberate change of
// the saved-game layout). --pending-lines prints, for review, what each map lacks now, one
// pending-list line per map.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/worldcheck/pending.h"
#include "tools/worldcheck/world_checks.h"

#ifndef WORLD_LINT_KEEPS_FILE
#define WORLD_LINT_KEEPS_FILE "keeps_state.txt"
#endif
#ifndef WORLD_LINT_PENDING_FILE
#define WORLD_LINT_PENDING_FILE "pending.txt"
#endif
#ifndef WORLD_LINT_SIMILAR_FILE
#define WORLD_LINT_SIMILAR_FILE "similar_pending.txt"
#endif

namespace {

constexpr int kMaxKeepsState = 1000;
constexpr const char* kUsage =
    "usage: world_lint MAPS_DIR [--keeps FILE] [--record] [--pending FILE] [--similar FILE] "
    "[--pending-lines]\n";

int problems = 0;

void Report(const std::string& message) {
  ++problems;
  std::printf("%s\n", message.c_str());
}

void PrintPendingLines(const std::vector<worldcheck::Finding>& findings, worldcheck::Kind kind,
                       const char* title) {
  std::map<int, std::set<std::string>> byMap;
  for (const worldcheck::Finding& f : findings)
    if (f.kind == kind) byMap[f.map].insert(f.need);
  std::printf("# %s\n", title);
  for (const auto& [map, needs] : byMap)
    std::printf("%s\n", worldcheck::PendingLine(map, needs).c_str());
}

void CheckKeepsState(const worldcheck::MapSet& maps, const std::filesystem::path& keepsFile,
                     bool record, int& count) {
  const std::string keeps = worldcheck::KeepsStateList(maps, count);
  if (count > kMaxKeepsState)
    Report(std::to_string(count) + " keeps-state cells; saved games hold at most 1000");
  if (record) {
    std::ofstream(keepsFile, std::ios::binary) << keeps;
    std::printf("recorded %d keeps-state cells in %s\n", count, keepsFile.string().c_str());
    return;
  }
  std::ifstream in(keepsFile, std::ios::binary);
  std::stringstream recorded;
  recorded << in.rdbuf();
  if (!in) {
    Report("no recorded keeps-state list at " + keepsFile.string());
  } else if (recorded.str() != keeps) {
    std::istringstream a(recorded.str()), b(keeps);
    std::string la, lb;
    int line = 1;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
    Report("keeps-state cells differ from " + keepsFile.string() + " at entry " +
           std::to_string(line) + " (recorded '" + la + "', maps '" + lb +
           "'): saved games would no longer load; re-record only for a deliberate change");
  }
}

// Holds the findings of one pendable kind against its list; returns the line for the summary.
std::string HoldToList(const std::vector<worldcheck::Finding>& findings, worldcheck::Kind kind,
                       const std::filesystem::path& file, const char* name) {
  std::vector<std::string> errors;
  const worldcheck::PendingList list = worldcheck::ReadPendingList(file, errors);
  for (const std::string& e : errors) Report(e);
  const worldcheck::PendingOutcome outcome = worldcheck::ApplyPending(list, findings, kind);
  for (const std::string& f : outcome.failures) Report(f);
  return std::string(name) + ": " + std::to_string(outcome.waivedFindings) +
         " finding(s) pending on " + std::to_string(outcome.pendingMaps) + " map(s) of " +
         file.filename().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder;
  std::filesystem::path keepsFile = WORLD_LINT_KEEPS_FILE;
  std::filesystem::path pendingFile = WORLD_LINT_PENDING_FILE;
  std::filesystem::path similarFile = WORLD_LINT_SIMILAR_FILE;
  bool record = false, pendingLines = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--record") {
      record = true;
    } else if (a == "--pending-lines") {
      pendingLines = true;
    } else if (a == "--keeps" && i + 1 < argc) {
      keepsFile = argv[++i];
    } else if (a == "--pending" && i + 1 < argc) {
      pendingFile = argv[++i];
    } else if (a == "--similar" && i + 1 < argc) {
      similarFile = argv[++i];
    } else if (folder.empty()) {
      folder = a;
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }

  const worldcheck::LoadedWorld world = worldcheck::LoadWorldFolder(folder);
  for (const worldcheck::Finding& f : world.unreadable) Report(f.message);
  if (!world.Complete()) {
    std::printf("world_lint: %d problem(s); later checks need every map\n", problems);
    return 1;
  }

  const std::vector<worldcheck::Finding> findings = worldcheck::CheckWorld(world.maps);
  if (pendingLines) {
    PrintPendingLines(findings, worldcheck::Kind::Trigger, "trigger lint");
    PrintPendingLines(findings, worldcheck::Kind::Similar, "likeness");
    return 0;
  }
  for (const worldcheck::Finding& f : findings)
    if (f.kind == worldcheck::Kind::Rule) Report(f.message);
  int count = 0;
  CheckKeepsState(world.maps, keepsFile, record, count);
  const std::string triggers =
      HoldToList(findings, worldcheck::Kind::Trigger, pendingFile, "trigger lint");
  const std::string likeness =
      HoldToList(findings, worldcheck::Kind::Similar, similarFile, "likeness");
  std::printf("%s\n%s\n", triggers.c_str(), likeness.c_str());
  std::printf("world_lint: %d keeps-state cells, %d problem(s)\n", count, problems);
  return problems == 0 ? 0 : 1;
}

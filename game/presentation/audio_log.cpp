/*
 * Keeps a process-wide list of sound and music calls and turns each one into a single JSON object
 * line. RecordAudioCall appends calls in order, AudioCalls reads them back and ClearAudioCalls
 * empties the list. AudioCallJson writes only the fields that matter for the call's kind.
 */
#include "game/presentation/audio_log.h"

#include <charconv>

namespace {

// A function-local static, created on first use.
std::vector<AudioCall>& Log() {
  static std::vector<AudioCall> log;
  return log;
}

// Gives the shortest text that reads back to the same double: 100 gives "100" and 0.5 gives "0.5".
std::string Number(double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Escapes only quotes and backslashes, so \item.wav becomes \\item.wav; other characters pass
// through unchanged.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

const std::vector<AudioCall>& AudioCalls() { return Log(); }
void ClearAudioCalls() { Log().clear(); }
void RecordAudioCall(AudioCall call) { Log().push_back(std::move(call)); }

std::string AudioCallJson(const AudioCall& c) {
  std::string s = "{\"what\":" + Quoted(c.What);
  if (!c.File.empty()) s += ",\"file\":" + Quoted(c.File);
  // A negative slot means no slot, so the field is left out.
  if (c.Slot >= 0) s += ",\"slot\":" + Number(c.Slot);
  if (c.What == "play") {
    s += ",\"flags\":" + Number(c.Flags) + ",\"volume\":" + Number(c.Volume) +
         ",\"frequency\":" + Number(c.Frequency) + ",\"pan\":" + Number(c.Pan);
  }
  if (c.What == "music-tempo" || c.What == "music-volume") s += ",\"value\":" + Number(c.Value);
  return s + "}";
}

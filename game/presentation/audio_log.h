// Every sound and music call the game makes, in order, so tests and the scenario runner can
// check what was heard without an audio device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AudioCall {
  // "load", "play", "stop", "music-load", "music-play", "music-stop", "music-tempo",
  // "music-volume"
  std::string What;
  std::string File;  // as the game names it ("\item.wav")
  int Slot = -1;
  int Flags = 0;
  int32_t Volume = 0;
  int32_t Frequency = 0;
  int32_t Pan = 0;
  double Value = 0;  // tempo factor, or master volume in hundredths of a decibel
};

const std::vector<AudioCall>& AudioCalls();
void ClearAudioCalls();
void RecordAudioCall(AudioCall call);
// One line of JSON with the fields that matter for the kind of call.
std::string AudioCallJson(const AudioCall& call);

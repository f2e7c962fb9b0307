// Sound effects: five numbered slots, each loaded afresh from a WAV file of the data folder, and
// the fixed shortcuts the game's mechanisms call.
#pragma once

#include <cstdint>
#include <string>

class SoundMixer;

// Opens the audio device; without one the game runs silent and says so once.
void InitSound();
// Loads the game's file name ("\item.wav") into a slot, cutting the slot's old sound. A missing
// or unreadable file ends the game with a message naming it.
void LoadSound(const std::string& name, int slot);
// Pan, then frequency, then volume, then play (flags 1 loops). Errors are ignored.
void PlaySound(int slot, int flags, int32_t volume, int32_t frequency, int32_t pan);
void StopAndRewindSound(int slot);
void ReleaseSound();

// The mixer of the five slots (also mixes the music into the device stream).
SoundMixer& Mixer();

void PlaySbatter();
void PlayItem();
void PlayClock();
void PlayHey();
void PlayFlatten();
void PlayWhp();
void PlayPicpic();
void PlayExposion();
// Panned by the column's distance from the character.
void PlayKabom(double x);
void PlayPlug(double x);
void PlayKinky(double x);
void PlayMusk(double x);
void PlayCurta(double x);
void PlayRandomCry(double x);

// Background music: one MIDI file at a time, synthesised with fluidsynth and mixed into the
// sound device's stream.
#pragma once

#include <cstdint>
#include <string>

// Loads the first file (names as the game writes them, "\DedarididU.mid"); does not play.
void InitMusic(const std::string& name);
// A missing file ends the game with a message naming it, even with the music off.
void LoadMusic(const std::string& name);
// -1 repeats without end.
void LoopMusic(int32_t repeats);
// Playing and stopping do nothing while MusicOff is set.
void PlayMusic();
void StopMusic();
void CloseMusic();
// Master volume level x 42 - 3000 hundredths of a decibel.
void SetMusicVolume(uint8_t level);
// The level last given to SetMusicVolume (60 before any), for the settings kept between games.
uint8_t MusicVolume();
void SetMusicTempo(double factor);

// Device side: the rate to synthesise at, and adding `frames` of music into two buffers.
void SetMusicOutputRate(int rate);
// Loads the instruments; called once a device will render music (RenderMusic also does it).
void PrepareMusicOutput();
void RenderMusic(float* left, float* right, int frames);
// Position of the playing file in MIDI ticks; -1 when nothing plays.
int MusicTick();

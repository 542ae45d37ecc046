// Every sound the game loads, starts or fades goes through these calls. A missing sound (null) plays
// as silence.
#pragma once

#include <SDL/SDL_mixer.h>

// A sound or a tune from its file; null when the file is missing or cannot be read.
Mix_Chunk* loadChunk(const char* path);
Mix_Music* loadMusic(const char* path);

// Plays `chunk` once on the first free channel, with no time limit.
void playChunk(Mix_Chunk* chunk);

// Starts `music` with SDL_mixer's loop count.
void playMusic(Mix_Music* music, int loops);

// Fades the music and every channel out over `ms` milliseconds.
void fadeOutSounds(int ms);

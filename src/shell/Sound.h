// Every sound the game starts goes through these two calls. A missing sound (null) plays as silence.
#pragma once

#include <SDL/SDL_mixer.h>

// Plays `chunk` once on the first free channel, with no time limit.
void playChunk(Mix_Chunk* chunk);

// Starts `music` with SDL_mixer's loop count.
void playMusic(Mix_Music* music, int loops);

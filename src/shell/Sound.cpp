#include "shell/Sound.h"

#include "shell/FrameSeam.h"

void playChunk(Mix_Chunk* chunk) {
    reportSoundPlayed(chunk);
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void playMusic(Mix_Music* music, int loops) {
    reportSoundPlayed(music);
    if (music) Mix_PlayMusic(music, loops);
}

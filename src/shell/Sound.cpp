/*
 * Passes loads, plays and fades to SDL_mixer and tells reportSound of each. Loads report
 * afterwards, since the report carries the resulting pointer.
 */
#include "shell/Sound.h"

#include "shell/FrameSeam.h"

Mix_Chunk* loadChunk(const char* path) {
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    reportSound({_Sound_Report::Loaded, chunk, path, 0});
    return chunk;
}

Mix_Music* loadMusic(const char* path) {
    Mix_Music* music = Mix_LoadMUS(path);
    reportSound({_Sound_Report::Loaded, music, path, 0});
    return music;
}

void playChunk(Mix_Chunk* chunk) {
    // Reported before the null test, so a missing sound still counts as played.
    reportSound({_Sound_Report::Played, chunk, nullptr, 0});
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void playMusic(Mix_Music* music, int loops) {
    reportSound({_Sound_Report::Played, music, nullptr, loops});
    if (music) Mix_PlayMusic(music, loops);
}

void fadeOutSounds(int ms) {
    reportSound({_Sound_Report::Faded, nullptr, nullptr, ms});
    Mix_FadeOutMusic(ms);
    Mix_FadeOutChannel(-1, ms);
}

#include "shell/FrameSeam.h"

namespace {
_Frame_Seam Seam;
bool Seam_Installed = false;
} // namespace

void setFrameSeam(const _Frame_Seam* seam) {
    Seam_Installed = seam != nullptr;
    if (seam) Seam = *seam;
}

Uint32 clockTicks() { return Seam_Installed ? Seam.ticks(Seam.context) : SDL_GetTicks(); }

void clockDelay(Uint32 ms) {
    if (Seam_Installed) Seam.delay(Seam.context, ms);
    else SDL_Delay(ms);
}

void reportPaced() {
    if (Seam_Installed && Seam.paced) Seam.paced(Seam.context);
}

void reportSound(const _Sound_Report& report) {
    if (Seam_Installed && Seam.sound) Seam.sound(Seam.context, report);
}

bool keyTableDown(int sym) {
    if (Seam_Installed && Seam.keyDown) return Seam.keyDown(Seam.context, sym);
    int count = 0;
    const Uint8* table = SDL_GetKeyState(&count);
    return table && sym >= 0 && sym < count && table[sym] != 0;
}

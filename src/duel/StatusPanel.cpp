// The status panel: both panel pictures show player 1's face by charged chi level; the left bar
// grows with the current charge, the right one is always full.
#include "duel/StatusPanel.h"

#include "duel/DrawPicture.h"
#include "duel/Knight.h"
#include "shell/System.h"

namespace {

constexpr int Bar_Growth = 38; // pixels per chiLevelRetard frames of holding
constexpr int Bar_Rest = 16;   // pixels shown at rest

// The bar's cut is limited by the colour picture's width, which the blit clips to. A
// chiLevelRetard of 0 (the editor can set it) counts as 1: the bar then fills
// within a few frames of holding.
Uint16 energyBarWidth(const _Knight& knight) {
    const int perLevel = knight.chiLevelRetard == 0 ? 1 : knight.chiLevelRetard;
    return Uint16(knight.chargeCount * Bar_Growth / perLevel + Bar_Rest);
}

} // namespace

void ShowPanel(_Knight& knight, _System& system) {
    system.eBarClip.w = energyBarWidth(knight);
    knight.faceFrame = 0;
    if (knight.chiLevel > 0) knight.faceFrame = 1;
    if (knight.chiLevel > 2) knight.faceFrame = 2;

    SDL_Surface* screen = system.screen;
    SDL_Surface* face = knight.faceImage[knight.faceFrame];
    drawPicture(system.panelImg, screen, system.panelLeft);
    drawPicture(system.panelImg, screen, system.panelRight);
    drawPicture(face, screen, system.faceLeft);
    drawPicture(face, screen, system.faceRight);
    drawPicture(system.eBarColorImg, screen, system.eBarColorLeft, &system.eBarClip);
    drawPicture(system.eBarCoverImg, screen, system.eBarCoverLeft);
    drawPicture(system.eBarColorImg, screen, system.eBarColorRight);
    drawPicture(system.eBarCoverImg, screen, system.eBarCoverRight);
}

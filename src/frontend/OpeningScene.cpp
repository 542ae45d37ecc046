// The opening: a river landscape emerges from black, a sunset fades over it and a poem strip
// slides in from the right; it hands over to the title, or on button D straight to the duel.
#include "frontend/OpeningScene.h"

#include "frontend/Sprite.h"
#include "input/KeyMap.h"
#include "input/ScreenInput.h"
#include "shell/Display.h"
#include "shell/FrameSeam.h"
#include "shell/ImageLoader.h"
#include "shell/Pace.h"
#include "shell/System.h"

namespace {

constexpr int Last_Frame = 600;        // the scene times out once more frames than this have run
constexpr Uint8 Landscape_Alpha = 60;  // the landscape never covers more than this
constexpr Uint8 Sunset_Alpha_Top = 252; // the sunset stops rising above this (it ends at 254)

} // namespace

void GL001(_System& system) {
    _Object landscape = {};
    _Object sunset = {};
    _Object strip = {};
    landscape.image = loadPicture("./Scene/001Open/YangtzeRiver.jpg", {Black_Key, Fades});
    sunset.image = loadPicture("./Scene/001Open/Sunset.jpg", {Black_Key, Fades});
    strip.image = Image_Loader("./Scene/001Open/poem.gif", true);
    strip.rect.x = system.width;

    clockDelay(1000); // a second of what the screen already shows before anything is drawn

    Scene_Done = false;
    int frame = 0;
    Uint8 landscapeAlpha = 0;
    Uint8 sunsetAlpha = 0;
    setSpriteAlpha(sunset.image, sunsetAlpha);
    // The fixed keys and player 1's pad; only flags are read here, so nothing counts.
    _Screen_Input input;
    input.feeds = {{&system.key, &Fixed_Key_Map, Player_One}};

    // The screen is never cleared: each frame blends over the last, so the picture emerges from
    // black and the strip's old places fade out under the following blends.
    while (!Scene_Done) {
        ++frame;
        if (landscapeAlpha < Landscape_Alpha) ++landscapeAlpha;
        setSpriteAlpha(landscape.image, landscapeAlpha);
        drawSprite(landscape, system.screen);
        if (frame > 300 && sunsetAlpha <= Sunset_Alpha_Top) {
            sunsetAlpha = Uint8(sunsetAlpha + 2);
            setSpriteAlpha(sunset.image, sunsetAlpha);
        }
        drawSprite(sunset, system.screen);
        drawSprite(strip, system.screen);
        if (strip.rect.x > 0) strip.rect.x = Sint16(strip.rect.x - 2);
        SDL_Flip(system.screen);
        Game_Pace();

        takeFrameInput(system, input);
        // Tested in this order, so of several in one frame the last decides where the run goes.
        if (system.key.esc) Game_Quit = Scene_Done = true;
        if (system.key.btnA || frame > Last_Frame) {
            Scene_Done = true;
            Scene_idx = Scene_Title;
        }
        if (system.key.btnD) {
            Scene_Done = true;
            Scene_idx = Scene_Arena;
        }
    }

    if (!Game_Quit) EatLeft(system.screen);
    releaseImage(landscape.image);
    releaseImage(sunset.image);
    releaseImage(strip.image);
}

// The title: the tune, a dragon fading in, dragons drifting, the two title words sliding in, the
// "II" seal with its shake, and the scroll with the menu (start the duel, window, full screen).
#include "frontend/TitleScene.h"

#include <SDL/SDL_mixer.h>
#include <cstdlib>
#include <initializer_list>

#include "frontend/Sprite.h"
#include "input/KeyMap.h"
#include "input/ScreenInput.h"
#include "shell/Display.h"
#include "shell/FrameSeam.h"
#include "shell/ImageLoader.h"
#include "shell/Pace.h"
#include "shell/Sound.h"
#include "shell/System.h"

namespace {

constexpr int Drifters = 5;
constexpr int Seal_Frame = 160;        // the seal sounds here; the "II" sign shows from the next frame
constexpr int Shake_Until = 179;       // the sign shakes up to this frame
constexpr Uint16 Menu_Opening = 15;    // frames the menu shows before it takes keys
constexpr int Start_Hold = 60;         // frames the menu stays up after the duel is chosen
constexpr int Fade_Ms = 200;

// Everything the title loads; all of it lives exactly as long as the scene.
struct _Title {
    _Object background, dragon, firstWord, secondWord, sign, pointer, lines, scroll;
    _Object drifters[Drifters];
    Sint16 targetAlpha[Drifters];
    Sint16 currentAlpha[Drifters];
    Mix_Music* tune;
    Mix_Chunk* seal;
    Mix_Chunk* select;
    Mix_Chunk* start;
    Mix_Chunk* popup;
    int frame;
    Uint8 dragonAlpha;
    bool menuOpen;
    Sint16 menuLine;   // 1 start, 2 window, 3 full screen
    Uint16 menuFrame;  // frames since the menu opened
    // The scene before left a press as the last event it took: until the title takes an event of
    // its own, that press opens the menu as one taken here would.
    bool pressFromBefore;
    // The fixed keys and player 1's pad, counted every frame, menu or not; until the menu opens
    // every key counts.
    _Screen_Input input;
};

// Halving that rounds down, also for a picture wider than the screen.
int floorHalf(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

void loadPictures(_Title& title, const _System& system) {
    const int W = system.width;
    const int H = system.height;
    title.background.image = Image_Loader("./Scene/000Title/Title_BG.jpg");
    title.dragon.image = loadPicture("./Scene/000Title/Title_DragonL.gif", {White_Key, Fades});
    title.dragon.rect.x = 5;
    title.firstWord.image = Image_Loader("./Scene/000Title/Title_brakmor.gif", true);
    title.firstWord.rect.x = Sint16(W);
    title.firstWord.rect.y = Sint16(H - imageHeight(title.firstWord.image));
    title.firstWord.speedX = -7;
    title.secondWord.image = Image_Loader("./Scene/000Title/Title_drosk.gif", true);
    title.secondWord.rect.y =
        Sint16(H - imageHeight(title.firstWord.image) - imageHeight(title.secondWord.image));
    title.secondWord.speedX = 4;
    title.sign.image = Image_Loader("./Scene/000Title/Title_II.gif", true);
    title.sign.rect.x = Sint16(W - imageWidth(title.sign.image));
    // Each drifter has its own copy of the picture, since each fades on its own.
    for (_Object& drifter : title.drifters)
        drifter.image = loadPicture("./Scene/000Title/Title_DragonS.gif", {White_Key, Fades});
}

// The drifters' start values, drawn pass by pass in this order.
void scatterDrifters(_Title& title) {
    for (_Object& d : title.drifters) d.posX = Sint16(std::rand() % 640);
    for (_Object& d : title.drifters) d.posY = Sint16(std::rand() % 320);
    for (_Object& d : title.drifters) d.speedX = Sint16(std::rand() % 5 - 10);
    for (_Object& d : title.drifters) d.speedY = Sint16(std::rand() % 5 - 2);
    for (int i = 0; i < Drifters; ++i) {
        title.currentAlpha[i] = 0;
        title.targetAlpha[i] = Sint16(std::rand() % 150);
        // Each dragon changes course once, one a second after the title has built up: at the
        // frames 200, 300, 400, 500 and 600 (the course changes in the move where the timer
        // reaches 0, and the timer then runs on for years before it comes round again).
        title.drifters[i].timer = -(200 + 100 * i);
    }
}

void loadMenu(_Title& title, int W) {
    title.pointer.image = Image_Loader("./Scene/000Title/Pointer.gif", true);
    title.lines.image = Image_Loader("./Scene/000Title/Options.gif", true);
    title.scroll.image = Image_Loader("./Scene/000Title/Scroll.gif", true);
    title.scroll.rect.x = Sint16(floorHalf(W - imageWidth(title.scroll.image)));
    title.scroll.rect.y = 150;
    title.lines.rect.x = Sint16(title.scroll.rect.x + 155);
    title.lines.rect.y = 250;
    title.pointer.rect.x = Sint16(title.lines.rect.x - 65);
    title.pointer.rect.y = Sint16(title.lines.rect.y - 5);
}

// A missing sound or tune loads as null and plays as silence.
void loadSounds(_Title& title) {
    title.tune = loadMusic("./Scene/000Title/title1.mp3");
    title.seal = loadChunk("./Scene/000Title/sealII.wav");
    title.select = loadChunk("./Scene/000Title/select.wav");
    title.start = loadChunk("./Scene/000Title/start.wav");
    title.popup = loadChunk("./Scene/000Title/Mpopup.wav");
}

void slideWords(_Title& title, int W) {
    _Object& first = title.firstWord;
    first.rect.x = Sint16(first.rect.x + first.speedX);
    if (first.rect.x < 0) first.rect.x = 0;
    _Object& second = title.secondWord;
    second.rect.x = Sint16(second.rect.x + second.speedX);
    const int rightmost = W - imageWidth(second.image);
    if (second.rect.x > rightmost) second.rect.x = Sint16(rightmost);
}

void driftDragons(_Title& title, SDL_Surface* screen) {
    if (title.frame % 100 == 0)
        for (Sint16& target : title.targetAlpha) target = Sint16(std::rand() % 120);
    // Once a dragon reaches its target it flickers between the target and one above it.
    for (int i = 0; i < Drifters; ++i) {
        if (title.currentAlpha[i] <= title.targetAlpha[i]) ++title.currentAlpha[i];
        else --title.currentAlpha[i];
    }
    for (int i = 0; i < Drifters; ++i) setSpriteAlpha(title.drifters[i].image, Uint8(title.currentAlpha[i]));
    for (_Object& drifter : title.drifters) ObjMover(drifter, screen, 1);
}

void drawMenu(const _Title& title, SDL_Surface* screen, bool withPointer) {
    drawSprite(title.scroll, screen);
    drawSprite(title.lines, screen);
    if (withPointer) drawSprite(title.pointer, screen);
}

// A direction acts on the frame it is first seen and then every 10 frames while it stays held.
bool stepDue(Uint8 pressed, Uint16 hold) { return pressed && hold % 10 == 1; }

void menuStep(_Title& title, _System& system) {
    ++title.menuFrame;
    if (title.menuFrame == 1) {
        fadeOutSounds(Fade_Ms);
        playChunk(title.popup);
    }
    if (title.menuFrame > Menu_Opening) {
        const _Key_State& key = system.key;
        title.pointer.rect.y = Sint16(title.lines.rect.y - 5 + 48 * (title.menuLine - 1));
        if (stepDue(key.down, key.downHold) || stepDue(key.right, key.rightHold)) {
            playChunk(title.select);
            if (++title.menuLine > 3) title.menuLine = 1;
        }
        if (stepDue(key.up, key.upHold) || stepDue(key.left, key.leftHold)) {
            playChunk(title.select);
            if (--title.menuLine < 1) title.menuLine = 3;
        }
        // Button A acts on its flag, in every frame it stays down.
        if (key.btnA && title.menuLine == 1) {
            Scene_Done = true;
            Scene_idx = Scene_Arena;
            playChunk(title.start);
        }
        if (key.btnA && title.menuLine == 2) setGameWindow(system);
        if (key.btnA && title.menuLine == 3) setGameFullScreen(system);
    }
    drawMenu(title, system.screen, true);
}

void titleFrame(_Title& title, _System& system) {
    SDL_Surface* screen = system.screen;
    ++title.frame;
    slideWords(title, system.width);
    drawSprite(title.background, screen);
    if (title.dragonAlpha <= 199) {
        ++title.dragonAlpha;
        setSpriteAlpha(title.dragon.image, title.dragonAlpha);
    }
    drawSprite(title.dragon, screen);
    driftDragons(title, screen);
    drawSprite(title.firstWord, screen);
    drawSprite(title.secondWord, screen);
    if (title.frame > Seal_Frame) drawSprite(title.sign, screen);
    if (title.frame == Seal_Frame && !title.menuOpen) playChunk(title.seal);
    if (title.frame == 1) playMusic(title.tune, 1);
    // The shake counts from the first frame, while the sign is still hidden: 30 steps right and
    // 29 left leave it 4 pixels right of where it started.
    if (title.frame <= Shake_Until) {
        if (title.frame % 6 == 0) title.sign.rect.x = Sint16(title.sign.rect.x - 4);
        if (title.frame % 6 == 3) title.sign.rect.x = Sint16(title.sign.rect.x + 4);
    }

    // Until the menu opens any press opens it, and any event taken cancels a press left from before.
    title.input.everyKey = !title.menuOpen;
    bool pressed = false;
    const std::vector<_Input_Event> taken = takeFrameInput(system, title.input);
    for (const _Input_Event& event : taken) pressed = pressed || event.down;
    if (!taken.empty()) title.pressFromBefore = false;
    if (title.menuOpen) menuStep(title, system);
    SDL_Flip(system.screen);
    Game_Pace();

    if (system.key.esc) Game_Quit = Scene_Done = true;
    if (pressed || title.pressFromBefore) title.menuOpen = true;
}

// The chosen duel is announced: the menu stays up with a blinking pointer while the start sounds.
void holdMenuForTheStart(const _Title& title, _System& system) {
    for (int countdown = Start_Hold; countdown >= 1; --countdown) {
        drawMenu(title, system.screen, countdown % 12 <= 4);
        SDL_Flip(system.screen);
        Game_Pace();
    }
}

// Freeing a sound also stops it.
void releaseTitle(_Title& title) {
    for (_Object& drifter : title.drifters) releaseImage(drifter.image);
    for (_Object* sprite : {&title.background, &title.dragon, &title.firstWord, &title.secondWord,
                            &title.sign, &title.pointer, &title.lines, &title.scroll})
        releaseImage(sprite->image);
    for (Mix_Chunk* chunk : {title.seal, title.select, title.start, title.popup}) Mix_FreeChunk(chunk);
    Mix_FreeMusic(title.tune);
}

} // namespace

void GL000(_System& system) {
    _Title title = {};
    loadPictures(title, system);
    scatterDrifters(title);
    loadMenu(title, system.width);
    loadSounds(title);
    clockDelay(500);

    Scene_Done = false;
    title.frame = 0;
    title.dragonAlpha = 0;
    title.menuOpen = false;
    title.menuLine = 1;
    title.menuFrame = 0;
    title.pressFromBefore = system.lastInput.kind != _Input_Kind::None && system.lastInput.down;
    title.input.feeds = {{&system.key, &Fixed_Key_Map, Player_One}};
    title.input.counts = true;
    while (!Scene_Done) titleFrame(title, system);

    if (Scene_idx == Scene_Arena) holdMenuForTheStart(title, system);
    releaseTitle(title);
}

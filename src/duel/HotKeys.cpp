#include "duel/HotKeys.h"

#include "editor/ParameterEditor.h"
#include "input/KeyRedefine.h"
#include "shell/System.h"

namespace {

const SDLKey Hot_Keys[] = {SDLK_e, SDLK_F1};

// Only a press or a release of `sym` counts: other events share the record's bytes and must not
// be read as keys.
bool isKeyEvent(const SDL_Event& event, SDLKey sym) {
    return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == sym;
}

} // namespace

void noticeHotKey(const SDL_Event& event, SDLKey& hotKey) {
    for (SDLKey sym : Hot_Keys) {
        if (isKeyEvent(event, sym)) hotKey = sym;
    }
}

_Keys_Read arenaKeysRead(const std::vector<_Key_Reader>& players) {
    return keysReadBy(players, std::vector<int>(std::begin(Hot_Keys), std::end(Hot_Keys)));
}

// One screen a frame, the one of the later key: the screen takes the keys that follow, up to the
// one that closes it, so the key that opened one screen never opens the other as well.
void runHotKeys(_System& system, _Database& database, _Knight& playerOne, _Key_State_MP& playerOneKeys,
                SDLKey& hotKey) {
    const SDLKey taken = hotKey;
    hotKey = SDLK_UNKNOWN;
    if (taken == SDLK_e) Player_Editor(system, playerOne, database);
    else if (taken == SDLK_F1) KeyReDefine(system, playerOneKeys);
}

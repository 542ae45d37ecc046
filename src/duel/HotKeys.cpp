#include "duel/HotKeys.h"

#include "editor/ParameterEditor.h"
#include "input/KeyRedefine.h"
#include "shell/System.h"

namespace {

const SDLKey Hot_Keys[] = {SDLK_e, SDLK_F1};

} // namespace

void noticeHotKeys(const std::vector<_Input_Event>& taken, SDLKey& hotKey) {
    for (const _Input_Event& event : taken) {
        if (event.kind != _Input_Kind::Key) continue;
        for (SDLKey sym : Hot_Keys) {
            if (event.sym == sym) hotKey = sym;
        }
    }
}

std::vector<int> hotKeySyms() { return std::vector<int>(std::begin(Hot_Keys), std::end(Hot_Keys)); }

// One screen a frame, the one of the later key: the screen takes the keys that follow, up to the
// one that closes it, so the key that opened one screen never opens the other as well.
void runHotKeys(_System& system, _Database& database, _Knight& playerOne, _Key_State_MP& playerOneKeys,
                SDLKey& hotKey) {
    const SDLKey taken = hotKey;
    hotKey = SDLK_UNKNOWN;
    if (taken == SDLK_e) Player_Editor(system, playerOne, database);
    else if (taken == SDLK_F1) KeyReDefine(system, playerOneKeys);
}

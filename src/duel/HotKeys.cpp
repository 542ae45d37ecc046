#include "duel/HotKeys.h"

#include "editor/ParameterEditor.h"
#include "input/KeyRedefine.h"
#include "shell/System.h"

namespace {

// Only a press or a release of `sym` counts: other events share the record's bytes and must not
// be read as keys.
bool isKeyEvent(const SDL_Event& event, SDLKey sym) {
    return (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == sym;
}

} // namespace

// Each test reads the event record as it stands: after the editor it holds the editor's closing
// q, so one key never opens both screens.
void runHotKeys(_System& system, _Database& database, _Knight& playerOne, _Key_State_MP& playerOneKeys) {
    if (isKeyEvent(system.lastEvent, SDLK_e)) Player_Editor(system, playerOne, database);
    if (isKeyEvent(system.lastEvent, SDLK_F1)) KeyReDefine(system, playerOneKeys);
}

#include "duel/HotKeys.h"

// The tool screens are not built yet; the arena calls this at the end of every frame.
void runHotKeys(_System&, _Database&, _Knight&, _Key_State_MP&) {}

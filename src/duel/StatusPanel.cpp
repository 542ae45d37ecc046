#include "duel/StatusPanel.h"

// Drawn once the duel is built.
void ShowPanel(_Knight&, _System&) {}

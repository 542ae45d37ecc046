#include "duel/Knight.h"

// The chi effects are built with the duel.
void _Knight::AttackChi(_Knight&) {}
void _Knight::AttackChi2(_Knight&, short) {}

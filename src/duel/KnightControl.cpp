#include "duel/Knight.h"

// The knight's control is built with the duel.
void _Knight::Key_Action(_Knight&) {}
void _Knight::FunctionAB(_Knight&) {}

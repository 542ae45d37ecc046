#include "input/KeyRedefine.h"

// Built with the tool screens.
void KeyReDefine(_System&, _Key_State_MP&) {}
void Key_Action_ReDef(_System&, _Key_State_MP&) {}

// The status panel along the bottom of the arena: faces and energy bars.
#pragma once

struct _Knight;
struct _System;

void ShowPanel(_Knight& knight, _System& system);

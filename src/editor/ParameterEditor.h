// The parameter editor: player 1 retunes their knight and changes its loadout over the frozen arena.
#pragma once

struct _System;
struct _Knight;
struct _Database;
struct _Font;

// Runs the editor on `knight` until the q key is pressed or released; the knight keeps every
// change. The cursor lives in the knight's opMenu (page) and opItem (line), reset on opening.
void Player_Editor(_System& system, _Knight& knight, _Database& database);

// One frame of input on the knight's own key state: line and page moves with their wraps, the
// effects of buttons A and B, and the cursor mark.
void Player_Editor_op(_System& system, _Knight& knight, _Database& database, _Font& fonts);

// Putting catalogue entries on a knight. Entry numbers are not range-checked: callers keep them
// within the catalogue's counts.
#pragma once

struct _Knight;
struct _Database;

void IniHero01(_Knight& knight, _Database& database);
void IniKnight(short entry, _Knight& knight, _Database& database);
void IniWeapon(short entry, _Knight& knight, _Database& database);
void IniHorse(short entry, _Knight& knight, _Database& database);
void IniChi(short entry, _Knight& knight, _Database& database);
void IniChi2(short entry, _Knight& knight, _Database& database);

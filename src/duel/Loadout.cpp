#include "duel/Loadout.h"

// The loadout is built with the catalogue.
void IniHero01(_Knight&, _Database&) {}
void IniKnight(short, _Knight&, _Database&) {}
void IniWeapon(short, _Knight&, _Database&) {}
void IniHorse(short, _Knight&, _Database&) {}
void IniChi(short, _Knight&, _Database&) {}
void IniChi2(short, _Knight&, _Database&) {}

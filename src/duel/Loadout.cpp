// Putting catalogue entries on a knight: names, tuning values and borrowed picture handles.
#include "duel/Loadout.h"

#include <SDL/SDL_mixer.h>
#include <iterator>
#include <vector>

#include "content/Database.h"
#include "duel/Knight.h"
#include "shell/Sound.h"

namespace {

constexpr int Knight_Faces = 4;

// The knights' sounds stay loaded until the game ends. They are listed here for that whole time, in
// a list that is never torn down, so they are held, not lost, when the process exits.
std::vector<Mix_Chunk*>& soundsKeptUntilExit() {
    static auto* kept = new std::vector<Mix_Chunk*>;
    return *kept;
}

// A file that cannot be opened or read leaves a null chunk, which plays as silence.
Mix_Chunk* loadSound(const char* path) {
    Mix_Chunk* sound = loadChunk(path);
    if (sound) soundsKeptUntilExit().push_back(sound);
    return sound;
}

template <typename Picture, int Count>
void copyPictures(Picture* (&to)[Count], Picture* const* from) {
    for (int i = 0; i < Count; ++i) to[i] = from[i];
}

} // namespace

// Every knight starts as Tavrin on the blue horse with the blue lance, at the same spot.
void IniHero01(_Knight& knight, _Database& database) {
    IniKnight(1, knight, database);
    knight.posX = 320;
    knight.posY = 360;
    IniHorse(0, knight, database);
    IniWeapon(1, knight, database);
    IniChi(0, knight, database);
    IniChi2(0, knight, database);

    static const char* const Chi_Sound_Files[] = {"./Chi/chiLv0.wav", "./Chi/chiLv1.wav",
                                                  "./Chi/chiLv2.wav", "./Chi/chiLv3.wav",
                                                  "./Chi/chiLv4.wav"};
    static_assert(std::size(Chi_Sound_Files) == std::size(decltype(knight.chiSound){}));
    for (size_t level = 0; level < std::size(Chi_Sound_Files); ++level)
        knight.chiSound[level] = loadSound(Chi_Sound_Files[level]);
    knight.chi2Sound = loadSound("./Chi2/chi2.wav");
}

// The weapon carried stays, even one this knight could not take up itself; position, timers and
// flags keep their values. The new knight faces right, which ends a turn that was running: a turn
// flag left set without a turning facing would never be cleared.
void IniKnight(short entry, _Knight& knight, _Database& database) {
    const _Knight_Data& e = database.knight[entry];
    knight.knightIndex = entry;
    knight.knightName = e.name;
    knight.weaponType = Uint16(e.weaponType);
    knight.facing = Facing_Right;
    knight.turning = 0;
    knight.atkRetard = e.atkRetard;
    knight.atkChiRetard = e.atkChiRetard;
    knight.CastRetard = e.CastRetard;
    knight.chi2Cdt = e.chi2Cdt;
    knight.chi2CycleMax = e.chi2CycleMax;
    knight.chiLevelRetard = e.chiLevelRetard;
    knight.faceFrame = 0;
    knight.knightFrame = 0;
    copyPictures(knight.faceImage, e.img);
    copyPictures(knight.knightImage, e.img + Knight_Faces);
}

// A weapon of another kind is refused without a word; the empty weapon 0 fits every knight.
void IniWeapon(short entry, _Knight& knight, _Database& database) {
    const _Weapon_Data& e = database.weapon[entry];
    if (entry != 0 && e.weaponType != knight.weaponType) return;
    knight.weaponIndex = entry;
    knight.weaponName = e.name;
    knight.weaponDescription = e.description;
    knight.Attack = e.Attack;
    knight.Defence = e.Defence;
    knight.weaponIcon = e.icon;
    copyPictures(knight.weaponImage, e.img);
}

void IniHorse(short entry, _Knight& knight, _Database& database) {
    const _Horse_Data& e = database.horse[entry];
    knight.horseIndex = entry;
    knight.horseName = e.name;
    knight.speed = e.speed;
    knight.backwardRetard = e.backwardRetard;
    knight.turnRetard = e.turnRetard;
    knight.yRetard = e.yRetard;
    knight.turnTimer = e.turnTimer;
    knight.brakeTimer = e.brakeTimer;
    copyPictures(knight.horseImage, e.img);
}

void IniChi(short entry, _Knight& knight, _Database& database) {
    const _Chi_Data& e = database.chi[entry];
    knight.chiIndex = entry;
    knight.chiName = e.name;
    copyPictures(knight.chiImage, e.img);
}

// Running slots keep their timers and frames and go on with the new pictures.
void IniChi2(short entry, _Knight& knight, _Database& database) {
    const _Chi2_Data& e = database.chi2[entry];
    knight.chi2Index = entry;
    knight.chi2Name = e.name;
    for (_Chi2_Slot& slot : knight.chi2Slot) copyPictures(slot.image, e.img);
}

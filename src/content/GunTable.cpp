/*
 * Holds the gun rows and answers lookups by gun number. Row adds the economy's price to the
 * figures written in the table, MakeGuns lists the rows, and Guns keeps the one finished copy that
 * FindGun points into. FindGun computes a position from the number instead of searching, so the
 * rows must run from 1 upwards in order with no gaps. Accuracy is kept apart from the rows, by
 * kind of gun, in HandlingOf.
 */
#include "content/GunTable.h"

#include "progression/economy/Economy.h"

namespace ft::content {

namespace {
// One row of the table below, in the order its columns are read.
GunSpec Row(int number, const char* name, GunKind kind, float damage, float fireRate, int clip, int reserve, float range,
            float reloadTime, float power, float damageBar, float rangeBar, float grip, const char* description) {
    // Filled by position, so this list must follow the order of the fields in GunSpec, which
    // differs from the order of Row's parameters: the description comes before the four bars here
    // and after them there. Swapping two neighbouring floats would still compile and quietly give
    // every gun wrong figures.
    return GunSpec{number,      name,    kind,      damage,     fireRate,
                   clip,        reserve, range,     reloadTime, economy::GunPrice(number),
                   description, power,   damageBar, rangeBar,   grip};
}

// Balance notes: a soldier has 100 hit points at the body; a headshot multiplies the player's
// damage. Starter guns kill in 4-6 body hits, bought rifles in 3-4, snipers in 1-2. Prices are
// the economy's (progression/economy/Economy.cpp).
std::vector<GunSpec> MakeGuns() {
    using K = GunKind;
    // The columns: gun number, name, kind, damage per round at the body, seconds between rounds,
    // clip, rounds carried besides the clip, range (m), reload (s), the store's four bars (0..1: power, damage, range, grip),
    // the store's description.
    // clang-format off
    return {
        //  no    name                 kind         damage every s clip reserve range m reload s power  damage range  grip   description
        Row(1,    "M9 Service Pistol", K::Pistol,   22,    0.28f,  12,  96,     60,     1.2f,     0.3f,  0.35f, 0.3f,  0.8f,  "Reliable sidearm. Never leaves your side."),
        Row(2,    "UMP Compact",       K::Smg,      17,    0.085f, 30,  180,    70,     1.5f,     0.45f, 0.3f,  0.35f, 0.75f, "Light submachine gun with a fast cycle."),
        Row(3,    "AK Assault Rifle",  K::Rifle,    26,    0.11f,  30,  180,    120,    1.8f,     0.6f,  0.55f, 0.6f,  0.55f, "Hard-hitting rifle that works in any weather."),
        Row(4,    "M4 Carbine",        K::Rifle,    24,    0.095f, 30,  210,    130,    1.6f,  0.6f,  0.5f,  0.65f, 0.7f,  "Accurate carbine with a steady grip."),
        Row(5,    "Vector SMG",        K::Smg,      18,    0.06f,  33,  231,    60,     1.5f,  0.55f, 0.35f, 0.3f,  0.7f,  "Blistering fire rate for close quarters."),
        Row(6,    "SPAS Shotgun",      K::Shotgun,  60,    0.7f,   8,   48,     25,     2.4f,  0.8f,  0.85f, 0.15f, 0.45f, "Devastating up close, useless at range."),
        Row(7,    "SCAR Battle Rifle", K::Rifle,    32,    0.13f,  20,  140,    150,    1.9f,  0.7f,  0.65f, 0.7f,  0.5f,  "Heavy rounds that drop a soldier in three hits."),
        Row(8,    "G36 Rifle",         K::Rifle,    27,    0.1f,   30,  210,    140,    1.7f,  0.65f, 0.55f, 0.7f,  0.65f, "Balanced rifle with an optic rail."),
        Row(9,    "Desert Hawk",       K::Pistol,   45,    0.45f,  7,   63,     70,     1.4f,  0.7f,  0.75f, 0.4f,  0.4f,  "Hand cannon. Every shot counts."),
        Row(10,   "AUG Bullpup",       K::Rifle,    28,    0.09f,  30,  210,    150,    1.8f,  0.7f,  0.6f,  0.75f, 0.7f,  "Compact bullpup rifle, earned on the battlefield."),
        Row(11,   "P90 Defender",      K::Smg,      19,    0.065f, 50,  250,    65,     2.0f,  0.6f,  0.4f,  0.35f, 0.7f,  "Huge magazine for sustained fire."),
        Row(12,   "Dragunov Marksman", K::Sniper,   70,    0.6f,   10,  50,     250,    2.2f,  0.8f,  0.8f,  0.9f,  0.45f, "Semi-automatic marksman rifle."),
        Row(13,   "FAMAS Storm",       K::Rifle,    27,    0.075f, 25,  200,    130,    1.8f,  0.7f,  0.6f,  0.65f, 0.6f,  "Rapid burst rifle."),
        Row(14,   "MP5 Tactical",      K::Smg,      20,    0.07f,  30,  240,    75,     1.5f,  0.6f,  0.45f, 0.4f,  0.8f,  "Proven submachine gun with a silencer."),
        Row(15,   "M249 SAW",          K::Machine,  25,    0.07f,  100, 300,    140,    3.5f,  0.8f,  0.55f, 0.65f, 0.35f, "Light machine gun. Suppress everything."),
        Row(16,   "AWM Sniper",        K::Sniper,   110,   1.2f,   5,   30,     300,    2.8f,  0.95f, 1.0f,  1.0f,  0.3f,  "Bolt-action sniper: one shot, one kill."),
        Row(17,   "Golden AK",         K::Rifle,    30,    0.1f,   35,  210,    130,    1.7f,  0.75f, 0.65f, 0.65f, 0.6f,  "A gilded rifle for a decorated soldier."),
        Row(18,   "Kriss Elite",       K::Smg,      21,    0.055f, 33,  264,    70,     1.4f,  0.7f,  0.45f, 0.4f,  0.85f, "Recoil-tamed SMG for the fastest hands."),
        Row(19,   "Barrett Heavy",     K::Sniper,   150,   1.5f,   5,   25,     350,    3.0f, 1.0f,  1.0f,  1.0f,  0.25f, "Anti-materiel rifle. Nothing stands in its way."),
        Row(20,   "Minigun",           K::Machine,  22,    0.04f,  200, 400,    120,    4.0f, 1.0f,  0.5f,  0.6f,  0.2f,  "Six barrels of pure suppression."),
        Row(21,   "Combat Knife",      K::Melee,    55,    0.5f,   0,   0,      2.5f,   0,     0.4f,  0.6f,  0.05f, 0.9f,  "Silent and deadly at arm's length."),
        Row(22,   "Glock Auto",        K::Pistol,   18,    0.07f,  18,  144,    55,     1.2f,     0.4f,  0.3f,  0.3f,  0.8f,  "Fully automatic pistol."),
        Row(23,   "Uzi",               K::Smg,      16,    0.06f,  32,  224,    55,     1.4f,     0.45f, 0.3f,  0.3f,  0.7f,  "Spray and pray."),
        Row(24,   "Frag Launcher",     K::Launcher, 90,    1.4f,   4,   16,     90,     3.0f,     0.9f,  0.9f,  0.5f,  0.4f,  "Lobs explosive rounds at groups."),
        Row(25,   "Tactical Crossbow", K::Sniper,   85,    1.1f,   1,   20,     120,    1.6f, 0.7f,  0.85f, 0.6f,  0.6f,  "Silent bolts that pin soldiers to walls."),
    };
    // clang-format on
}
}  // namespace

// The first call builds the table and asks the economy for each price, so the prices stay as they
// were at that moment. Later calls return the same vector, which lets callers keep references and
// pointers to its rows without copying them.
const std::vector<GunSpec>& Guns() {
    static const std::vector<GunSpec> guns = MakeGuns();  // immutable data, built once
    return guns;
}

GunHandling HandlingOf(GunKind kind) {
    switch (kind) {
        case GunKind::Pistol: return {0.6f, 0.5f, 2.5f};
        case GunKind::Smg: return {1.0f, 0.35f, 4.0f};
        case GunKind::Rifle: return {0.5f, 0.3f, 3.0f};
        // Base and limit are equal and nothing is added, so the cone stays at 3.5 however fast it
        // is fired.
        case GunKind::Shotgun: return {3.5f, 0.0f, 3.5f};
        // The tightest first shot of the guns that fire, but the largest step: 0.05, then 1.05,
        // then the limit of 2.0.
        case GunKind::Sniper: return {0.05f, 1.0f, 2.0f};
        case GunKind::Machine: return {1.2f, 0.25f, 4.5f};
        case GunKind::Launcher: return {1.0f, 0.5f, 2.0f};
        case GunKind::Melee: return {0.0f, 0.0f, 0.0f};
    }
    // Reached only by a value outside the enum, since all eight kinds return above; it repeats the
    // rifle's figures. With no default label in the switch, a compiler can warn when a new kind
    // has no case.
    return {0.5f, 0.3f, 3.0f};
}

const GunSpec* FindGun(int number) {
    const auto& g = Guns();
    // Checked before the subtraction below: number 0 would become -1, and the cast to size_t would
    // turn that into a huge index. Callers must be ready for null.
    if (number < 1 || number > static_cast<int>(g.size())) return nullptr;
    // Gun 16 is read from index 15. The row's own number field is not compared, so a row out of
    // order would be returned under the wrong number. The table keeps ownership of the row.
    return &g[static_cast<size_t>(number - 1)];
}

}  // namespace ft::content

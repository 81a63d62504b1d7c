/*
 * Holds the gun data as one list built on first use and handed out by reference, with lookup by
 * gun number done through position in the list. Accuracy is kept apart from the rows and chosen by
 * gun kind, so guns of the same kind share it. Callers get read-only access, and since the list
 * does not change after it is built, references and row pointers stay valid until the program
 * shuts down.
 */
#include "content/GunTable.h"

namespace ft::content {

namespace {
// Balance notes: a soldier has 100 hit points at the body; a headshot multiplies the player's
// damage. Starter guns kill in 4-6 body hits, bought rifles in 3-4, snipers in 1-2. Prices
// climb so that a player who clears a level (1000+ coins) can buy the next tier every few levels.
std::vector<GunSpec> MakeGuns() {
    using K = GunKind;
    // Values are matched to GunSpec's fields by position, so a field added in the middle of the
    // struct shifts those after it in the rows. The order is number, name, kind, damage, fireRate,
    // clip, reserve, range, reloadTime, price, description, then the four store bars. Example: gun
    // 3 does 26 a round, so 100 hit points take four body hits (104), the fourth 0.33 s after the
    // first. A new row goes at the end with the next number, and kGunCount in the header must rise
    // with it.
    return {
        {1, "M9 Service Pistol", K::Pistol, 22, 0.28f, 12, 96, 60, 1.2f, 0, "Reliable sidearm. Never leaves your side.", 0.3f,
         0.35f, 0.3f, 0.8f},
        {2, "UMP Compact", K::Smg, 17, 0.085f, 30, 180, 70, 1.5f, 0, "Light submachine gun with a fast cycle.", 0.45f, 0.3f,
         0.35f, 0.75f},
        {3, "AK Assault Rifle", K::Rifle, 26, 0.11f, 30, 180, 120, 1.8f, 0, "Hard-hitting rifle that works in any weather.",
         0.6f, 0.55f, 0.6f, 0.55f},
        {4, "M4 Carbine", K::Rifle, 24, 0.095f, 30, 210, 130, 1.6f, 1500, "Accurate carbine with a steady grip.", 0.6f, 0.5f,
         0.65f, 0.7f},
        {5, "Vector SMG", K::Smg, 18, 0.06f, 33, 231, 60, 1.5f, 2000, "Blistering fire rate for close quarters.", 0.55f, 0.35f,
         0.3f, 0.7f},
        {6, "SPAS Shotgun", K::Shotgun, 60, 0.7f, 8, 48, 25, 2.4f, 2500, "Devastating up close, useless at range.", 0.8f, 0.85f,
         0.15f, 0.45f},
        {7, "SCAR Battle Rifle", K::Rifle, 32, 0.13f, 20, 140, 150, 1.9f, 3000,
         "Heavy rounds that drop a soldier in three hits.", 0.7f, 0.65f, 0.7f, 0.5f},
        {8, "G36 Rifle", K::Rifle, 27, 0.1f, 30, 210, 140, 1.7f, 3500, "Balanced rifle with an optic rail.", 0.65f, 0.55f, 0.7f,
         0.65f},
        {9, "Desert Hawk", K::Pistol, 45, 0.45f, 7, 63, 70, 1.4f, 3500, "Hand cannon. Every shot counts.", 0.7f, 0.75f, 0.4f,
         0.4f},
        {10, "AUG Bullpup", K::Rifle, 28, 0.09f, 30, 210, 150, 1.8f, 4000, "Compact bullpup rifle, earned on the battlefield.",
         0.7f, 0.6f, 0.75f, 0.7f},
        {11, "P90 Defender", K::Smg, 19, 0.065f, 50, 250, 65, 2.0f, 4500, "Huge magazine for sustained fire.", 0.6f, 0.4f,
         0.35f, 0.7f},
        {12, "Dragunov Marksman", K::Sniper, 70, 0.6f, 10, 50, 250, 2.2f, 5000, "Semi-automatic marksman rifle.", 0.8f, 0.8f,
         0.9f, 0.45f},
        {13, "FAMAS Storm", K::Rifle, 27, 0.075f, 25, 200, 130, 1.8f, 5500, "Rapid burst rifle.", 0.7f, 0.6f, 0.65f, 0.6f},
        {14, "MP5 Tactical", K::Smg, 20, 0.07f, 30, 240, 75, 1.5f, 6000, "Proven submachine gun with a silencer.", 0.6f, 0.45f,
         0.4f, 0.8f},
        {15, "M249 SAW", K::Machine, 25, 0.07f, 100, 300, 140, 3.5f, 7000, "Light machine gun. Suppress everything.", 0.8f,
         0.55f, 0.65f, 0.35f},
        {16, "AWM Sniper", K::Sniper, 110, 1.2f, 5, 30, 300, 2.8f, 8000, "Bolt-action sniper: one shot, one kill.", 0.95f, 1.0f,
         1.0f, 0.3f},
        {17, "Golden AK", K::Rifle, 30, 0.1f, 35, 210, 130, 1.7f, 9000, "A gilded rifle for a decorated soldier.", 0.75f, 0.65f,
         0.65f, 0.6f},
        {18, "Kriss Elite", K::Smg, 21, 0.055f, 33, 264, 70, 1.4f, 9500, "Recoil-tamed SMG for the fastest hands.", 0.7f, 0.45f,
         0.4f, 0.85f},
        {19, "Barrett Heavy", K::Sniper, 150, 1.5f, 5, 25, 350, 3.0f, 12000, "Anti-materiel rifle. Nothing stands in its way.",
         1.0f, 1.0f, 1.0f, 0.25f},
        {20, "Minigun", K::Machine, 22, 0.04f, 200, 400, 120, 4.0f, 15000, "Six barrels of pure suppression.", 1.0f, 0.5f, 0.6f,
         0.2f},
        {21, "Combat Knife", K::Melee, 55, 0.5f, 0, 0, 2.5f, 0, 0, "Silent and deadly at arm's length.", 0.4f, 0.6f, 0.05f,
         0.9f},
        {22, "Glock Auto", K::Pistol, 18, 0.07f, 18, 144, 55, 1.2f, 0, "Fully automatic pistol.", 0.4f, 0.3f, 0.3f, 0.8f},
        {23, "Uzi", K::Smg, 16, 0.06f, 32, 224, 55, 1.4f, 0, "Spray and pray.", 0.45f, 0.3f, 0.3f, 0.7f},
        {24, "Frag Launcher", K::Launcher, 90, 1.4f, 4, 16, 90, 3.0f, 0, "Lobs explosive rounds at groups.", 0.9f, 0.9f, 0.5f,
         0.4f},
        {25, "Tactical Crossbow", K::Sniper, 85, 1.1f, 1, 20, 120, 1.6f, 10000, "Silent bolts that pin soldiers to walls.",
         0.7f, 0.85f, 0.6f, 0.6f},
    };
}
}  // namespace

const std::vector<GunSpec>& Guns() {
    static const std::vector<GunSpec> guns = MakeGuns();  // immutable data, built once
    return guns;
}

// Each result is the base cone, the widening per round and the limit. A rifle starts at 0.5 and
// grows by 0.3, so the ninth widening would give 3.2 and meets the limit of 3.0.
GunHandling HandlingOf(GunKind kind) {
    switch (kind) {
        case GunKind::Pistol: return {0.6f, 0.5f, 2.5f};
        case GunKind::Smg: return {1.0f, 0.35f, 4.0f};
        case GunKind::Rifle: return {0.5f, 0.3f, 3.0f};
        // Base and limit are equal, so a shotgun's cone stays at 3.5 however long it fires.
        case GunKind::Shotgun: return {3.5f, 0.0f, 3.5f};
        // Nearly exact on the first round, but two widenings (0.05, 1.05, 2.05) already reach the
        // limit of 2.0.
        case GunKind::Sniper: return {0.05f, 1.0f, 2.0f};
        case GunKind::Machine: return {1.2f, 0.25f, 4.5f};
        case GunKind::Launcher: return {1.0f, 0.5f, 2.0f};
        case GunKind::Melee: return {0.0f, 0.0f, 0.0f};
    }
    // Reached just for a value outside the enumerators, since the switch covers the eight kinds;
    // it gives the rifle's figures.
    return {0.5f, 0.3f, 3.0f};
}

// Takes the row by position without comparing its number field, so it is right only while row n
// sits at index n - 1: gun 25 is index 24, and 0 or 26 gives null.
const GunSpec* FindGun(int number) {
    const auto& g = Guns();
    // Must come before the cast below, where number 0 would turn -1 into a huge unsigned index.
    if (number < 1 || number > static_cast<int>(g.size())) return nullptr;
    return &g[static_cast<size_t>(number - 1)];
}

}  // namespace ft::content

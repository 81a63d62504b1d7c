/*
 * Turns a running match into lines of text by looking at the world after each frame and comparing
 * it with what was seen before. AfterFrame drives it: arrivals are noted first, then blasts and
 * grenades, then deaths, hits, analytics and now and then the HUD. Some things would be gone by
 * the end of the frame, so callbacks hung on each soldier note the cause of death and the tactics
 * as they happen. The remembered state is per match, and NewMatch must be called after a scene
 * load before the next AfterFrame.
 */
#include "app/Transcript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>

#include "combat/explosives/EnemyGrenadeExplode.h"
#include "combat/explosives/ExplosiveObject.h"
#include "combat/weapons/PlayerWeapons.h"
#include "match/GameManager.h"
#include "match/controller/LevelStats.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/engine/World.h"
#include "platform/framework/GunUnit.h"
#include "platform/framework/NpcBrain.h"
#include "platform/framework/NpcHealth.h"
#include "platform/framework/PlayerBody.h"
#include "platform/framework/SquadSpawner.h"
#include "platform/sdk/AnalyticsClient.h"
#include "platform/store/ProfileStore.h"
#include "progression/profile/ProfileKeys.h"

namespace ft::app {

namespace {
// An explosive by what the player knows it as: a thrown power by its kind ("grenade", "sword"),
// a prop by its name ("ExplosiveBarrel2").
std::string BlastName(const GameObject& o) {
    std::string what = o.name;
    // Cuts the suffix and whatever follows it, so "GrenadeProjectile(Clone)" ends up as "grenade"
    // and "ExplosiveBarrel2" stays as it is.
    if (size_t cut = what.find("(Clone)"); cut != std::string::npos) what.erase(cut);
    if (auto* ex = o.GetComponent<ExplosiveObject>(); ex && ex->isGrenade) {
        // A name without "Projectile" is kept whole: find gives npos, and substr then takes
        // everything.
        what = what.substr(0, what.find("Projectile"));
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (char& ch : what) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return what;
}

// printf-style formatting into a string; anything past 511 characters is cut off. The arguments
// are not checked, so strings must be passed with c_str().
std::string Fmt(const char* f, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, f);
    std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return buf;
}
std::string TextOf(World& w, const char* name) {
    GameObject* o = w.FindRemembered(name);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    // A missing widget reads as "-", so the HUD line keeps its shape.
    return t ? t->text : "-";
}
}  // namespace

// Lines carry outside text (script lines, names, log lines): never a terminal's commands, and
// never a screenful from one line.
constexpr size_t kLongestLine = 1000;

// Printed in quiet mode too and without a time, unlike Event.
void Transcript::Line(const std::string& text) { std::fprintf(out_, "%s\n", Printable(text, kLongestLine).c_str()); }

void Transcript::Event(const std::string& text) {
    if (!quiet_) std::fprintf(out_, "%s %s\n", Stamp().c_str(), Printable(text, kLongestLine).c_str());
}

// Padded to seven places, as in "[  12.50s]", so the lines stay aligned up to 9999.99 s.
std::string Transcript::Stamp() const { return Fmt("[%7.2fs]", world_.time().unscaledTime); }

// Most values are read from the widgets, so the line says what the player sees; coins come from
// the profile. The mode is chosen in the order team match, survival, free mode, then an ordinary
// level. The health bar's fill is rounded to whole percent (0.756 gives 76%), and a missing bar
// reads 0%.
std::string Transcript::Hud() const {
    GameObject* bar = world_.FindRemembered("HealthBar");
    Image* img = bar ? bar->GetComponent<Image>() : nullptr;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->isTDM)
        return Fmt("hud: health %3d%% | points %s - %s of %s | coins %d | ammo %s | grenades %s",
                   img ? static_cast<int>(std::lround(img->fillAmount() * 100)) : 0, TextOf(world_, "PlayerPoints").c_str(),
                   TextOf(world_, "EnemyPoints").c_str(), TextOf(world_, "TdmTarget").c_str(),
                   world_.profile().GetInt(keys::Coins), TextOf(world_, "Ammo").c_str(),
                   TextOf(world_, "GrenadeCount").c_str());
    if (gm && gm->isSurvival)
        return Fmt("hud: health %3d%% | fighters left %s | kills %s | timer %s | ammo %s | grenades %s",
                   img ? static_cast<int>(std::lround(img->fillAmount() * 100)) : 0, TextOf(world_, "FightersLeft").c_str(),
                   TextOf(world_, "KillsOfTotal").c_str(), TextOf(world_, "Timer").c_str(), TextOf(world_, "Ammo").c_str(),
                   TextOf(world_, "GrenadeCount").c_str());
    if (gm && gm->FreeMode) {
        // No roster in free mode: the streak panel and whichever stamp it shows.
        std::string stamp;
        // If several stamps are showing, the last one with a text is taken.
        for (const auto& s : gm->stamp)
            if (s && s->activeInHierarchy())
                if (GameObject* t = s->FindChild("StampText"); t && t->GetComponent<Text>())
                    stamp = " " + t->GetComponent<Text>()->text;
        return Fmt("hud: health %3d%% | streak %s, best %s%s | timer %s | coins %d | ammo %s | grenades %s",
                   img ? static_cast<int>(std::lround(img->fillAmount() * 100)) : 0, TextOf(world_, "PlayerStreak").c_str(),
                   TextOf(world_, "BestStreak").c_str(), stamp.c_str(), TextOf(world_, "Timer").c_str(),
                   world_.profile().GetInt(keys::Coins), TextOf(world_, "Ammo").c_str(),
                   TextOf(world_, "GrenadeCount").c_str());
    }
    return Fmt("hud: health %3d%% | kills %s | timer %s | coins %d | ammo %s | grenades %s",
               img ? static_cast<int>(std::lround(img->fillAmount() * 100)) : 0, TextOf(world_, "KillsOfTotal").c_str(),
               TextOf(world_, "Timer").c_str(), world_.profile().GetInt(keys::Coins), TextOf(world_, "Ammo").c_str(),
               TextOf(world_, "GrenadeCount").c_str());
}

// The trailing comma and space let more text follow directly; in the other modes the string is
// empty.
std::string Transcript::Summary() const {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->isTDM) return Fmt("points %d - %d, player deaths %d, ", gm->playerPoints, gm->enemyPoints, deaths_);
    if (gm && gm->isSurvival) return Fmt("rank %d, ", gm->Ranktxt);
    return {};
}

// Announces each squad member once and starts following it. It looks through all squads every
// frame, so members added by a respawn are found without the spawner telling.
void Transcript::TrackSquads() {
    for (SquadSpawner* squad : world_.FindObjectsOfType<SquadSpawner>())
        for (auto& m : squad->members) {
            GameObject* e = m.get();
            // Members are remembered by instance id, because an address may be used again for a
            // later object.
            if (!e || std::find(seenMembers_.begin(), seenMembers_.end(), e->instanceId()) != seenMembers_.end()) continue;
            seenMembers_.push_back(e->instanceId());
            auto* health = e->GetComponent<NpcHealth>();
            const bool ally = health && health->Friend;
            // Allies and enemies are numbered apart, so "enemy ... #3" can arrive before "ally ...
            // #1".
            const int n = ally ? ++allyArrivals_ : ++arrivals_;
            std::string name = e->name;
            if (size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
            // Drops the six letters of "Friend": "FriendRifle" becomes "ally Rifle".
            if (ally && name.rfind("Friend", 0) == 0) name.erase(0, 6);
            Tracked t{e,     health, std::string(ally ? "ally " : "enemy ") + name + " #" + std::to_string(n),
                      false, ally,   std::make_shared<std::string>()};
            // The callback holds its own share of the note, so it can still write after the
            // Tracked entry was moved into enemies_ or cleared by NewMatch.
            if (health)
                health->onDeath.push_back([note = t.killedBy](NpcHealth& h) {
                    // The explosion is tested first. A soldier killed by the player's own grenade
                    // is therefore noted as "an explosion", and AfterFrame does not add it to the
                    // player's kills in a team match.
                    if (h.lastHitExplosion)
                        *note = "an explosion";
                    else if (h.lastHitFromPlayer)
                        *note = "the player";
                    else if (h.lastAttacker) {
                        std::string who = h.lastAttacker->name;
                        if (size_t c = who.find("(Clone)"); c != std::string::npos) who.erase(c);
                        *note = who.rfind("Friend", 0) == 0 ? "ally " + who.substr(6) : "enemy " + who;
                    } else
                        *note = "a stray shot";
                });
            Vector3 p = e->transform().position();
            Event(Fmt("%s arrives at (%.0f, %.0f)", t.name.c_str(), p.x, p.z));
            WatchTactics(*e, t.name);
            // Moved last, since the lines above still read t.name.
            enemies_.push_back(std::move(t));
        }
}

// Reports the soldier's actions as its brain announces them, in the middle of the frame. The
// callback keeps a pointer to this Transcript, which must still exist whenever a soldier acts; the
// name is copied because the caller moves its own away.
void Transcript::WatchTactics(GameObject& soldier, const std::string& name) {
    // What a player would notice: a soldier diving for cover, going round the side, a grenade.
    if (auto* brain = soldier.GetComponent<NpcBrain>())
        brain->onAction.push_back([this, name](NpcBrain& b, const std::string& what) {
            const Vector3 p = b.transform().position();
            Event(Fmt("%s %s at (%.0f, %.0f)", name.c_str(), what.c_str(), p.x, p.z));
        });
}

void Transcript::TrackBlasts() {
    // Forget blasts whose object went back to its pool or was removed: a pooled projectile
    // thrown again is a new throw.
    blasts_.erase(std::remove_if(blasts_.begin(), blasts_.end(),
                                 [](const Blast& b) { return !b.object || !b.object->activeInHierarchy(); }),
                  blasts_.end());
    // Fills a list kept between frames.
    world_.FindObjectsOfType<ExplosiveObject>(explosives_);
    for (ExplosiveObject* ex : explosives_) {
        GameObject& o = ex->gameObject();
        auto it = std::find_if(blasts_.begin(), blasts_.end(), [&](const Blast& b) { return b.id == o.instanceId(); });
        if (it == blasts_.end()) {
            // An explosive that has already sounded when first seen starts as gone off, so no late
            // blast is reported for it.
            it = blasts_.insert(blasts_.end(), Blast{&o, o.instanceId(), ex->audioPlayed});
            // Props such as barrels are followed as well, but only grenades are said to be thrown.
            if (ex->isGrenade) {
                std::string what = o.name.substr(0, o.name.find("Projectile"));
                for (char& ch : what) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                Vector3 p = o.transform().position();
                Event(Fmt("%s thrown from (%.0f, %.0f)", what.c_str(), p.x, p.z));
            }
        }
        // The explosion's sound having played is the sign that it went off; wentOff makes sure it
        // is told once.
        if (it->wentOff || !ex->audioPlayed) continue;
        it->wentOff = true;
        const std::string what = BlastName(o);
        std::string hurt;
        // The victims are found by comparing hit points with those of the frame before. A soldier
        // falling from 100 to 35 is listed with "(65)", one falling to 0 with "(100, killed)". A
        // negative lastHitPoints means there is no earlier value to compare with yet.
        for (auto& t : enemies_) {
            if (t.reported || t.lastHitPoints < 0) continue;
            // A soldier whose body or health is gone counts as having 0 left, so a death that
            // removed the body still shows.
            const float now = t.health && t.root ? std::max(0.0f, t.health->hitPoints) : 0.0f;
            const bool byBlast = !t.health || t.health->lastHitExplosion;
            // The margin of 0.01 keeps rounding differences from counting as damage.
            if (now < t.lastHitPoints - 0.01f && byBlast)
                hurt += Fmt("%s%s (%.0f%s)", hurt.empty() ? "" : ", ", t.name.c_str(), t.lastHitPoints - now,
                            now <= 0.0f ? ", killed" : "");
        }
        Vector3 p = o.transform().position();
        Event(Fmt("%s goes off at (%.0f, %.0f): %s", what.c_str(), p.x, p.z,
                  hurt.empty() ? "nobody hurt" : ("hurts " + hurt).c_str()));
    }
    // Refreshed only after all blasts are done, so every blast of this frame is measured against
    // the same earlier values.
    for (auto& t : enemies_)
        if (!t.reported) t.lastHitPoints = t.health && t.root ? std::max(0.0f, t.health->hitPoints) : 0.0f;
}

// Follows the enemies' grenades, which are destroyed as they explode and cannot be asked
// afterwards. The second loop therefore stores place, radius and fuse each frame, and the first
// loop judges from the stored values once the object is gone.
void Transcript::TrackEnemyGrenades() {
    for (auto it = enemyGrenades_.begin(); it != enemyGrenades_.end();) {
        if (it->object) {
            ++it;
            continue;
        }
        // Gone: it went off, or its scene went with it.
        if (it->fuseOut) {
            // Whether the player was caught is worked out here from the colliders now within the
            // radius of the last known place, not read from the damage done.
            bool caught = false;
            for (Collider* c : Physics::OverlapSphere(world_, it->at, it->radius))
                caught = caught || c->gameObject().GetComponent<PlayerBody>() != nullptr;
            Event(Fmt("enemy grenade goes off at (%.0f, %.0f): %s", it->at.x, it->at.z,
                      caught ? "the player is caught in it" : "nobody hurt"));
        }
        // erase returns the next element, so the loop must not step on by itself.
        it = enemyGrenades_.erase(it);
    }
    for (EnemyGrenadeExplode* g : world_.FindObjectsOfType<EnemyGrenadeExplode>()) {
        GameObject& o = g->gameObject();
        auto it = std::find_if(enemyGrenades_.begin(), enemyGrenades_.end(),
                               [&](const EnemyGrenade& e) { return e.object.get() == &o; });
        if (it == enemyGrenades_.end()) it = enemyGrenades_.insert(enemyGrenades_.end(), EnemyGrenade{&o, {}, 0, false});
        it->at = o.transform().position();
        it->radius = g->explosiveRadius;
        // The fuse counts as out up to 0.1 s early, because the last look comes before the
        // explosion. With a delay of 3 s, a grenade last seen at 2.95 s is taken as exploded,
        // while one last seen at 2.5 s vanished for another reason and is dropped silently.
        it->fuseOut = g->startTimer + 0.1f >= g->timeDelay;
    }
}

// Reports only the change between alive and dead, so a player lying dead for many frames counts as
// one death. Without a player body the last known state is kept.
void Transcript::TrackPlayerLife() {
    GameManager* gm = GameManager::instance.get();
    PlayerBody* body = gm ? gm->playerBody() : nullptr;
    if (!body) return;
    if (body->dead && !playerDead_) {
        ++deaths_;
        std::string by = body->lastKiller ? " by " + body->lastKiller->name : "";
        Event("the player is killed" + by);
    } else if (!body->dead && playerDead_) {
        Vector3 p = body->transform().position();
        Event(Fmt("the player respawns at (%.0f, %.0f) with %.0f hit points", p.x, p.z, body->hitPoints));
    }
    playerDead_ = body->dead;
}

// Forgets what belongs to the match that was left. The positions in the sound and analytics lists
// and the time of the next HUD line are not reset, since they follow the world and not the match;
// starting them again would repeat old entries.
void Transcript::NewMatch() {
    enemies_.clear();
    blasts_.clear();
    enemyGrenades_.clear();
    seenMembers_.clear();
    seenEnemies_ = 0;
    // A negative value means no reading yet, so the new match's first health is taken as the
    // baseline and not as a hit.
    lastHealth_ = -1;
    lastHeadshots_ = 0;
    kills_ = headshots_ = hits_ = arrivals_ = deaths_ = 0;
    allyArrivals_ = lastPlayerPoints_ = lastEnemyPoints_ = lastTdmHeadshots_ = 0;
    playerDead_ = false;
    seenShown_.clear();
    briefingTyped_ = false;
}

// Tells what the player is shown and told in a level: voices, countdown, cards, panels and the
// briefing.
void Transcript::TrackScript(GameManager& gm) {
    // What the player hears: the commander's lines and the countdown.
    const auto& played = world_.System<AudioMixer>().played();
    // Goes on from where the last frame stopped, at the position ResumeFrom gives.
    for (seenSounds_ = played.ResumeFrom(seenSounds_); seenSounds_ < played.total(); ++seenSounds_) {
        const std::string& clip = played.at(seenSounds_).clip;
        // "vo_enemy_down" is reported as "Enemy down!". The size check makes sure there is a first
        // letter to raise.
        if (clip.rfind("vo_", 0) == 0 && clip.size() > 3) {
            std::string line = clip.substr(3);
            std::replace(line.begin(), line.end(), '_', ' ');
            line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
            Event("voice: \"" + line + "!\"");
        } else if (clip == "count_go")
            Event("countdown 3-2-1, LET'S GO");
    }
    // What comes up on screen once: the intro card, the cut scene's shots, tutorial panels, the dance.
    auto once = [this](GameObject* o) {
        // An object that is not showing is not remembered, so it is still reported when it comes
        // up later.
        if (!o || !o->activeInHierarchy()) return false;
        if (std::find(seenShown_.begin(), seenShown_.end(), o->instanceId()) != seenShown_.end()) return false;
        seenShown_.push_back(o->instanceId());
        return true;
    };
    auto caption = [](GameObject& o) {
        // Takes the first text among the direct children, leaving out those that are buttons, so a
        // label like that of a Next button is not mistaken for the caption.
        for (GameObject* c : o.children())
            if (auto* t = c->GetComponent<Text>(); t && !t->text.empty() && !c->GetComponent<Button>()) return t->text;
        return std::string();
    };
    if (once(gm.cutSceneForLevels.get())) Event("intro: " + caption(*gm.cutSceneForLevels));
    if (GameObject* cut = gm.NewEnvCutScene.get())
        for (GameObject* shot : cut->children())
            if (once(shot)) Event("cut scene: " + caption(*shot));
    for (GameObject* panel : {gm.InGamePanel1.get(), gm.InGamePanel2.get(), gm.inGamePanelArrow.get(),
                              gm.inGamePanelSword.get(), gm.inGamePanelNewEnemy.get(), gm.inGamePanelDeathSparrow.get()})
        if (once(panel)) Event("tutorial panel: " + caption(*panel));
    if (once(world_.FindRemembered("VictoryDance"))) Event("victory dance");
    // The text on screen equals the level's text only when it is complete, so a half-typed
    // briefing does not match. The flag keeps the finished one from being reported again each
    // frame.
    if (!briefingTyped_ && gm.missionText && gm.levelStats && !gm.levelStats->missionText.empty() &&
        gm.missionText->text == gm.levelStats->missionText) {
        briefingTyped_ = true;
        Event("briefing typed: \"" + gm.missionText->text + "\"");
    }
}

// To be called once after every tick. A team match is handled by its own block and other matches
// by the second; analytics and the HUD line follow in both cases, and also when there is no
// GameManager.
void Transcript::AfterFrame() {
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->isTDM) {
        TrackSquads();
        TrackPlayerLife();
        // Must run before the deaths below are marked as reported: TrackBlasts skips reported
        // soldiers, and those killed by the blast would be missing from its list.
        TrackBlasts();
        TrackEnemyGrenades();
        // The game only counts headshots, so a rise since the last frame is credited to the first
        // enemy the player killed in this one.
        bool headshot = gm->headshots > lastTdmHeadshots_;
        lastTdmHeadshots_ = gm->headshots;
        for (auto& t : enemies_) {
            if (t.reported) continue;
            // A body or health component that is gone counts as dead, since a soldier may be
            // removed in the frame it dies.
            bool dead = !t.root || !t.health || t.health->dead || t.health->hitPoints <= 0;
            if (!dead) continue;
            t.reported = true;
            std::string by = t.killedBy && !t.killedBy->empty() ? *t.killedBy : "unknown";
            if (by == "the player") {
                // Names the gun held at the end of the frame.
                if (gm->playerWeapons && gm->playerWeapons->CurrentGunUnitComponent)
                    by += " with " + gm->playerWeapons->CurrentGunUnitComponent->gameObject().name;
                // An ally shot by the player is reported, but not counted as a kill.
                if (!t.ally) ++kills_;
                if (headshot && !t.ally) {
                    ++headshots_;
                    by += " (headshot)";
                    headshot = false;
                }
            }
            Event(Fmt("%s killed by %s", t.name.c_str(), by.c_str()));
        }
        if (gm->playerPoints != lastPlayerPoints_ || gm->enemyPoints != lastEnemyPoints_) {
            lastPlayerPoints_ = gm->playerPoints;
            lastEnemyPoints_ = gm->enemyPoints;
            Event(
                Fmt("score: player's team %d, enemy team %d (target %d)", gm->playerPoints, gm->enemyPoints, gm->TargetScore));
        }
        // A fall from 80 to 65 is reported as 15 damage. Several hits within one frame come out as
        // a single line with their sum.
        if (lastHealth_ >= 0 && gm->playerHealth < lastHealth_ - 0.01f) {
            ++hits_;
            Event(Fmt("hit taken: %.0f damage, health %.0f of %.0f", lastHealth_ - gm->playerHealth,
                      std::max(0.0f, gm->playerHealth), gm->maxPlayerHealth));
        }
        // Taken over every frame, so regained health raises the baseline for the next hit.
        lastHealth_ = gm->playerHealth;
        gm = nullptr;  // the level-based tracking below does not apply
    }
    if (gm) {
        TrackScript(*gm);
        // Arrivals: the spawner appends every enemy it places.
        for (; seenEnemies_ < gm->CurrentEnemies.size(); ++seenEnemies_) {
            GameObject* e = gm->CurrentEnemies[seenEnemies_].get();
            // An empty entry is passed over for good, as the position has moved on.
            if (!e) continue;
            ++arrivals_;
            Tracked t{e,     e->GetComponent<NpcHealth>(),   e->name + " #" + std::to_string(arrivals_), false,
                      false, std::make_shared<std::string>()};
            // The body may be gone by the end of the frame: what killed it is noted as it dies.
            if (t.health)
                t.health->onDeath.push_back([note = t.killedBy](NpcHealth& h) {
                    // The name can only be had from the attacker. Without one the note stays
                    // empty, and the kill is put down below as a plain "explosion".
                    if (h.lastHitExplosion && h.lastAttacker) *note = BlastName(*h.lastAttacker);
                });
            Vector3 p = e->transform().position();
            Event(Fmt("enemy arrives: %s at (%.0f, %.0f)", t.name.c_str(), p.x, p.z));
            WatchTactics(*e, t.name);
            enemies_.push_back(std::move(t));
        }
        // As in a team match, blasts come before the deaths so that their victims are still
        // listed.
        TrackBlasts();
        TrackEnemyGrenades();
        TrackFieldPieces();
        bool headshot = gm->headshotLvlBased > lastHeadshots_;
        lastHeadshots_ = gm->headshotLvlBased;
        for (auto& t : enemies_) {
            if (t.reported) continue;
            bool dead = !t.root || !t.health || t.health->dead || t.health->hitPoints <= 0;
            if (!dead) continue;
            t.reported = true;
            ++kills_;
            // The most exact cause wins: the note made at death, then a nameless explosion, then
            // the gun in hand. "unknown" remains when none of them is there.
            std::string how = "unknown";
            if (t.killedBy && !t.killedBy->empty())
                how = *t.killedBy;  // a thrown grenade or power, a barrel
            else if (t.health && t.health->lastHitExplosion)
                how = "explosion";
            else if (gm->playerWeapons && gm->playerWeapons->CurrentGunUnitComponent)
                how = gm->playerWeapons->CurrentGunUnitComponent->gameObject().name;
            if (headshot) ++headshots_;
            Event(Fmt("kill: %s with %s%s", t.name.c_str(), how.c_str(), headshot ? " (headshot)" : ""));
            // Cleared so that a second kill in the same frame does not get the headshot too.
            headshot = false;
        }
        // Hits: the controller's health pair falls with every hit.
        if (lastHealth_ >= 0 && gm->playerHealth < lastHealth_ - 0.01f) {
            ++hits_;
            Event(Fmt("hit taken: %.0f damage, health %.0f of %.0f", lastHealth_ - gm->playerHealth,
                      std::max(0.0f, gm->playerHealth), gm->maxPlayerHealth));
        }
        lastHealth_ = gm->playerHealth;
    }
    const auto& events = world_.analytics().Events();
    // Only events added since the last frame are told.
    for (; seenEvents_ < events.size(); ++seenEvents_)
        Event(Fmt("analytics: %s \"%s\"", ProgressionStatusName(events[seenEvents_].status), events[seenEvents_].name.c_str()));
    if (world_.time().unscaledTime >= nextHud_) {
        // The next time is set before looking for the HUD, so an end screen skips this turn and
        // the next try is due 15 s later.
        nextHud_ += 15.0;
        if (!world_.FindRemembered("HealthBar")) return;  // the HUD is off: an end screen is up
        std::string field, allies;
        // Only living soldiers are listed, allies and enemies apart; a side with none is left out
        // of the line.
        for (auto& t : enemies_)
            if (!t.reported && t.root) {
                Vector3 p = t.root->transform().position();
                (t.ally ? allies : field) += Fmt(" (%.0f, %.0f)", p.x, p.z);
            }
        Event(Hud() + (allies.empty() ? "" : " | allies at" + allies) + (field.empty() ? "" : " | enemies at" + field));
    }
}

}  // namespace ft::app

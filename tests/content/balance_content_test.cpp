// Checks the authored balance under assets/Balance: every table loads through BalanceService without a log
// complaint, and every value the battle and the screens rely on is usable. A fault names table, kind and member.
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/core/log.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_service.hpp"
#include "foundation/models/damage_skill_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

// The highest enemy level the battle content is checked for: each enemy kind is scaled to levels 1
// to 20, and each coefficient row needs at least 20 values.
constexpr int MISSION_ENEMY_LEVELS = 20;
// The resource codes accepted in upgrade prices, castle costs and quest rewards. Another code in
// one of these is reported as a fault.
const std::set<std::string> RESOURCE_CODES = {"AU", "FD", "SC"};

// Collects the faults of a whole test, so that one run lists every bad value instead of stopping
// at the first. Each test fills its own object and expects it to be empty at the end.
class Faults {
public:
    // A line reads like "WeaponsCompact / bow-1 / Damage: must be above 0 (level 2)". Faults of a
    // whole table pass an empty kind or member.
    void Add(const std::string& table, const std::string& kind, const std::string& member, const std::string& what) {
        lines.push_back(table + " / " + kind + " / " + member + ": " + what);
    }
    // The texts are built before the call whether or not the check holds, so the expressions in
    // them must be valid for good data as well.
    void Check(bool ok, const std::string& table, const std::string& kind, const std::string& member,
               const std::string& what) {
        if (!ok) Add(table, kind, member, what);
    }
    std::string Text() const {
        std::ostringstream out;
        for (const auto& line : lines) out << "  " << line << "\n";
        return out.str();
    }
    bool Empty() const { return lines.empty(); }

private:
    std::vector<std::string> lines;
};

// Loads the balance once for all tests of the suite and shares it through static members. The
// tests read it and must leave it unchanged, or the result would depend on their order.
class BalanceContentTest : public ::testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite.
    static void SetUpTestSuite() {
        index = new brindle::AssetIndex(std::string(BRINDLEMARK_SOURCE_DIR) + "/assets");
        brindle::TextResources resources(*index);
        // The capture must be alive before Init, or complaints during loading would be missed. It
        // ends with this function, which is why the lines are copied into loadComplaints.
        brindle::LogCapture log;
        service = new BalanceService();
        service->Init(BalanceDataReader::FromResources(resources));
        for (const auto& line : log.Lines()) {
            // Debug lines are no complaints; a line of another level makes LoadsWithoutComplaint
            // fail.
            if (line.level != brindle::LogLevel::Debug) loadComplaints.push_back(line.text);
        }
    }
    static void TearDownTestSuite() {
        // The service goes before the index, the reverse of their creation. Clearing the
        // complaints keeps them from piling up when the suite is repeated in one process.
        delete service;
        delete index;
        loadComplaints.clear();
    }

    // Levels 1..n of every parsed kind, with the upgrade prices of levels 2..n.
    template <typename T, typename Check>
    void eachLevel(const BalanceParser<T>& parser, Faults& faults, Check check) {
        // Walks every kind of a table through its levels, makes the checks common to weapons,
        // defenders and spells, and hands each existing level to check for those of the table.
        const std::string& table = parser.TableName();
        for (const auto& kind : parser.Kinds()) {
            // regex_match compares the whole text: bow-1 passes, while Bow-1, bow--1 and bow-
            // fail.
            faults.Check(std::regex_match(kind, std::regex("[a-z0-9]+(-[a-z0-9]+)*")), table, kind, "Kind",
                         "kinds are lower-case words joined by hyphens (they name templates)");
            const int levels = parser.GetMaxUpgradeLevel(kind);
            faults.Check(levels >= 5, table, kind, "UpgradeLevel", std::to_string(levels) + " levels, want 5 or more");
            // Starting at 0 makes the limit for level 1 equal to max(1, 0), which is 1. Required
            // levels of 1, 1, 3 pass; with 1, 3, 2 the third is a fault.
            int lastRequired = 0;
            for (int level = 1; level <= levels; ++level) {
                const std::string at = " (level " + std::to_string(level) + ")";
                auto model = parser.GetModel(kind, level);
                if (!model) {
                    // A hole in the levels is reported and skipped. lastRequired keeps its value,
                    // so the next level is compared with the last one found.
                    faults.Add(table, kind, "UpgradeLevel", "level missing" + at);
                    continue;
                }
                faults.Check(model->PlayerLevelRequired >= std::max(1, lastRequired), table, kind, "PlayerLevel",
                             "castle level needed must be 1 or more and never fall" + at);
                // This is taken over even after a fault, so a single dip is reported once and not
                // again for the levels that follow it.
                lastRequired = model->PlayerLevelRequired;
                // The callbacks fetch the same kind and level from the service and use the model
                // without a null check. They rely on being called just for levels the parser has
                // delivered.
                check(kind, level, at);
                // Level 1 is where an item starts, so a price is asked for from level 2 on.
                if (level >= 2) {
                    const auto price = parser.GetUpgradePrice(kind, level);
                    // An empty price counts the same as a missing one; otherwise an upgrade would
                    // cost nothing without being noticed.
                    if (!price || price->empty()) {
                        faults.Add(table, kind, "UpgradeCost", "no price" + at);
                        continue;
                    }
                    for (const auto& [code, amount] : *price) {
                        faults.Check(RESOURCE_CODES.contains(code), table, kind, "UpgradeCost." + code,
                                     "unknown resource code" + at);
                        // An amount of 0 passes here; the castle costs further down are stricter
                        // and want more than 0.
                        faults.Check(amount >= 0, table, kind, "UpgradeCost." + code, "negative price" + at);
                    }
                }
            }
        }
    }

    // Raw pointers, because the objects are made in SetUpTestSuite and deleted in
    // TearDownTestSuite, not when the program starts and ends.
    static brindle::AssetIndex* index;
    static BalanceService* service;
    static std::vector<std::string> loadComplaints;
};

// Static members declared in the class need one definition outside it; they stay null until the
// suite is set up.
brindle::AssetIndex* BalanceContentTest::index = nullptr;
BalanceService* BalanceContentTest::service = nullptr;
std::vector<std::string> BalanceContentTest::loadComplaints;

TEST_F(BalanceContentTest, LoadsWithoutComplaint) {
    std::string text;
    for (const auto& line : loadComplaints) text += "  " + line + "\n";
    EXPECT_TRUE(loadComplaints.empty()) << text;
    const auto& data = service->Data();
    // ASSERT ends the test here if one of the references is missing, so the counts below are
    // compared just for a complete load.
    ASSERT_TRUE(data.DefendersCompactReference && data.WeaponsCompactReference && data.SpellsCompactReference);
    // Nothing delivered is excluded: every record of each compact table was parsed.
    EXPECT_EQ(service->DefendersParser()->Kinds().size(), data.DefendersCompact.size());
    EXPECT_EQ(service->WeaponsParser()->Kinds().size(), data.WeaponsCompact.size());
    EXPECT_EQ(service->SpellsParser()->Kinds().size(), data.SpellsCompact.size());
}

TEST_F(BalanceContentTest, Weapons) {
    Faults faults;
    // Counts weapons per floor kind across the whole table; it is judged after the walk, when all
    // kinds have been seen.
    std::map<EZoneType, int> perFloor;
    const std::string table = "WeaponsCompact";
    eachLevel(*service->WeaponsParser(), faults, [&](const std::string& kind, int level, const std::string& at) {
        const auto w = service->GetWeaponModel(kind, level);
        // Counting at level 1 only makes a weapon count once, however many levels it has.
        if (level == 1) ++perFloor[w->ZoneType];
        std::string floorWord(EnumName(w->ZoneType));
        // The enum name becomes the expected prefix: Bow turns into bow, so bow-1 matches and a
        // bow-1 placed on the rifle floor is a fault.
        std::transform(floorWord.begin(), floorWord.end(), floorWord.begin(), ::tolower);
        // rfind with position 0 looks at the start of the text alone, so it works as a "starts
        // with" test.
        faults.Check(kind.rfind(floorWord + "-", 0) == 0, table, kind, "ZoneType",
                     "kind should start with its floor word '" + floorWord + "-'" + at);
        faults.Check(w->Range.size() == 6, table, kind, "Range", "needs one entry per sector (6)" + at);
        // A row of six zeros has the right length and would pass the size check, yet the weapon
        // could not hit a single sector.
        faults.Check(std::any_of(w->Range.begin(), w->Range.end(), [](int r) { return r > 0; }), table, kind, "Range",
                     "reaches no sector" + at);
        faults.Check(w->Cooldown >= 1.0f, table, kind, "Cooldown", "below 1 s after rounding" + at);
        faults.Check(w->Damage > 0, table, kind, "Damage", "must be above 0" + at);
        faults.Check(w->Type == EWeaponType::Range, table, kind, "Type", "floor weapons shoot (Range)" + at);
        faults.Check(!w->BulletKind.empty(), table, kind, "BulletKind", "no projectile template" + at);
        // 1 is allowed and 0 is not: a weapon may hit with each shot but must not miss with each.
        faults.Check(w->Accuracy > 0.0f && w->Accuracy <= 1.0f, table, kind, "Accuracy", "outside (0, 1]" + at);
        // Read as "if it explodes, then the radius is above 0"; weapons that do not explode may
        // leave the radius at 0. The same form is used for the other conditional checks.
        faults.Check(!w->Explodes || w->ExplosionRadius > 0.0f, table, kind, "ExplosionRadius",
                     "an exploding weapon needs a radius" + at);
        // A weapon without an impact needs no chance; one that names an impact must be able to
        // apply it.
        faults.Check(w->Impact.Type == EImpactType::None || w->Impact.ApplyChance > 0.0f, table, kind,
                     "Impact.ApplyChance", "an impact that never applies" + at);
    });
    for (EZoneType floor : {EZoneType::Mortar, EZoneType::Ballista, EZoneType::Rifle, EZoneType::Bow}) {
        // A floor without a weapon is not in the map yet. The index operator adds it with 0, so it
        // is reported like a floor with one weapon.
        faults.Check(perFloor[floor] >= 2, table, EnumText(floor), "ZoneType", "fewer than 2 weapons for the floor");
    }
    EXPECT_TRUE(faults.Empty()) << faults.Text();
}

TEST_F(BalanceContentTest, Defenders) {
    Faults faults;
    // The floors named by damage skills, gathered over all defenders and levels; the set keeps
    // each floor once.
    std::set<EZoneType> skillFloors;
    const std::string table = "DefendersCompact";
    eachLevel(*service->DefendersParser(), faults, [&](const std::string& kind, int level, const std::string& at) {
        const auto d = service->GetDefenderModel(kind, level);
        faults.Check(d->Health.MaxValue > 1, table, kind, "Health.MaxValue", "must be above 1" + at);
        faults.Check(d->Speed > 0.0f, table, kind, "Speed", "must be above 0" + at);
        faults.Check(!d->Skills.empty(), table, kind, "Skills", "no skill" + at);
        for (std::size_t i = 0; i < d->Skills.size(); ++i) {
            // An empty skill is reported and the loop goes on. That works because the dynamic_cast
            // below gives null for a null pointer and its branch is skipped.
            faults.Check(static_cast<bool>(d->Skills[i]), table, kind, "Skills[" + std::to_string(i) + "]",
                         "empty skill" + at);
            if (const auto* damage = dynamic_cast<const DamageSkillModel*>(d->Skills[i].get())) {
                skillFloors.insert(damage->Floor);
                // The bonus is a fraction despite its name: 0.15 passes, while 15 and 1 are
                // faults.
                faults.Check(damage->AddDamagePercent > 0.0f && damage->AddDamagePercent < 1.0f, table, kind,
                             "Skills[" + std::to_string(i) + "].AddDamagePercent", "a fraction in (0, 1)" + at);
            }
        }
    });
    faults.Check(service->DefendersParser()->Kinds().size() >= 8, table, "", "Kind", "fewer than 8 defenders");
    // The size is the number of different floors, so four defenders boosting the same floor would
    // still count as 1.
    faults.Check(skillFloors.size() == 4, table, "", "Skills", "damage skills do not cover the four floor kinds");
    EXPECT_TRUE(faults.Empty()) << faults.Text();
}

TEST_F(BalanceContentTest, Spells) {
    struct Route {
        const char* kind;
        ESpellTargetType target;
        EImpactType impact;
        ESpecialDamageType element;
    };
    // What each spell's cast route reads from its record.
    const Route routes[] = {
        {"bombardment", ESpellTargetType::NoTarget, EImpactType::ElementalDamage, ESpecialDamageType::Fire},
        {"coolness", ESpellTargetType::BattleSectors, EImpactType::ElementalDamage, ESpecialDamageType::Ice},
        {"ice-trap", ESpellTargetType::BattleSectors, EImpactType::IceTrap, ESpecialDamageType::Ice},
        {"roots", ESpellTargetType::NoTarget, EImpactType::Root, ESpecialDamageType::Poison},
        {"stunning", ESpellTargetType::BattleSectors, EImpactType::Stun, ESpecialDamageType::None},
        {"poisoned-fog", ESpellTargetType::BattleSectors, EImpactType::ElementalDamage, ESpecialDamageType::Poison},
        {"red-moon-light", ESpellTargetType::BattleSectors, EImpactType::ElementalDamage, ESpecialDamageType::Fire},
        {"heal-castle", ESpellTargetType::NoTarget, EImpactType::HealCastle, ESpecialDamageType::None},
        {"heal-heroes", ESpellTargetType::TowerRooms, EImpactType::HealHeroes, ESpecialDamageType::None},
    };
    Faults faults;
    const std::string table = "SpellsCompact";
    // Checks the direction from route to record. The walk below checks the other one, from record
    // to route, so that table and routes have to match exactly.
    for (const Route& route : routes) {
        if (!service->HasSpell(route.kind)) faults.Add(table, route.kind, "Kind", "spell missing");
    }
    eachLevel(*service->SpellsParser(), faults, [&](const std::string& kind, int level, const std::string& at) {
        const auto s = service->GetSpellModel(kind, level);
        // The routes are a plain array, so the search gives a pointer and the end pointer means no
        // match. The comparison is by text, as kind is a string.
        const auto* route =
            std::find_if(std::begin(routes), std::end(routes), [&](const Route& r) { return kind == r.kind; });
        if (route == std::end(routes)) {
            faults.Add(table, kind, "Kind", "no cast route for this kind");
            // This leaves just the callback for this level; the walk goes on, so an unknown kind
            // is reported once for each of its levels.
            return;
        }
        faults.Check(s->TargetType == route->target, table, kind, "TargetType", "not what the cast route needs" + at);
        faults.Check(s->Impact.Type == route->impact, table, kind, "Impact.Type", "not what the cast route needs" + at);
        faults.Check(s->Impact.Element == route->element, table, kind, "Impact.Element",
                     "not the route's element" + at);
        faults.Check(s->MaxCount >= 1, table, kind, "MaxCount", "no charges" + at);
        faults.Check(s->ReplenishCooldown >= 1, table, kind, "ReplenishCooldown", "minutes per charge below 1" + at);
        faults.Check(s->RechargeCost >= 1, table, kind, "RechargeCost", "a free charge" + at);
        faults.Check(s->UseCooldown >= 0.0f, table, kind, "UseCooldown", "negative" + at);
        // These three spells need a lifetime of their own. This Duration is separate from
        // Impact.Duration, which is checked further down for the effect on a target.
        const bool lasting = kind == "coolness" || kind == "ice-trap" || kind == "bombardment";
        faults.Check(!lasting || s->Duration > 0.0f, table, kind, "Duration", "a lasting spell needs a lifetime" + at);
        // Direct damage is asked of these three alone. The poisoned-fog route also has elemental
        // damage, but its record may leave Damage at 0.
        const bool damaging = kind == "bombardment" || kind == "red-moon-light" || kind == "coolness";
        faults.Check(!damaging || s->Damage >= 1.0f, table, kind, "Damage", "no direct damage" + at);
        // For roots, Value must be at least 1, as a smaller one catches no enemy; the other kinds
        // are free to use the field as they like.
        faults.Check(kind != "roots" || s->Value >= 1.0f, table, kind, "Value", "roots no enemy" + at);
        faults.Check(kind != "coolness" || (s->Impact.AdditionalValue > 0.0f && s->Impact.AdditionalValue < 1.0f),
                     table, kind, "Impact.AdditionalValue", "the ice slow must be a fraction in (0, 1)" + at);
        // Stun, root, ice trap and elemental damage act on a target for some time and need a
        // duration. The two healing impacts are left out, so their records may have 0.
        const bool timed = route->impact == EImpactType::IceTrap || route->impact == EImpactType::Stun ||
                           route->impact == EImpactType::Root || route->impact == EImpactType::ElementalDamage;
        faults.Check(!timed || s->Impact.Duration > 0.0f, table, kind, "Impact.Duration",
                     "the effect never lasts" + at);
        // Damage over time needs an interval between its hits. Coolness is let off although its
        // impact is elemental damage; its AdditionalValue is checked above instead.
        faults.Check(route->impact != EImpactType::ElementalDamage || kind == "coolness" || s->Impact.ApplyTime > 0.0f,
                     table, kind, "Impact.ApplyTime", "damage over time is never applied" + at);
        // heal-heroes is the one spell aimed at tower rooms, so it waits until a floor has been
        // chosen. All other kinds must say RightNow.
        faults.Check(
            s->WhenToUse == (kind == "heal-heroes" ? ESpellWhenToUse::AfterChoosingFloor : ESpellWhenToUse::RightNow),
            table, kind, "WhenToUse", "does not match the target" + at);
    });
    EXPECT_TRUE(faults.Empty()) << faults.Text();
}

TEST_F(BalanceContentTest, Enemies) {
    Faults faults;
    const std::string table = "Enemy";
    std::map<EEnemyType, int> perType;
    std::set<std::string> kinds;
    // The enemies are read straight from the loaded table, row by row, so the kind name check that
    // eachLevel makes for the other tables is repeated here.
    for (const auto& e : service->Data().EnemyModelCollection) {
        const std::string& kind = e.Kind;
        // insert reports false in second when the kind is already there. The set also gives the
        // number of different kinds for the check after the loop, where a repeated row does not
        // help.
        faults.Check(kinds.insert(kind).second, table, kind, "Kind", "listed twice");
        faults.Check(std::regex_match(kind, std::regex("[a-z0-9]+(-[a-z0-9]+)*")), table, kind, "Kind",
                     "kinds are lower-case words joined by hyphens (they name templates)");
        ++perType[e.Type];
        faults.Check(e.Race == EEnemyRace::Human, table, kind, "Race", "not Human");
        // Higher levels have no rows of their own; GetEnemyModel works them out, and the loop at
        // the end of this body tests them.
        faults.Check(e.Level == 1, table, kind, "Level", "the table holds level 1 only");
        faults.Check(e.Health.MaxValue > 0, table, kind, "Health.MaxValue", "must be above 0");
        faults.Check(e.Speed > 0.0f, table, kind, "Speed", "must be above 0");
        faults.Check(e.Power > 0, table, kind, "Power", "must be above 0");
        faults.Check(e.AttackSectors.size() == 6, table, kind, "AttackSectors", "needs one flag per sector (6)");
        // Six flags that are all false have the right length but would leave the enemy without a
        // place to attack from.
        faults.Check(std::find(e.AttackSectors.begin(), e.AttackSectors.end(), true) != e.AttackSectors.end(), table,
                     kind, "AttackSectors", "may attack from no sector");
        for (auto [name, value] :
             {std::pair{"Fire", e.Resistance.Fire}, {"Ice", e.Resistance.Ice}, {"Poison", e.Resistance.Poison}}) {
            // The name goes into the fault text, so a bad value is reported as Resistance.Fire,
            // Resistance.Ice or Resistance.Poison and not just as one of three.
            faults.Check(value > 0.0f, table, kind, std::string("Resistance.") + name, "0 makes the enemy immune");
        }
        faults.Check(e.Resistance.Weapon >= 0 && e.Resistance.Weapon <= 3, table, kind, "Resistance.Weapon",
                     "armour of 4 or more absorbs every hit");
        // A missing weapon is one fault; the checks in the other branch would follow a null
        // pointer.
        if (!e.Weapon) {
            faults.Add(table, kind, "Weapon", "no weapon");
        } else {
            faults.Check(e.Weapon->Damage > 0, table, kind, "Weapon.Damage", "must be above 0");
            faults.Check(e.Weapon->Cooldown >= 0.5f, table, kind, "Weapon.Cooldown", "below 0.5 s");
            const bool ranged = e.Type == EEnemyType::Ranged;
            // Compares two truth values, so it catches both mistakes: a ranged enemy with another
            // weapon type, and a melee, support or chargable enemy with a Range weapon.
            faults.Check((e.Weapon->Type == EWeaponType::Range) == ranged, table, kind, "Weapon.Type",
                         ranged ? "a ranged enemy needs a Range weapon" : "only ranged enemies shoot");
            // A squad aims at one defender; a shot of the floor kind counts only on the floor itself, so it would
            // never wound anybody.
            faults.Check(!ranged || (e.Weapon->CollisionType == ECollisionType::Arrow && !e.Weapon->BulletKind.empty()),
                         table, kind, "Weapon.CollisionType",
                         "a ranged enemy's arrow must reach the defender it is aimed at");
        }
        // Support enemies must be able to cast, so impact, targets and cooldown are all needed.
        // Other types may leave them unset unless they have a special skill.
        if (e.Type == EEnemyType::Support) {
            faults.Check(e.Impact.Type == EImpactType::Heal || e.Impact.Type == EImpactType::AttackBoost, table, kind,
                         "Impact.Type", "a support enemy casts heal or attack boost");
            faults.Check(e.Impact.CastType != ECastType::None, table, kind, "Impact.CastType", "finds no targets");
            faults.Check(e.Impact.Cooldown > 0.0f, table, kind, "Impact.Cooldown", "no time between casts");
        }
        // A chance of 0 means the skill does not occur, and then a missing cast type does no harm.
        if (e.SpecialSkillChance > 0.0f) {
            faults.Check(e.Impact.CastType != ECastType::None, table, kind, "Impact.CastType",
                         "a special skill without targets");
        }
        // A new capture for each enemy, started before the scaling, lets its log lines be put down
        // to this kind.
        brindle::LogCapture log;
        for (int level = 1; level <= MISSION_ENEMY_LEVELS; ++level) {
            const auto scaled = service->GetEnemyModel({e.Race, e.Type, kind, level});
            // The order of the conditions matters: model and weapon are tested before the damage
            // is read. Damage is looked at again because a base value above 0 can still be scaled
            // down to 0.
            faults.Check(scaled && scaled->Weapon && scaled->Weapon->Damage > 0, table, kind,
                         "level " + std::to_string(level), "no usable enemy at this level");
        }
        // Unlike during loading, every captured line counts here, whatever its level. It is filed
        // under Coefficients, the table the scaling draws on.
        for (const auto& line : log.Lines()) faults.Add("Coefficients", kind, "Value", line.text);
    }
    faults.Check(kinds.size() >= 12, table, "", "Kind", "fewer than 12 enemy kinds");
    for (EEnemyType type : {EEnemyType::Melee, EEnemyType::Ranged, EEnemyType::Support, EEnemyType::Chargable}) {
        // A type without an enemy gets its entry with 0 from the index operator and is then
        // reported.
        faults.Check(perType[type] >= 1, table, EnumText(type), "Type", "no enemy of this type");
    }
    EXPECT_TRUE(faults.Empty()) << faults.Text();
}

TEST_F(BalanceContentTest, CoefficientsAndMultipliers) {
    Faults faults;
    for (const char* row : {"EnemyHealth", "EnemyDamage", "EnemyTowerDamage"}) {
        const auto& rows = service->Data().BalanceCoefficients;
        auto it = std::find_if(rows.begin(), rows.end(), [&](const BalanceCoefficient& r) { return r.Type == row; });
        if (it == rows.end()) {
            // A missing row is a fault of its own, and continue keeps the end iterator from being
            // used below.
            faults.Add("Coefficients", row, "Type", "row missing");
            continue;
        }
        // One value is needed for each enemy level up to 20; a longer row is accepted.
        faults.Check(it->Value.size() >= static_cast<std::size_t>(MISSION_ENEMY_LEVELS), "Coefficients", row, "Value",
                     "row too short: " + std::to_string(it->Value.size()) + " of " +
                         std::to_string(MISSION_ENEMY_LEVELS) + " levels");
        // The loop covers the whole row, so values beyond the twentieth have to be usable too.
        for (std::size_t i = 0; i < it->Value.size(); ++i) {
            // Damage factors are rounded before they multiply: below 0.5 the enemy deals nothing.
            faults.Check(it->Value[i] >= 0.5f, "Coefficients", row, "Value[" + std::to_string(i) + "]",
                         "factor below 0.5");
        }
    }
    const auto& g = service->Data().GlobalBalanceCoefficients;
    const std::pair<const char*, float> multipliers[] = {{"EnemySpeedMultipler", g.EnemySpeedMultipler},
                                                         {"EnemyDamageMultipler", g.EnemyDamageMultipler},
                                                         {"EnemyTowerDamageMultipler", g.EnemyTowerDamageMultipler},
                                                         {"EnemyCooldownMultipler", g.EnemyCooldownMultipler},
                                                         {"EnemyHealthMultipler", g.EnemyHealthMultipler},
                                                         {"WeaponDamageMultipler", g.WeaponDamageMultipler},
                                                         {"WeaponCooldownMultipler", g.WeaponCooldownMultipler},
                                                         {"DefenderHealthMultipler", g.DefenderHealthMultipler},
                                                         {"SpellDamageMultipler", g.SpellDamageMultipler}};
    for (const auto& [name, value] : multipliers) {
        // These factors apply to the whole game, so a 0 would wipe out a value for every enemy,
        // weapon, defender or spell at once.
        faults.Check(value > 0.0f, "GlobalBalanceCoefficients", "", name, "must be above 0");
    }
    const int maxCastle = service->CheckoutMaxTowerLevel();
    // maxCastle is used as an index and is itself included, so the list has to be longer than it:
    // a maximum of 6 needs 7 entries.
    faults.Check(static_cast<int>(g.EnemyHealthPercents.size()) > maxCastle, "GlobalBalanceCoefficients", "",
                 "EnemyHealthPercents", "no entry for every castle level up to " + std::to_string(maxCastle));
    // Starts at 1, so entry 0 is not checked and may hold 0.
    for (std::size_t i = 1; i < g.EnemyHealthPercents.size(); ++i) {
        faults.Check(g.EnemyHealthPercents[i] > 0, "GlobalBalanceCoefficients", "",
                     "EnemyHealthPercents[" + std::to_string(i) + "]", "must be above 0");
    }
    EXPECT_TRUE(faults.Empty()) << faults.Text();
}

TEST_F(BalanceContentTest, CastleLevels) {
    Faults faults;
    const std::string table = "TowerUpgrade";
    const int maxCastle = service->CheckoutMaxTowerLevel();
    faults.Check(maxCastle >= 6, table, "", "", "fewer than 6 reachable castle levels");
    int lastHealth = 0;
    // The index counts from 0 and the fault text from 1, so a fault at "level 3" belongs to index
    // 2. The last index is included.
    for (int index = 0; index <= maxCastle; ++index) {
        const std::string level = "level " + std::to_string(index + 1);
        const auto entry = service->GetTowerLevelModel(index);
        if (!entry) {
            faults.Add(table, level, "", "entry missing");
            // lastHealth is left as it was, so the next entry is compared with the last one that
            // exists.
            continue;
        }
        // Health must be above 0 and must not fall from one level to the next; equal values on
        // neighbouring levels pass.
        faults.Check(entry->Health >= lastHealth && entry->Health > 0, table, level, "Health", "must grow");
        lastHealth = entry->Health;
        faults.Check(entry->Slots > 0, table, level, "Slots", "no defender place");
        faults.Check(entry->MagicSlots > 0, table, level, "MagicSlots", "no spell slot");
        faults.Check(!entry->Zones.empty(), table, level, "Zones", "no floor");
        for (const auto& zone : entry->Zones) {
            // A floor is stored as text, and one that matches no EZoneType name could not be
            // turned into a floor kind.
            faults.Check(EnumFromName<EZoneType>(zone).has_value(), table, level, "Zones",
                         "unknown floor '" + zone + "'");
        }
        // Index 0 is the castle the player begins with and may be free; each later level needs at
        // least one cost line.
        faults.Check(index == 0 || !entry->Cost.empty(), table, level, "Cost", "free upgrade");
        for (const auto& cost : entry->Cost) {
            // A code and its count are judged together, and the fault shows both. A count of 0 is
            // bad here, as such a line would ask for nothing.
            faults.Check(RESOURCE_CODES.contains(cost.Type) && cost.Count > 0, table, level, "Cost",
                         "bad line '" + cost.Type + "' " + std::to_string(cost.Count));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Text();
}

TEST_F(BalanceContentTest, Quests) {
    Faults faults;
    // The quest kinds are listed by hand, so a kind that disappears from the data is noticed; a
    // further kind in the data is not looked at.
    for (const char* kind : {"win-battle", "heal-defender", "levelup-defender", "levelup-weapon", "levelup-spell",
                             "charge-spell", "levelup-castle", "hire-defender", "buy-weapon"}) {
        // Begins again at 0 for each kind, so level 1 must ask for 1 or more. Amounts of 1, 3, 5
        // pass, while 1, 3, 3 fail at level 3.
        int lastAmount = 0;
        for (int level = 1; level <= 3; ++level) {
            const auto quest = service->GetQuestModel(kind, level);
            const std::string member = "level " + std::to_string(level);
            if (!quest) {
                faults.Add("QuestsData", kind, member, "missing");
                // A missing level does not reset lastAmount, so level 3 is still compared with
                // level 1 when level 2 is absent.
                continue;
            }
            faults.Check(quest->Amount > lastAmount, "QuestsData", kind, member + " Amount", "must grow from 1");
            lastAmount = quest->Amount;
            // An empty reward has to be caught here, because the loop below would pass over it
            // without a check.
            faults.Check(!quest->Reward.empty(), "QuestsData", kind, member + " Reward", "no reward");
            for (const auto& [code, amount] : quest->Reward) {
                faults.Check(RESOURCE_CODES.contains(code) && amount > 0, "QuestsData", kind,
                             member + " Reward." + code, "bad reward");
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults.Text();
}

}  // namespace
}  // namespace brindlemark

/*
 * Checks the model records on their own, without any service around them: constructor defaults,
 * generated ids, deep copies and equality. The larger part concerns the exchange between a live
 * DefenderModel and its saved DefenderPersistentModel. Update carries kind, id and current health
 * into the record, and ApplyToModel carries id and health back, provided that the kinds match.
 */
#include "engine/core/guid.hpp"
#include "engine/core/log.hpp"
#include "foundation/models/character_model.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/defender_persistent_model.hpp"
#include "foundation/models/health_skill_model.hpp"
#include "foundation/models/stun_skill_model.hpp"
#include "foundation/models/tower_zone_model.hpp"
#include "foundation/models/weapon_model.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brindlemark {
namespace {

TEST(TowerZoneModelTest, SettingTheWeaponAlwaysShowsTheAssignment) {
    for (const std::string kind : {"bow-1", ""}) {
        TowerZoneModel zone;
        // The flag is cleared first, so the true expected below can only come from
        // SetAssignedWeapon.
        zone.VisibleAssignment = false;
        zone.SetAssignedWeapon(kind);
        EXPECT_TRUE(zone.VisibleAssignment) << "kind '" << kind << "'";
        EXPECT_EQ(zone.AssignedWeapon(), kind);
    }
}

TEST(RecordDefaultsTest, WeaponAndCharacterConstructors) {
    const WeaponModel weapon;
    EXPECT_EQ(weapon.Amplitude, 200.0f);
    EXPECT_EQ(weapon.Range, std::vector<int>(6, 0));
    const CharacterModel character;
    EXPECT_EQ(character.Health, InteractiveProperty<int>(100, 100));
}

TEST(DefenderPersistentModelTest, NewRecordsHaveDistinctGuids) {
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) {
        const DefenderPersistentModel record;
        ASSERT_TRUE(brindle::Guid::Parse(record.Id).has_value()) << record.Id;
        // The text form of a GUID has 32 hex digits and 4 hyphens, 36 characters in all.
        ASSERT_EQ(record.Id.size(), 36u);
        ids.insert(record.Id);
    }
    // A set drops duplicates, so a single repeated id would leave fewer than 50 entries.
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_NE(DefenderModel().Id, DefenderModel().Id);
}

TEST(DefenderPersistentModelTest, ApplyToModel) {
    struct Case {
        const char* recordKind;
        int savedHealth;
        int modelMax;
        bool applied;
        int expectedHealth;
    };
    const Case cases[] = {
        {"archer", 50, 120, true, 50},    // lower health is copied unchanged
        {"archer", 300, 120, true, 120},  // above the maximum: the maximum
        {"archer", 120, 120, true, 120},
        {"rifleman", 10, 120, false, 120},  // another kind: unchanged
    };
    for (const Case& c : cases) {
        DefenderModel model;
        model.Kind = "archer";
        // Health starts full at 120, so a refused record shows up as an untouched 120, while an
        // applied 50 lowers it.
        model.Health = InteractiveProperty<int>(c.modelMax, c.modelMax);
        const std::string modelId = model.Id;
        DefenderPersistentModel record;
        record.Kind = c.recordKind;
        record.Health = c.savedHealth;
        // The capture has to be open before ApplyToModel runs, and a new one for each row keeps an
        // earlier row's error out of the check.
        brindle::LogCapture log;
        record.ApplyToModel(model);
        EXPECT_EQ(model.Health.Value, c.expectedHealth) << c.recordKind << " " << c.savedHealth;
        EXPECT_EQ(model.Health.MaxValue, c.modelMax);
        // An applied record hands its own id to the model; a refused one leaves the id the model
        // was built with.
        EXPECT_EQ(model.Id, c.applied ? record.Id : modelId);
        EXPECT_EQ(log.Contains(brindle::LogLevel::Error, "Warning: wrong defender"), !c.applied);
    }
}

TEST(DefenderPersistentModelTest, UpdateCopiesKindIdAndCurrentHealth) {
    DefenderModel model;
    model.Kind = "archer";
    model.Health = InteractiveProperty<int>(40, 100);
    DefenderPersistentModel record;
    // Update has no level to copy from the model, so the 3 set here must survive the call.
    record.UpgradeLevel = 3;
    record.Update(model);
    EXPECT_EQ(record.Kind, "archer");
    EXPECT_EQ(record.Id, model.Id);
    EXPECT_EQ(record.Health, 40);
    EXPECT_EQ(record.UpgradeLevel, 3);
}

TEST(DefenderModelTest, CopiesShareNoSkills) {
    DefenderModel source;
    source.Skills.emplace_back(std::make_unique<HealthSkillModel>(10));
    source.Skills.emplace_back(std::make_unique<StunSkillModel>(5.0f));
    DefenderModel copy = source;
    EXPECT_EQ(copy, source);
    ASSERT_NE(copy.Skills[0].get(), source.Skills[0].get());
    // The cast relies on element 0 having been added as a HealthSkillModel above. Writing 99
    // through the copy must leave the source at 10, which a shared pointer would not.
    static_cast<HealthSkillModel&>(*copy.Skills[0]).MaxHealth = 99;
    EXPECT_EQ(static_cast<HealthSkillModel&>(*source.Skills[0]).MaxHealth, 10);
    EXPECT_FALSE(copy == source);
    // Same members, other class: not equal.
    source.Skills[1] = ClonePtr<SkillModel>(std::make_unique<HealthSkillModel>(5));
    // Assigning again makes both sides equal, so the skill replaced next is the sole difference
    // left to compare.
    copy = source;
    copy.Skills[1] = ClonePtr<SkillModel>(std::make_unique<StunSkillModel>(5.0f));
    EXPECT_FALSE(copy == source);
}

}  // namespace
}  // namespace brindlemark

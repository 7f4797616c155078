/*
 * Clones a record that owns a skill through a pointer, then changes the clone and checks that the
 * source keeps its values.
 */
#include "foundation/util/clone_util.hpp"

#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/defender_model.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace brindlemark {
namespace {

// A defender record with a nested skill: the copy shares nothing with the source.
TEST(CloneUtilTest, DeepCloneSharesNothing) {
    DefenderModel source;
    source.Kind = "archer";
    source.Skills.emplace_back(std::make_unique<DamageSkillModel>(EZoneType::Bow, 10.0f));

    DefenderModel copy = CloneUtil::DeepClone(source);
    ASSERT_EQ(copy.Skills.size(), 1u);
    EXPECT_NE(copy.Skills[0].get(), source.Skills[0].get());
    // Were the skill shared, the source would read 50 below instead of 10.
    static_cast<DamageSkillModel&>(*copy.Skills[0]).AddDamagePercent = 50.0f;
    copy.Kind = "other";
    // Destroys the copy's skills; the source must still own its one.
    copy.Skills.clear();

    EXPECT_EQ(source.Kind, "archer");
    ASSERT_EQ(source.Skills.size(), 1u);
    EXPECT_EQ(static_cast<const DamageSkillModel&>(*source.Skills[0]).AddDamagePercent, 10.0f);
}

}  // namespace
}  // namespace brindlemark

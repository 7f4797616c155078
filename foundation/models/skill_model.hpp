#pragma once

#include <memory>
#include <string_view>
#include <tuple>

namespace brindlemark {

/// A defender's skill: one of the concrete skill records below it. Balance JSON names the concrete class of each
/// entry with a "$type" tag (`TypeTag()`); copies are deep (`Clone`).
class SkillModel {
public:
    virtual ~SkillModel() = default;

    /// The tag that selects this class in JSON ("HealthSkillModel", ...).
    virtual std::string_view TypeTag() const = 0;
    virtual std::unique_ptr<SkillModel> Clone() const = 0;
    /// Same concrete class and equal members.
    virtual bool Equals(const SkillModel& other) const = 0;

protected:
    SkillModel() = default;
    SkillModel(const SkillModel&) = default;
    SkillModel& operator=(const SkillModel&) = default;
};

/// The shared part of every concrete skill: tag, deep copy and comparison by member.
template <typename Derived>
class SkillModelBase : public SkillModel {
public:
    std::string_view TypeTag() const override { return Derived::TYPE_TAG; }
    std::unique_ptr<SkillModel> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool Equals(const SkillModel& other) const override {
        const auto* same = dynamic_cast<const Derived*>(&other);
        if (same == nullptr) return false;
        const auto& self = static_cast<const Derived&>(*this);
        // Member by member through the field table, which lists every member of a skill.
        return std::apply([&](const auto&... field) { return ((self.*field.Pointer == same->*field.Pointer) && ...); },
                          Derived::JsonFields());
    }
};

}  // namespace brindlemark

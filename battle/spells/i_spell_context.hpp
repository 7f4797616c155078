#pragma once

#include "engine/core/vector3.hpp"

#include <string>
#include <vector>

namespace brindle {
class GameObject;
}

namespace brindlemark {

class EventService;
class ImpactManager;
class SpellBase;

/// What a lasting spell asks of the spell manager that runs it. Main thread only.
class ISpellContext {
public:
    virtual ~ISpellContext() = default;

    /// The battle zone's sector objects, nearest the tower first.
    virtual std::vector<brindle::GameObject*> GetSectors() const = 0;
    /// The sectors that hold a squad, in sector order.
    virtual std::vector<brindle::GameObject*> GetSectorsWithSquad() const = 0;
    virtual EventService& GetEventService() = 0;
    /// The impact manager, or nullptr (impacts are then not cast).
    virtual ImpactManager* GetImpactManager() = 0;
    /// Where effects on an object go (world units).
    virtual brindle::Vector3 GetSectorPosition(const brindle::GameObject& target) const = 0;
    /// A spell effect at a world position, or on an object; nullptr when none could be made.
    virtual brindle::GameObject* CreateEffect(brindle::Vector3 position, const std::string& effectKind) = 0;
    virtual brindle::GameObject* CreateEffectOnSector(const brindle::GameObject& target,
                                                      const std::string& effectKind) = 0;
    /// Ends a running spell (its Finish runs now; the spell is destroyed once the manager's walk is over).
    virtual void FinishSpell(SpellBase& spell) = 0;
};

}  // namespace brindlemark

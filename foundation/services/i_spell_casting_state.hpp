#pragma once

namespace brindlemark {

/// Whether the battle's spells panel is choosing a target for a spell; a world tap reports it. The spells panel
/// implements it and the scene registers it with this interface.
class ISpellCastingState {
public:
    virtual ~ISpellCastingState() = default;
    virtual bool Casting() const = 0;
};

}  // namespace brindlemark

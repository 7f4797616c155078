#pragma once

#include "battle/spells/spell_base.hpp"

namespace brindlemark {

/// Freezes the squad in a sector: the trap effect on the sector and the spell's impact on each of its enemies; at
/// the end the trap melts (its effect plays "IceTrapHide" and removes itself). The frozen keep their impacts until
/// those run out.
class SpellIceTrap : public SpellBase {
public:
    using SpellBase::SpellBase;

    void Start() override;
    void Finish() override;

private:
    brindle::Ref<brindle::GameObject> _fxIceTrap;
};

}  // namespace brindlemark

/*
 * Registers the spells panel's component types and their fields by name, and binds the name
 * "ButtonTouched" to a call on the panel. The two functions fill separate registries; the method
 * binding turns the text argument of a button press into an index before the panel sees it.
 */
#include "ui/battle/battle_input_types.hpp"

#include "engine/assets/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_method_registry.hpp"
#include "foundation/util/log_util.hpp"
#include "ui/battle/battle_zone_spell_behaviour.hpp"
#include "ui/battle/dumb_text_behaviour.hpp"
#include "ui/battle/spells_panel_behaviour.hpp"
#include "ui/widgets/vignetting_script.hpp"

#include <charconv>

namespace brindlemark {

void registerBattleInputTypes(brindle::TypeRegistry& registry) {
    registry.Register<BattleZoneSpellBehaviour>("BattleZoneSpellBehaviour")
        .Field("CooldownImage", &BattleZoneSpellBehaviour::CooldownImage)
        .Field("BackImage", &BattleZoneSpellBehaviour::BackImage)
        .Field("BackSprites", &BattleZoneSpellBehaviour::BackSprites)
        .Field("Icon", &BattleZoneSpellBehaviour::Icon)
        .Field("CountText", &BattleZoneSpellBehaviour::CountText);
    registry.Register<SpellsPanelBehaviour>("SpellsPanelBehaviour")
        .Field("Spells", &SpellsPanelBehaviour::Spells)
        .Field("TacticBorder", &SpellsPanelBehaviour::TacticBorder);
    registry.Register<DumbTextBehaviour>("DumbTextBehaviour");
}

void registerBattleInputMethods(brindle::UiMethodRegistry& methods) {
    methods.Register<SpellsPanelBehaviour>(
        "SpellsPanelBehaviour", "ButtonTouched", [](SpellsPanelBehaviour& panel, const std::string& argument) {
            int index = -1;
            const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), index);
            // The whole argument has to be one integer: "3" passes, while "3a" stops early at the
            // letter and an empty string fails to parse. A negative number such as "-1" still
            // parses, so the range is left to the panel.
            if (error != std::errc() || end != argument.data() + argument.size()) {
                LogUtil::Error("SpellsPanelBehaviour.ButtonTouched: the button index '{0}' is not a number", argument);
                return;
            }
            panel.ButtonTouched(index);
        });
}

}  // namespace brindlemark

/*
 * Feeds arbitrary bytes to the program's parsers and loaders, one reader or family of readers per
 * named target. Run finds the target in a static table and hands it the bytes as a text view.
 * Where a reader yields something usable, the target goes on to use it: a template is
 * instantiated, preferences are saved and reread, balance tables are parsed into levels. The try
 * blocks catch just the error type by which a reader refuses its input, so other exceptions leave
 * Run. The component registry, the preferences folder and the table outlive a single input; the
 * rest is built anew.
 */
#include "tests/support/fuzz_targets.hpp"

#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/assets/resource_error.hpp"
#include "engine/assets/template_loader.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/json_parser.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/platform/preferences.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_type_registration.hpp"
#include "foundation/balance/balance_data_reader.hpp"
#include "foundation/balance/balance_parser.hpp"
#include "foundation/foundation_types.hpp"
#include "foundation/models/defender_model.hpp"
#include "foundation/models/enemy_model.hpp"
#include "foundation/models/missions_data.hpp"
#include "foundation/models/model_json.hpp"
#include "foundation/models/player_model.hpp"
#include "foundation/models/resources_shop_content.hpp"
#include "foundation/models/shop_content.hpp"
#include "foundation/models/spell_model.hpp"
#include "foundation/models/weapon_model.hpp"
#include "foundation/services/localization.hpp"
#include "progression/backend/buy_defender_heal_result.hpp"
#include "progression/backend/buy_spell_charge_result.hpp"
#include "progression/backend/finish_battle_result.hpp"
#include "progression/backend/get_player_data_result.hpp"
#include "progression/backend/purchase_result.hpp"
#include "progression/backend/upgrade_result.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace brindle::testing {
namespace {

namespace fs = std::filesystem;
using namespace brindlemark;

// The parsed value is dropped, as reading it is the whole test. Each call has its own try, so a
// text refused as one type is still tried as the next.
template <typename T>
void readRecord(std::string_view text) {
    try {
        FromJsonText<T>(text);
    } catch (const ModelJsonError&) {
    }
}

void textResources(std::string_view text) {
    JsonFault fault;
    // This parser reports bad text through the fault argument, so it stands outside the try: a
    // ResourceError thrown here would escape the target.
    JsonParser::Parse(text, fault);
    try {
        // Both readers share one try, so Localization sees only texts that ParseJson accepted.
        TextResources::ParseJson(text, "Fuzz/Text");
        Localization(text, "Localization/fuzz");
    } catch (const ResourceError&) {
    }
}

void modelJson(std::string_view text) {
    readRecord<PlayerModel>(text);
    readRecord<MissionsData>(text);
    readRecord<ShopContent>(text);
    readRecord<ResourcesShopContent>(text);
    readRecord<std::vector<EnemyModel>>(text);
    readRecord<OrderedMap<int, std::string>>(text);
}

void templateText(std::string_view text) {
    // Every component type the engine and the foundation register, so field tables of real components are read.
    static TypeRegistry* registry = [] {
        // Built on the first call and deliberately kept for the whole process, since registering
        // the types for each input would repeat the same work.
        auto* r = new TypeRegistry;
        registerAnimTypes(*r);
        registerPhysicsTypes(*r);
        registerRenderTypes(*r);
        registerEngineUiTypes(*r);
        registerFoundationTypes(*r);
        return r;
    }();
    // The second argument is the function that reads template text by key, as Stage passes one; it
    // is empty here, so the input is the only text supplied.
    const TemplateLoader loader(*registry, {});
    const auto prototype = loader.Parse("Prefabs/Fuzz", text);
    // A copy remaps every reference of the tree, as the factories make one.
    if (prototype) {
        // The scene ends with this block, so objects made from one input are not carried into the
        // next.
        Scene scene(SceneSettings{.runsLifecycle = false});
        loader.Instantiate(*prototype, scene);
    }
}

void animatorController(std::string_view text) {
    try {
        // Two stages can refuse the input with a ResourceError: the JSON text itself, then the
        // controller built from it.
        AnimatorController::FromJson(TextResources::ParseJson(text, "Animations/Fuzz"), "Animations/Fuzz.json");
    } catch (const ResourceError&) {
    }
}

// A data folder of this process, removed at exit.
struct DataFolder {
    // The process id keeps fuzzers running side by side from deleting each other's folder.
    DataFolder() : path(fs::temp_directory_path() / ("brindle-fuzz-prefs-" + std::to_string(::getpid()))) {}
    ~DataFolder() {
        std::error_code ec;
        // The error_code form reports file system errors without throwing; an exception leaving a
        // destructor would end the program.
        fs::remove_all(path, ec);
    }
    fs::path path;
};

void preferences(std::string_view text) {
    static DataFolder folder;
    std::error_code ec;
    // Starting from an empty folder keeps the result a matter of this input alone, whatever the
    // previous one saved.
    fs::remove_all(folder.path, ec);
    fs::create_directories(folder.path);
    const fs::path file = folder.path / Preferences::FILE_NAME;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Preferences opens the file.
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    Preferences prefs(file);
    // What was read must also be written and read back.
    prefs.SetInt("FinishedBattleNumber", prefs.GetInt("FinishedBattleNumber") + 1);
    prefs.Save();
    Preferences again(file);
}

void backendAnswer(std::string_view text) {
    readRecord<GetPlayerDataResult>(text);
    readRecord<PurchaseResult>(text);
    readRecord<UpgradeResult>(text);
    readRecord<FinishBattleResult>(text);
    readRecord<BuySpellChargeResult>(text);
    readRecord<BuyDefenderHealResult>(text);
    // The same text as every title-data table, then the compact tables cut into levels.
    OrderedMap<std::string, std::string> titleData;
    for (std::string_view key :
         {BalanceDataReader::ENEMY_KEY, BalanceDataReader::TOWER_UPGRADE_KEY, BalanceDataReader::DEFENDERS_COMPACT_KEY,
          BalanceDataReader::QUESTS_DATA_KEY, BalanceDataReader::COEFFICIENTS_KEY,
          BalanceDataReader::GLOBAL_COEFFICIENTS_KEY, BalanceDataReader::PROJECT_VERSION_KEY}) {
        titleData.Set(std::string(key), std::string(text));
    }
    // From here on no try surrounds the calls: a malformed table has to be dealt with inside the
    // readers, or its exception counts as a finding.
    const BalanceData data = BalanceDataReader::FromTitleData(titleData);
    // The one compact table read above stands for all three families.
    BalanceParser<DefenderModel>(data.DefendersCompact, std::nullopt, "DefendersCompact");
    // Constructing the parser does the work; the object is dropped at once.
    BalanceParser<WeaponModel>(data.DefendersCompact, std::nullopt, "WeaponsCompact");
    BalanceParser<SpellModel>(data.DefendersCompact, std::nullopt, "SpellsCompact");
}

void svgSize(std::string_view text) {
    // The first two bytes choose the asked size (0 for either keeps the drawing's), as sprites ask for one.
    int width = 0;
    int height = 0;
    // An input shorter than two bytes keeps 0 by 0 and goes to the reader whole.
    if (text.size() >= 2) {
        // The cast keeps bytes above 127 positive where char is signed. Steps of 64 let one byte
        // cover 0 to 16320: bytes 2 and 1 ask for 128 by 64, and byte 255 gives 255 * 64 = 16320.
        width = static_cast<unsigned char>(text[0]) * 64;
        height = static_cast<unsigned char>(text[1]) * 64;
        text.remove_prefix(2);
    }
    std::string error;
    const std::string svg(text);
    // No size means the drawing was refused, which is a valid answer, so the error text goes
    // unused.
    if (const auto size = ImageFile::SvgRasterSize(svg, width, height, error)) {
        // The sides are tested first and the product last, widened to long long before multiplying
        // so that it cannot overflow int and slip under the texel limit.
        if (size->Width < 1 || size->Height < 1 || size->Width > ImageFile::MAX_SVG_SIDE ||
            size->Height > ImageFile::MAX_SVG_SIDE ||
            static_cast<long long>(size->Width) * size->Height > ImageFile::MAX_SVG_TEXELS) {
            __builtin_trap();  // a size past the limits got through
        }
    }
}

const std::map<std::string, std::function<void(std::string_view)>, std::less<>>& targets() {
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string. A new target needs only an entry here to be listed by Names and reachable
    // through Run.
    static const std::map<std::string, std::function<void(std::string_view)>, std::less<>> all = {
        {"text_resources", textResources},
        {"model_json", modelJson},
        {"template", templateText},
        {"animator_controller", animatorController},
        {"preferences", preferences},
        {"backend_answer", backendAnswer},
        {"svg_size", svgSize},
    };
    return all;
}

}  // namespace

const std::vector<std::string>& FuzzTargets::Names() {
    // The names come out in the map's sorted order, "animator_controller" first and
    // "text_resources" last, not in the order the table is written.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, run] : targets()) out.push_back(name);
        return out;
    }();
    return names;
}

bool FuzzTargets::Run(std::string_view target, const std::uint8_t* data, std::size_t size) {
    // The static initializer runs once, on the first call, before the name is looked up, so even
    // an unknown target switches the console off.
    static const bool quiet = [] {
        Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const auto it = targets().find(target);
    if (it == targets().end()) return false;
    // The view does not copy, so data must stay valid until the target returns.
    it->second(std::string_view(reinterpret_cast<const char*>(data), size));
    return true;
}

}  // namespace brindle::testing

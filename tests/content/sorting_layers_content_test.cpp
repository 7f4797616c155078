// Checks that every sprite renderer in the templates and the scene under assets/ draws in a layer that the game's
// layer list names; a misspelt layer would otherwise draw in "Default", under or over the wrong things.
#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/render/sorting_layers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlemark {
namespace {

namespace fs = std::filesystem;

// Every "sortingLayer" value in a template (at any depth) that is not a layer: "<file>: <JSON path>: ...".
void findUnknownLayers(const nlohmann::ordered_json& value, const std::string& where, const std::string& file,
                       const brindle::SortingLayers& layers, std::vector<std::string>& faults) {
    // The path grows by one step per level and starts from an empty string at the root, so the
    // first step reads "/children". The value under a "sortingLayer" key is judged and not
    // searched further; every other value is, and a plain number, string or null ends the search
    // there.
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            const std::string path = where + "/" + key;
            if (key == "sortingLayer") {
                // The type is tested first because get<std::string>() throws on a number or null,
                // which would end the search before the remaining faults are collected.
                if (!child.is_string())
                    faults.push_back(file + ": " + path + ": a layer name must be a string");
                else if (!layers.Contains(child.get<std::string>()))
                    faults.push_back(file + ": " + path + ": layer '" + child.get<std::string>() + "' does not exist");
            } else {
                findUnknownLayers(child, path, file, layers, faults);
            }
        }
    } else if (value.is_array()) {
        // Positions count from 0, so the second child's path holds "/children/1".
        for (size_t i = 0; i < value.size(); ++i)
            findUnknownLayers(value[i], where + "/" + std::to_string(i), file, layers, faults);
    }
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  " + line + "\n";
    return text;
}

TEST(SortingLayersContentTest, ASpriteInALayerThatDoesNotExistIsNamedWithItsPlace) {
    // "Room" lacks one letter of "Rooms", so only Body's renderer may be reported; Door's shows
    // that a listed layer gives no fault.
    const brindle::SortingLayers layers({"Rooms"});
    const auto figure = nlohmann::ordered_json::parse(R"({"name": "Walker", "components": [],
        "children": [{"name": "Body", "components": [{"type": "SpriteRenderer", "sortingLayer": "Room"}]},
                     {"name": "Door", "components": [{"type": "SpriteRenderer", "sortingLayer": "Rooms"}]}]})");
    std::vector<std::string> faults;
    findUnknownLayers(figure, "", "Prefabs/Town/Walker.json", layers, faults);
    EXPECT_EQ(faults,
              (std::vector<std::string>{
                  "Prefabs/Town/Walker.json: /children/0/components/0/sortingLayer: layer 'Room' does not exist"}));
}

TEST(SortingLayersContentTest, EveryTemplateAndTheSceneDrawInLayersThatExist) {
    const fs::path root = fs::path(BRINDLEMARK_SOURCE_DIR) / "assets";
    const brindle::AssetIndex index(root);
    const brindle::TextResources resources(index);
    const brindle::SortingLayers layers = brindle::SortingLayers::Load(resources);

    std::vector<std::string> faults;
    for (const char* folder : {"Prefabs", "Scenes"}) {
        // A missing folder makes the iterator throw outside the try block, so the test fails
        // instead of passing with nothing checked.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            // The fault text keeps the extension while the resource key drops it:
            // "Prefabs/Town/Walker.json" is read as "Prefabs/Town/Walker". generic_string() gives
            // forward slashes on every platform.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const std::string key = fs::path(file).replace_extension().generic_string();
            // A file that cannot be read becomes one more fault, and the remaining files are still
            // checked.
            try {
                findUnknownLayers(resources.ReadJson(key), "", file, layers, faults);
            } catch (const brindle::ResourceError& error) {
                faults.push_back(error.what());
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

}  // namespace
}  // namespace brindlemark

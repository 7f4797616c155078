/*
 * Reads sorting layers from JSON lists and checks their order, the handling of the default layer
 * and the errors for malformed lists. Each broken list must throw a ResourceError that carries the
 * file name, the place in the list and a readable reason.
 */
#include "engine/render/sorting_layers.hpp"

#include "engine/assets/resource_error.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brindle {
namespace {

TEST(SortingLayersTest, ReadsTheLayersBackToFrontWithDefaultWhereTheListPutsIt) {
    const SortingLayers placed = SortingLayers::FromJson(nlohmann::ordered_json::parse(R"(["Back", "Default",
        "Rooms"])"),
                                                         "Settings/SortingLayers.json");
    EXPECT_EQ(placed.Names(), (std::vector<std::string>{"Back", "Default", "Rooms"}));
    EXPECT_LT(placed.IndexOf("Back"), placed.IndexOf("Default"));
    EXPECT_TRUE(placed.Contains("Rooms"));
    // Layer names are case-sensitive.
    EXPECT_FALSE(placed.Contains("rooms"));

    const SortingLayers unplaced =
        SortingLayers::FromJson(nlohmann::ordered_json::parse(R"(["Rooms"])"), "Settings/SortingLayers.json");
    // A list that leaves out Default gets it put in front, so it becomes the backmost layer.
    EXPECT_EQ(unplaced.Names(), (std::vector<std::string>{"Default", "Rooms"}));
}

TEST(SortingLayersTest, ABrokenListNamesTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* where;
        const char* detail;
    };
    // The place is empty when the whole document is wrong, otherwise a slash and the index from 0.
    // For a repeated name it is the second use: Rooms at 0 and 2 gives /2.
    const Case cases[] = {
        {R"({"Rooms": 1})", "", "expected an array"},
        {R"(["Rooms", 3])", "/1", "non-empty string"},
        {R"(["Rooms", ""])", "/1", "non-empty string"},
        {R"(["Rooms", "Walkers", "Rooms"])", "/2", "'Rooms' is named twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            SortingLayers::FromJson(nlohmann::ordered_json::parse(c.json), "Settings/SortingLayers.json");
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& error) {
            EXPECT_EQ(error.Resource(), "Settings/SortingLayers.json");
            EXPECT_EQ(error.Where(), c.where);
            EXPECT_NE(error.Detail().find(c.detail), std::string::npos) << error.Detail();
        }
    }
}

}  // namespace
}  // namespace brindle

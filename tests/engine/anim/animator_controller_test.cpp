/*
 * Covers the way from a controller's JSON text to the shared, ready definition.
 * AnimatorController::FromJson turns names into indexes, orders events, fills in defaults and
 * throws a ResourceError for the first fault, with the file and usually the JSON path.
 * AnimatorControllerLoader sits on top: it finds the file by a loose name, keeps the result and
 * turns faults into a log entry and a null pointer. Tests of the loader write real files to a
 * temporary directory and must do so before they build the AssetIndex over it.
 */
#include "engine/anim/animator_controller.hpp"

#include "engine/anim/animator_controller_loader.hpp"
#include "engine/assets/resource_error.hpp"
#include "engine/core/log.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

using Json = nlohmann::ordered_json;

// The sample is deliberately untidy: the default state is not the first one, the events are out of
// time order, one sprite serves two states and one transition has no "from". The expectations
// below depend on these details, so edit both together.
const char* const CHARACTER = R"({
  "parameters": [
    {"name": "State", "type": "int"},
    {"name": "WithBox", "type": "bool", "default": true},
    {"name": "Blink", "type": "trigger"},
    {"name": "Pace", "type": "float", "default": 0.5}
  ],
  "layers": [
    {"name": "Base", "default": "Idle",
     "states": [
       {"name": "Walk", "frames": ["Sprites/Orc/Walk0", "Sprites/Orc/Walk1"], "frameRate": 4},
       {"name": "Idle", "frames": ["Sprites/Orc/Idle0", "Sprites/Orc/Walk0"], "frameRate": 2, "speed": 2,
        "alpha": [[0, 1], [1, 0]], "events": [{"time": 0.5, "function": "OnStep", "int": 3}, {"time": 0.1, "function": "First"}]}
     ],
     "transitions": [
       {"to": "Walk", "conditions": [["State", "==", 1], ["WithBox", "true"]]},
       {"from": "Walk", "to": "Idle", "conditions": [["Blink"], ["Pace", ">", 0.25]], "exitTime": 0.5}
     ]}
  ]
})";

TEST(AnimatorControllerTest, ReadsParametersLayersStatesAndTransitions) {
    const auto c = AnimatorController::FromJson(Json::parse(CHARACTER), "Animations/Orc.json");
    ASSERT_EQ(c->Parameters().size(), 4u);
    EXPECT_EQ(c->Parameters()[1].type, AnimatorParameterType::Bool);
    // Defaults are kept as floats whatever the parameter's type, so true becomes 1.
    EXPECT_EQ(c->Parameters()[1].defaultValue, 1.0f);
    EXPECT_EQ(c->Parameters()[3].defaultValue, 0.5f);
    // Gives the parameter's index in declaration order, or -1 for an unknown name.
    EXPECT_EQ(c->FindParameter("Blink"), 2);
    EXPECT_EQ(c->FindParameter("Missing"), -1);

    const AnimatorLayerDef& base = c->Layers().at(0);
    // The state is stored by index: "Idle" is the second entry of "states", so 1.
    EXPECT_EQ(base.defaultState, 1);
    EXPECT_FLOAT_EQ(base.states[0].clip.length, 0.5f);  // 2 frames at 4 per second
    // The JSON does not mention looping, so this pins the default.
    EXPECT_TRUE(base.states[0].clip.loop);
    EXPECT_TRUE(base.states[1].clip.alpha.has_value());
    ASSERT_EQ(base.states[1].events.size(), 2u);
    EXPECT_EQ(base.states[1].events[0].function, "First");  // ordered by time
    EXPECT_EQ(base.states[1].events[1].intParameter, 3);

    ASSERT_EQ(base.transitions.size(), 2u);
    // A transition without "from" can start in any state; one with "from" holds the index of that
    // state, as transitions[1] shows with 0 for "Walk".
    EXPECT_EQ(base.transitions[0].from, AnimatorTransitionDef::ANY_STATE);
    EXPECT_EQ(base.transitions[0].conditions[1].mode, AnimatorConditionMode::If);
    EXPECT_EQ(base.transitions[1].from, 0);
    EXPECT_EQ(base.transitions[1].exitTime, 0.5f);
    EXPECT_EQ(base.transitions[1].conditions[1].mode, AnimatorConditionMode::Greater);

    // Sprites are listed in order of first use and without repeats: Walk0 is used again by "Idle"
    // but appears only once.
    EXPECT_EQ(c->SpriteNames(),
              (std::vector<std::string>{"Sprites/Orc/Walk0", "Sprites/Orc/Walk1", "Sprites/Orc/Idle0"}));
}

// Each case holds a single fault, so the message can only be about that one. The fragments fix the
// wording and the JSON path that authors of content see.
TEST(AnimatorControllerTest, FaultsNameTheFileThePlaceAndTheCulprit) {
    struct Case {
        const char* name;
        const char* json;
        const char* fragment;
    };
    // Comparisons depend on the parameter's type: a float takes no "==", an int needs a whole
    // number and a bool needs its value spelled out. 1e39 and -4e38 parse as doubles but lie
    // outside the range of a float, about ±3.4e38, so they are refused instead of turning into
    // infinity.
    const Case cases[] = {
        {"transition to unknown state",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "Run", "exitTime": 1}]}]})",
         "/layers/0/transitions/0/to: transition to unknown state 'Run'"},
        {"transition from unknown state",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "B", "to": "A", "exitTime": 1}]}]})",
         "transition from unknown state 'B'"},
        {"unknown default", R"({"layers": [{"name": "L", "default": "Z", "states": [{"name": "A"}]}]})",
         "unknown state 'Z'"},
        {"unknown parameter",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [["Speed", ">", 1]]}]}]})",
         "/layers/0/transitions/0/conditions/0: unknown parameter 'Speed'"},
        {"equality on a float",
         R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [["F", "==", 1]]}]}]})",
         "comparison '==' does not apply"},
        {"fraction for an int",
         R"({"parameters": [{"name": "S", "type": "int"}], "layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [["S", "==", 1.5]]}]}]})",
         "whole number"},
        {"bool without a value",
         R"({"parameters": [{"name": "B", "type": "bool"}], "layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [["B"]]}]}]})",
         "a bool condition"},
        {"transition with nothing to wait for",
         R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A"}]}]})",
         "needs conditions or an exit time"},
        {"duplicate state", R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "/layers/0/states/1/name: a second state named 'A'"},
        {"duplicate parameter",
         R"({"parameters": [{"name": "P", "type": "int"}, {"name": "P", "type": "bool"}], "layers": [{"name": "L", "states": [{"name": "A"}]}]})",
         "a second parameter named 'P'"},
        {"bad parameter type",
         R"({"parameters": [{"name": "P", "type": "string"}], "layers": [{"name": "L", "states": [{"name": "A"}]}]})",
         "/parameters/0/type"},
        {"mistyped field", R"({"layers": [{"name": "L", "states": [{"name": "A", "framerate": 3}]}]})",
         "/layers/0/states/0/framerate: unknown field"},
        {"length too large for a float", R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1e39}]}]})",
         "/layers/0/states/0/length: number too large: 1e+39"},
        {"float compared with a number too large",
         R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [["F", ">", -4e38]]}]}]})",
         "parameter 'F' is compared with a number"},
        {"zero frame rate", R"({"layers": [{"name": "L", "states": [{"name": "A", "frameRate": 0}]}]})",
         "frameRate must be above 0"},
        {"event out of range",
         R"({"layers": [{"name": "L", "states": [{"name": "A", "events": [{"time": 1.5, "function": "F"}]}]}]})",
         "/layers/0/states/0/events/0/time"},
        {"no layers", R"({"layers": []})", "at least one layer"},
        {"not an object", R"([1, 2])", "expected an object"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorController::FromJson(Json::parse(c.json), "Animations/Bad.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ResourceError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so this checks that the message
            // begins with the file name.
            EXPECT_EQ(what.rfind("Animations/Bad.json", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << c.name << ": " << what;
        }
    }
}

// Provides one sound controller and one whose transition leads to a state that does not exist.
// Tests may add more files, but ValidateAll goes on counting Broken.
class AnimatorControllerLoaderTest : public ::testing::Test {
protected:
    AnimatorControllerLoaderTest() {
        dir.Write("Animations/Town/Walker.json", CHARACTER);
        dir.Write(
            "Animations/Town/Broken.json",
            R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"to": "Gone", "exitTime": 1}]}]})");
        // The faults are expected, so they are kept off the console. The setting is global and
        // outlives the fixture, which is why the destructor switches it back on.
        Log::SetConsoleEnabled(false);
    }
    ~AnimatorControllerLoaderTest() override { Log::SetConsoleEnabled(true); }

    testing::TempDir dir;
};

TEST_F(AnimatorControllerLoaderTest, LoadsOnceAndReportsMissingAndFaultyControllers) {
    AssetIndex index(dir.Path());
    TextResources resources(index);
    AnimatorControllerLoader loader(resources);
    LogCapture log;

    // Backslashes and a different letter case still find Walker.json.
    const auto walker = loader.Load("Animations\\Town\\WALKER");
    ASSERT_NE(walker, nullptr);
    // Comparing pointers shows that the second load returns the kept controller even though the
    // name is spelled differently.
    EXPECT_EQ(loader.Load("Animations/Town/Walker"), walker);

    EXPECT_EQ(loader.Load("Animations/Town/Ghost"), nullptr);
    EXPECT_EQ(loader.Load("Animations/Town/Ghost"), nullptr);
    // Two loads give one log entry: the failure is remembered as well, so a scene asking again and
    // again does not flood the log.
    EXPECT_EQ(log.Count("Animator controller 'Animations/Town/Ghost' not found"), 1);

    EXPECT_EQ(loader.Load("Animations/Town/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animations/Town/Broken.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown state 'Gone'"));

    // Returns one message per faulty file and still lists Broken, although Load has already
    // reported it.
    const auto faults = loader.ValidateAll();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("Animations/Town/Broken.json"), std::string::npos);
}

TEST_F(AnimatorControllerLoaderTest, AFaultOfTheTextIsAnErrorNamingTheFile) {
    // Neither is a syntax error; both used to escape as exceptions and fail the whole scene.
    dir.Write("Animations/Town/Huge.json", R"({"layers": [{"name": "L", "states": [{"name": "A", "speed": 1e999}]}]})");
    // The brackets are never closed, but the depth limit is reached long before the end of the
    // text, so that is the fault reported.
    dir.Write("Animations/Town/Deep.json", "{\"layers\": " + std::string(5000, '[') + "}");
    AssetIndex index(dir.Path());
    TextResources resources(index);
    AnimatorControllerLoader loader(resources);
    LogCapture log;

    EXPECT_EQ(loader.Load("Animations/Town/Huge"), nullptr);
    // Columns count from 1, and 61 is the first character of 1e999.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animations/Town/Huge.json: line 1, column 61: number out of range"));
    EXPECT_EQ(loader.Load("Animations/Town/Deep"), nullptr);
    // The text before the brackets is 11 characters long, so column 267 is the 256th bracket. With
    // the outer object that would be level 257, which means 256 levels are accepted.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animations/Town/Deep.json: line 1, column 267: nested deeper"));
    // Broken was never loaded in this test, so ValidateAll goes through the files of the index and
    // not just the controllers already asked for.
    EXPECT_EQ(loader.ValidateAll().size(), 3u);  // with Broken
}

}  // namespace
}  // namespace brindle

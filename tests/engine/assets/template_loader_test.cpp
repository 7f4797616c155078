/*
 * Loads JSON templates into prototypes, copies prototypes and live objects into a scene, and
 * checks field values, references and fault messages. The registry says which fields a component
 * type has; the loader gets its text through a callback, which most tests serve from a map in
 * memory. Copying builds the tree, points inner references at the copy, injects the components and
 * only then wakes them. The injector and the Awake methods write to one event list, so that order
 * can be compared.
 */
#include "engine/assets/template_loader.hpp"

#include "engine/assets/asset_index.hpp"
#include "engine/assets/text_resources.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace brindle {
namespace {

enum class EMode { Walk = 0, Fly = 1 };

// The two defaults differ from zero and from each other, so a partly filled JSON object shows
// which members were left alone: {"width": 2.5} must give 2.5 and 2.
struct HitBox {
    float width = 1;
    int hits = 2;
    bool operator==(const HitBox&) const = default;
};
}  // namespace

// A specialisation has to stand in a namespace that encloses the primary template, so the unnamed
// namespace is closed before it and opened again after it.
template <>
struct FieldTraits<HitBox> : StructFieldTraits<HitBox> {
    static void Describe(StructFields<HitBox>& f) { f.Field("width", &HitBox::width).Field("hits", &HitBox::hits); }
};

namespace {

// Points at the running fixture's event list and is null outside it, so components woken elsewhere
// write nothing.
std::vector<std::string>* journal = nullptr;

class Gun : public Component {
public:
    float damage = 5;

protected:
    void Awake() override {
        if (journal) journal->push_back("awake Gun on " + GetGameObject().Name());
    }
};

// Has one field for each kind of value the loader reads: numbers, text, vectors, a colour, an
// enum, lists, references to objects and components, and a nested struct.
class Mover : public Component {
public:
    float speed = 1;
    int hits = 0;
    bool flying = false;
    std::string label;
    Vector3 offset;
    Color tint;
    EMode mode = EMode::Walk;
    std::vector<int> steps;
    Ref<GameObject> target;
    Ref<Gun> gun;
    std::vector<Ref<GameObject>> waypoints;
    HitBox hitBox;
    // Deliberately not registered, to show that a clone copies registered fields and nothing else.
    int notCopied = 0;

protected:
    void Awake() override {
        if (journal) journal->push_back("awake Mover on " + GetGameObject().Name());
    }
};

class TemplateLoaderTest : public ::testing::Test {
protected:
    TemplateLoaderTest() {
        registry.Register<Gun>("Gun").Field("damage", &Gun::damage);
        // The registered default 2 for speed differs from the member's own initial 1, so a test
        // can tell which of them a template without that field ends up with.
        registry.Register<Mover>("Mover")
            .Field("speed", &Mover::speed, 2.0f)
            .Field("hits", &Mover::hits)
            .Field("flying", &Mover::flying)
            .Field("label", &Mover::label)
            .Field("offset", &Mover::offset)
            .Field("tint", &Mover::tint)
            .Enum("mode", &Mover::mode, {{"Walk", EMode::Walk}, {"Fly", EMode::Fly}})
            .Field("steps", &Mover::steps)
            .Field("target", &Mover::target)
            .Field("gun", &Mover::gun)
            .Field("waypoints", &Mover::waypoints)
            .Field("hitBox", &Mover::hitBox);
        journal = &events;
        // Only Gun and Mover are expected in this scene, so anything that isn't a Gun is written
        // down as a Mover.
        scene.SetComponentInjector([this](Component& c) {
            events.push_back("inject " + std::string(dynamic_cast<Gun*>(&c) ? "Gun" : "Mover") + " on " +
                             c.GetGameObject().Name());
        });
    }
    // Runs before the members are destroyed, so the global pointer never outlives the list it
    // points to.
    ~TemplateLoaderTest() override { journal = nullptr; }

    std::map<std::string, std::string> files;
    TypeRegistry registry;
    // The map is searched at the time of the call, so tests can add or replace texts after the
    // loader is built. An empty result means that there is no such template. The registry must be
    // declared above, as the loader is initialised with it.
    TemplateLoader loader{registry, [this](std::string_view key) -> std::optional<std::string> {
                              auto it = files.find(std::string(key));
                              if (it == files.end()) return std::nullopt;
                              return it->second;
                          }};
    // Declared before the scene and so destroyed after it, since the scene's injector writes into
    // this list.
    std::vector<std::string> events;
    Scene scene;
};

// Shows the reference forms: "Body/Weapon" is a path to an object, "Body/Weapon:Gun" a component
// on it, "." the object itself and null an empty reference. The target is defined further down in
// the text than the reference to it, so references can't be resolved while the components are
// first read.
const char* ENEMY = R"({
  "name": "Enemy", "tag": "Enemy", "layer": 8,
  "transform": {"position": [10, 20, 1], "rotation": 45, "scale": [2, 3]},
  "components": [{"type": "Mover", "speed": 4.5, "hits": 3, "flying": true, "label": "orc",
                  "offset": [1, 2], "tint": "#FF000080", "mode": "Fly", "steps": [1, 2, 3],
                  "target": "Body/Weapon", "gun": "Body/Weapon:Gun", "waypoints": [".", null, "Body"],
                  "hitBox": {"width": 2.5}}],
  "children": [{"name": "Body", "active": false,
                "children": [{"name": "Weapon", "components": [{"type": "Gun", "damage": 7, "enabled": false}]}]}]
})";

TEST_F(TemplateLoaderTest, ReadsEveryFieldKindAndRemapsReferencesIntoTheCopy) {
    files["Prefabs/Enemy"] = ENEMY;
    auto prototype = loader.Load("Prefabs/Enemy");
    ASSERT_TRUE(prototype);
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject* copy = loader.Instantiate(*prototype, scene, &parent);
    ASSERT_NE(copy, nullptr);

    EXPECT_EQ(copy->Name(), "Enemy");
    EXPECT_EQ(copy->Tag(), "Enemy");
    EXPECT_EQ(copy->Layer(), 8);
    EXPECT_EQ(copy->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(10, 20, 1));
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalRotation(), 45);
    // A missing third number depends on the field: the scale [2, 3] gets 1, while the offset [1,
    // 2] gets 0.
    EXPECT_EQ(copy->GetTransform().LocalScale(), Vector3(2, 3, 1));

    Mover* m = copy->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->speed, 4.5f);
    EXPECT_EQ(m->hits, 3);
    EXPECT_TRUE(m->flying);
    EXPECT_EQ(m->label, "orc");
    EXPECT_EQ(m->offset, Vector3(1, 2, 0));
    // The last two hex digits are the alpha: 80 is 128, giving 128/255.
    EXPECT_EQ(m->tint, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(m->mode, EMode::Fly);
    EXPECT_EQ(m->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m->hitBox, (HitBox{2.5f, 2}));

    // Body is inactive, yet a search by path still has to reach through it.
    Transform* weapon = copy->GetTransform().Find("Body/Weapon");
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(m->target.Get(), &weapon->GetGameObject()) << "points into the copy, not the prototype";
    EXPECT_EQ(m->gun.Get(), weapon->GetGameObject().GetComponent<Gun>());
    ASSERT_EQ(m->waypoints.size(), 3u);
    EXPECT_EQ(m->waypoints[0].Get(), copy);
    EXPECT_FALSE(m->waypoints[1]);
    EXPECT_EQ(m->waypoints[2].Get(), &copy->GetTransform().Find("Body")->GetGameObject());
    Gun* gun = m->gun.Get();
    EXPECT_FLOAT_EQ(gun->damage, 7);
    EXPECT_FALSE(gun->Enabled());
    EXPECT_FALSE(copy->GetTransform().Find("Body")->GetGameObject().ActiveSelf());

    // A second copy is independent of the first.
    m->speed = 99;
    // The first copy's speed was just set to 99, so reading 4.5 here shows that the value comes
    // from the prototype.
    GameObject* second = loader.Instantiate(*prototype, scene);
    EXPECT_FLOAT_EQ(second->GetComponent<Mover>()->speed, 4.5f);
    EXPECT_NE(second->GetComponent<Mover>()->gun.Get(), gun);
}

TEST_F(TemplateLoaderTest, MissingFieldsKeepDefaultsAndInjectionPrecedesEveryAwake) {
    files["A"] = R"({"name": "A", "components": [{"type": "Mover"}, {"type": "Gun"}],
                     "children": [{"name": "B", "components": [{"type": "Gun"}]}]})";
    auto prototype = loader.Load("A");
    ASSERT_TRUE(prototype);
    EXPECT_TRUE(events.empty()) << "the prototype is never injected nor awakened";
    GameObject* copy = loader.Instantiate(*prototype, scene);
    EXPECT_FLOAT_EQ(copy->GetComponent<Mover>()->speed, 2.0f) << "the registered default";
    EXPECT_EQ(copy->GetComponent<Mover>()->hits, 0);
    // Injection covers the whole tree, parents before children, before the first Awake. An Awake
    // on A can therefore already rely on an injected component on B.
    EXPECT_EQ(events, (std::vector<std::string>{"inject Mover on A", "inject Gun on A", "inject Gun on B",
                                                "awake Mover on A", "awake Gun on A", "awake Gun on B"}));
}

TEST_F(TemplateLoaderTest, CloneOfALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject& outside = scene.CreateGameObject("Outside");
    GameObject& source = scene.CreateGameObject("Source");
    GameObject& barrel = scene.CreateGameObject("Barrel", &source);
    Gun& gun = barrel.AddComponent<Gun>();
    gun.damage = 11;
    Mover& mover = source.AddComponent<Mover>();
    mover.speed = 3;
    mover.notCopied = 5;
    mover.gun = gun;
    mover.target = outside;
    // One reference into the source tree and one out of it, in the same list, so each element has
    // to be decided by itself.
    mover.waypoints = {Ref<GameObject>(barrel), Ref<GameObject>(outside)};
    source.GetTransform().SetLocalPosition({4, 5, 0});
    // Drops what building the source has logged, leaving only the events of the clone.
    events.clear();

    GameObject* copy = loader.Clone(source);
    ASSERT_NE(copy, nullptr);
    Mover* m = copy->GetComponent<Mover>();
    GameObject& copiedBarrel = copy->GetTransform().Find("Barrel")->GetGameObject();
    EXPECT_EQ(m->gun.Get(), copiedBarrel.GetComponent<Gun>());
    EXPECT_FLOAT_EQ(m->gun->damage, 11);
    EXPECT_EQ(m->target.Get(), &outside) << "a reference out of the tree is kept";
    EXPECT_EQ(m->waypoints[0].Get(), &copiedBarrel);
    EXPECT_EQ(m->waypoints[1].Get(), &outside);
    EXPECT_FLOAT_EQ(m->speed, 3);
    EXPECT_EQ(m->notCopied, 0) << "only registered fields are copied";
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vector3(4, 5, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"inject Mover on Source", "inject Gun on Barrel",
                                                "awake Mover on Source", "awake Gun on Barrel"}));
    EXPECT_EQ(mover.gun.Get(), &gun) << "the source is untouched";
}

TEST_F(TemplateLoaderTest, CloneRefusesUnregisteredComponents) {
    class Unregistered : public Component {};
    GameObject& source = scene.CreateGameObject("Source");
    scene.CreateGameObject("Child", &source).AddComponent<Unregistered>();
    // Taken before the attempt, because a refused clone must not leave a half-built tree behind.
    // The unknown component sits on a child, so the check has to look below the source object.
    const size_t before = scene.ObjectCount();
    LogCapture log;
    EXPECT_EQ(loader.Clone(source, scene, nullptr), nullptr);
    EXPECT_EQ(scene.ObjectCount(), before);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Source/Child: component 0"));
}

TEST_F(TemplateLoaderTest, FaultsNameTheResourceAndThePlace) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Each repeat is 14 characters long and opens two levels, an object and an array. 128 repeats
    // reach the limit of 256 levels in 1792 characters, so the fault is reported at column 1793.
    std::string deepChain;
    for (int i = 0; i < 10000; ++i) deepChain += R"({"children": [)";
    deepChain += "{}";
    for (int i = 0; i < 10000; ++i) deepChain += "]}";
    // Faults in the content name the place as a path through the JSON, followed by an index or
    // member inside the field: steps [1, 2.5] fails at "steps: 1". Faults in the text itself give
    // line and column instead. 1e39 fits a double but not a float, whose largest value is about
    // 3.4e38, so the field is blamed; 1e999 doesn't even fit a double and fails in the parser.
    const Case cases[] = {
        {R"({"name": "X", "components": [{"type": "Mover"}, {"type": "Mover", "sped": 1}]})",
         "Prefabs/Enemy: /components/1/sped: unknown field"},
        {R"({"children": [{"components": [{"type": "Mover"}, {"type": "Mover", "speed": "fast"}]}]})",
         "Prefabs/Enemy: /children/0/components/1/speed: expected a number"},
        {R"({"components": [{"type": "Tank"}]})", "Prefabs/Enemy: /components/0/type: unknown component type 'Tank'"},
        {R"({"components": [{"speed": 1}]})", "Prefabs/Enemy: /components/0: missing \"type\""},
        {R"({"colour": 1})", "Prefabs/Enemy: /colour: unknown key"},
        {R"({"layer": 40})", "Prefabs/Enemy: /layer: expected a layer from 0 to 31"},
        {R"({"transform": {"position": [1]}})", "Prefabs/Enemy: /transform/position: expected an array of 2 to 3"},
        {R"({"components": [{"type": "Mover", "mode": "Swim"}]})",
         "Prefabs/Enemy: /components/0/mode: unknown name 'Swim'"},
        {R"({"components": [{"type": "Mover", "steps": [1, 2.5]}]})",
         "Prefabs/Enemy: /components/0/steps: 1: expected a whole number"},
        {R"({"components": [{"type": "Mover", "target": "Body/Nope"}], "children": [{"name": "Body"}]})",
         "Prefabs/Enemy: /components/0/target: no object at 'Body/Nope'"},
        {R"({"components": [{"type": "Mover", "gun": "Body:Gun"}], "children": [{"name": "Body"}]})",
         "Prefabs/Enemy: /components/0/gun: 'Body:Gun' names no component"},
        {R"({"components": [{"type": "Mover", "gun": "Body"}], "children": [{"name": "Body"}]})",
         "Prefabs/Enemy: /components/0/gun: the referenced object has the wrong type"},
        {R"({"components": [{"type": "Mover", "tint": "red"}]})", "Prefabs/Enemy: /components/0/tint: expected a"},
        {R"({"components": [{"type": "Mover", "hitBox": {"width": 1, "depth": 2}}]})",
         "Prefabs/Enemy: /components/0/hitBox: depth: unknown field"},
        {R"({"components": [{"type": "Mover", "hitBox": {"hits": true}}]})",
         "Prefabs/Enemy: /components/0/hitBox: hits: expected a whole number"},
        {R"({"children": {"name": "A"}})", "Prefabs/Enemy: /children: expected an array"},
        {R"([1, 2])", "Prefabs/Enemy: /: expected an object"},
        {R"({"name": "X",)", "Prefabs/Enemy: line 1"},
        {R"({"transform": {"rotation": 1e39}})", "Prefabs/Enemy: /transform/rotation: number too large: 1e+39"},
        {R"({"components": [{"type": "Mover", "speed": -1e39}]})",
         "Prefabs/Enemy: /components/0/speed: number too large"},
        {R"({"components": [{"type": "Mover", "offset": [1, 4e38]}]})",
         "Prefabs/Enemy: /components/0/offset: number too large"},
        {R"({"name": "X", "layer": 1e999})", "Prefabs/Enemy: line 1, column 24: number out of range: 1e999"},
        {deepChain, "Prefabs/Enemy: line 1, column 1793: nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        // The same key gets a new text in each case, so the loader must read it again instead of
        // remembering an earlier result.
        files["Prefabs/Enemy"] = c.text;
        LogCapture log;
        std::string error;
        EXPECT_EQ(loader.Load("Prefabs/Enemy", &error), nullptr) << c.text.substr(0, 80);
        // rfind with start 0 can match only at the beginning, which makes this a prefix test; the
        // table may leave out the end of a message.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.expected)) << c.text.substr(0, 80);
    }
    std::string error;
    LogCapture log;
    EXPECT_EQ(loader.Load("Prefabs/Missing", &error), nullptr);
    EXPECT_EQ(error, "Prefabs/Missing: not found");
    EXPECT_TRUE(log.Lines().empty()) << "the caller reports a missing template";
}

TEST_F(TemplateLoaderTest, FaultsNameTheTemplateAsItsFileIsWritten) {
    // Composed paths mix separators and case ("Prefabs/UI/" + "Test\\TestScreen"); messages show the file.
    testing::TempDir dir;
    dir.Write("Prefabs/UI/Test/TestScreen.json", R"({"components": [{"type": "Mover", "sped": 1}]})");
    AssetIndex index(dir.Path());
    TextResources text(index);
    // The second callback turns a key into the name shown in messages. The load below asks for
    // "test\\TestScreen", and the fault names "Test/TestScreen.json" as on disk.
    TemplateLoader named(
        registry, [&text](std::string_view key) { return text.ReadText(key, {".json"}); },
        [&text](std::string_view key) { return text.FileName(key, {".json"}); });
    LogCapture log;
    std::string error;
    EXPECT_EQ(named.Load("Prefabs/UI/test\\TestScreen", &error), nullptr);
    EXPECT_EQ(error, "Prefabs/UI/Test/TestScreen.json: /components/0/sped: unknown field");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Template Prefabs/UI/Test/TestScreen.json: /components/0/sped"));
    // With no file behind it, a key is returned as it was given.
    EXPECT_EQ(text.FileName("Prefabs/Absent"), "Prefabs/Absent");
}

TEST(TypeRegistryTest, RefusesDuplicatesAndResolvesAliases) {
    TypeRegistry registry;
    registry.Register<Gun>("Gun").Field("damage", &Gun::damage);
    LogCapture log;
    // Refused because Gun already has a name; the next line is refused because the name "Gun" is
    // taken. Each logs one line, and neither may leave a trace in the registry.
    registry.Register<Gun>("Cannon");
    registry.Register<Mover>("Gun");
    EXPECT_EQ(log.Count("TypeRegistry"), 2);
    EXPECT_EQ(registry.Find("Cannon"), nullptr);
    EXPECT_EQ(registry.Find("Mover"), nullptr);
    EXPECT_TRUE(registry.Alias("OldGun", "Gun"));
    // An alias that exists is refused even when it would lead to the same type.
    EXPECT_FALSE(registry.Alias("OldGun", "Gun"));
    EXPECT_EQ(registry.Find("OldGun"), registry.Find<Gun>());
    // Still the one field of the first registration, so the refused ones haven't changed it.
    EXPECT_EQ(registry.Find<Gun>()->Fields().size(), 1u);
}

}  // namespace
}  // namespace brindle

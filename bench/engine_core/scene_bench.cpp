/*
 * Measures a frame of a crowded scene and the copying of an object tree from a template. Three
 * small components give both benchmarks their work: the frame benchmark adds them in code, while
 * the template benchmark registers them by name so that the loader can match them to the JSON
 * text. Each benchmark prepares its scene or prototype before the loop.
 */
#include "engine/assets/template_loader.hpp"
#include "engine/assets/type_registry.hpp"
#include "engine/scene/scene.hpp"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace brindle {
namespace {

class Spin : public Component {
public:
    float speed = 1;

protected:
    void Update() override {
        Transform& t = GetTransform();
        // Speed is per second: at 1 and a frame of 0.02 s the rotation grows by 0.02.
        t.SetLocalRotation(t.LocalRotation() + speed * GetScene().GetTime().DeltaTime());
    }
};

class Drift : public Component {
public:
    Vector3 velocity{1, 0, 0};

protected:
    void FixedUpdate() override { GetTransform().Translate(velocity * Time::FIXED_DELTA_TIME); }
};

class Watch : public Component {
public:
    Ref<GameObject> target;
    float distance = 0;

protected:
    void LateUpdate() override {
        // Without a living target the distance keeps its last value.
        if (GameObject* go = target.Get()) {
            distance = Vector3::Distance(go->GetTransform().Position(), GetTransform().Position());
        }
    }
};

// One frame of 2,000 active objects with three components each (one fixed step per frame).
void BM_SceneFrame(benchmark::State& state) {
    Scene scene;
    GameObject* previous = nullptr;
    for (int i = 0; i < 2000; ++i) {
        GameObject& go = scene.CreateGameObject("Object");
        go.AddComponent<Spin>();
        go.AddComponent<Drift>();
        // Each object watches the one made before it. The first gets null, so 1,999 of the 2,000
        // measure a distance.
        go.AddComponent<Watch>().target = previous;
        previous = &go;
    }
    // One frame is run ahead of the loop so that work done only on the first frame is not
    // measured.
    scene.Tick(0.02f);
    for (auto _ : state) scene.Tick(0.02f);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

// A template of 30 objects: a root, 5 parts with 3 components each, and 24 pieces below them.
std::string thirtyObjects() {
    std::string parts;
    for (int p = 0; p < 5; ++p) {
        std::string pieces;
        // Four parts get 5 pieces and the last gets 4, which makes 24; with the 5 parts and the
        // root that is 30 objects.
        for (int i = 0; i < (p == 4 ? 4 : 5); ++i) {
            pieces += std::string(i ? "," : "") + R"({"name": "Piece)" + std::to_string(i) +
                      R"(", "transform": {"position": [1, 2, 0]}, "components": [{"type": "Spin", "speed": 2}]})";
        }
        parts += std::string(p ? "," : "") + R"({"name": "Part)" + std::to_string(p) +
                 R"(", "components": [{"type": "Spin"}, {"type": "Drift", "velocity": [0, 1]},
                    {"type": "Watch", "target": "Part0/Piece0"}], "children": [)" +
                 pieces + "]}";
    }
    return R"({"name": "Root", "components": [{"type": "Watch", "target": "Part1"}], "children": [)" + parts + "]}";
}

size_t countObjects(const Transform& t) {
    // Starts at 1 for the transform itself, so a leaf counts as 1 and the whole template as 30.
    size_t n = 1;
    for (const Transform* child : t.Children()) n += countObjects(*child);
    return n;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    TypeRegistry registry;
    // The type and field names given here must match those in the JSON of thirtyObjects().
    registry.Register<Spin>("Spin").Field("speed", &Spin::speed);
    registry.Register<Drift>("Drift").Field("velocity", &Drift::velocity);
    registry.Register<Watch>("Watch").Field("target", &Watch::target).Field("distance", &Watch::distance);
    const std::string text = thirtyObjects();
    // The callback ignores the name asked for and returns the same text. It captures by reference,
    // so text must outlive the loader's use of it.
    TemplateLoader loader(registry, [&](std::string_view) -> std::optional<std::string> { return text; });
    // Loaded once before the loop, so reading the template is not part of the measured time.
    auto prototype = loader.Load("Bench");
    Scene scene;
    int made = 0;
    for (auto _ : state) {
        GameObject* copy = loader.Instantiate(*prototype, scene);
        benchmark::DoNotOptimize(copy);
        copy->Destroy();
        // Free the copies now and then so the scene does not grow during the run.
        if (++made % 64 == 0) {
            // By this point up to 64 copies of 30 objects, 1,920 in all, wait to be freed. The
            // clock is stopped so that freeing them does not count as instantiation.
            state.PauseTiming();
            scene.FlushDestroyed();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(countObjects(prototype->Root().GetTransform()));
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brindle

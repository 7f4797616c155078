/*
 * Runs particle bursts in a scene with a fixed frame time and checks how they throw, move, emit,
 * stop and are drawn. The fixture makes a burst with a short, fixed lifetime, each test sets the
 * fields it needs, and then Play and a counted number of ticks lead to results that can be worked
 * out by hand. Several tests set the time scale to zero to separate what a frame does from what
 * passing time does. The last one sends a particle through the render system and reads the pixels
 * back.
 */
#include "engine/render/particle_burst.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/offscreen_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace brindle {
namespace {

// Seconds per tick. A rate of 50 a second gives exactly one particle a frame.
constexpr float FRAME = 0.02f;

class ParticleBurstTest : public ::testing::Test {
protected:
    // A burst that does not play by itself, so each test sets its fields first.
    ParticleBurst& make(Vector3 position = {}) {
        GameObject& object = scene.CreateGameObject("Burst");
        object.GetTransform().SetPosition(position);
        ParticleBurst& burst = object.AddComponent<ParticleBurst>();
        // Set before the first tick, which is when a burst that plays on enabling would come.
        burst.PlayOnEnable = false;
        // Equal bounds take chance out of the lifetime. 0.09 lies between four frames (0.08) and
        // five (0.10), so small rounding errors in the summed time cannot change the frame in
        // which a particle dies.
        burst.MinLifetime = 0.09f;
        burst.MaxLifetime = 0.09f;
        return burst;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(FRAME);
    }

    Scene scene;
};

TEST_F(ParticleBurstTest, PlayThrowsOutItsCountWithinTheCone) {
    ParticleBurst& burst = make({100.0f, 50.0f, 0.0f});
    burst.Count = 40;
    burst.Angle = 90.0f;
    // The full width of the cone, centred on Angle: directions run from 60 to 120 degrees, which
    // is 30 to either side of straight up.
    burst.Spread = 60.0f;
    burst.MinSpeed = 100.0f;
    burst.MaxSpeed = 200.0f;
    burst.Play();
    // The count is thrown by Play itself; no frame has run yet.
    ASSERT_EQ(burst.Particles().size(), 40u);
    for (const ParticleBurst::Particle& p : burst.Particles()) {
        EXPECT_EQ(p.Position.x, 100.0f);
        EXPECT_EQ(p.Position.y, 50.0f);
        const float speed = std::hypot(p.Velocity.x, p.Velocity.y);
        // Speed is worked out again from the two velocity components, so the bounds leave 0.1 for
        // rounding.
        EXPECT_GE(speed, 99.9f);
        EXPECT_LE(speed, 200.1f);
        // Within 30 degrees of straight up.
        EXPECT_GE(p.Velocity.y, speed * std::cos(30.0f * 3.14159265f / 180.0f) - 0.01f);
    }
    EXPECT_FALSE(burst.Emitting()) << "without a rate a burst only throws its count";
}

TEST_F(ParticleBurstTest, ParticlesFlyFallAndDieAtTheEndOfTheirLife) {
    ParticleBurst& burst = make();
    burst.Count = 1;
    burst.Spread = 0.0f;
    burst.Angle = 0.0f;
    burst.MinSpeed = burst.MaxSpeed = 100.0f;
    burst.Gravity = -1000.0f;
    burst.Play();
    frames(1);
    // Refers into the burst's own list, so it must not be used after the frames below, in which
    // the particle is removed.
    const ParticleBurst::Particle& p = burst.Particles().at(0);
    EXPECT_NEAR(p.Position.x, 2.0f, 1e-4f);
    // Gravity changes the velocity before the particle moves: -1000 x 0.02 = -20, then -20 x 0.02
    // = -0.4. Moving first would leave y at 0 after one frame.
    EXPECT_NEAR(p.Velocity.y, -20.0f, 1e-4f);
    EXPECT_NEAR(p.Position.y, -0.4f, 1e-4f);
    // Five frames in all make 0.10 seconds, past the lifetime of 0.09.
    frames(4);
    EXPECT_TRUE(burst.Particles().empty());
    EXPECT_FALSE(burst.IsAlive());
}

TEST_F(ParticleBurstTest, EmitsAtItsRateForItsDurationOrUntilStopped) {
    struct Case {
        const char* what;
        float duration;
        int stopAfter;  // frames before Stop, or -1
        int frames;
        size_t emitted;
    };
    // A duration of 0 means no end. 0.21 seconds at 50 a second is 10.5, of which 10 whole
    // particles appear; the spare half keeps rounding from changing the count. Stop comes before
    // the frame with index 10, so ten frames have emitted.
    const Case cases[] = {
        {"for its duration", 0.21f, -1, 30, 10},
        {"until stopped", 0.0f, 10, 30, 10},
        {"without end", 0.0f, -1, 30, 30},
    };
    for (const Case& c : cases) {
        ParticleBurst& burst = make();
        burst.Count = 0;
        burst.Rate = 50.0f;  // one a frame
        burst.Duration = c.duration;
        // Far longer than the 30 frames of a case, so no particle dies and the number alive equals
        // the number emitted.
        burst.MinLifetime = burst.MaxLifetime = 100.0f;
        burst.Play();
        for (int i = 0; i < c.frames; ++i) {
            if (i == c.stopAfter) burst.Stop();
            frames(1);
        }
        EXPECT_EQ(burst.Particles().size(), c.emitted) << c.what;
        // Each case starts without the previous burst: Destroy marks the object and FlushDestroyed
        // frees it.
        scene.Destroy(burst.GetGameObject());
        scene.FlushDestroyed();
    }
}

TEST_F(ParticleBurstTest, ClearsWhenMadeInactiveAndPlaysAgainFromItsNewPlaceWhenActive) {
    ParticleBurst& burst = make();
    burst.PlayOnEnable = true;
    burst.Count = 5;
    burst.Rate = 10.0f;
    burst.Play();
    burst.GetGameObject().SetActive(false);
    EXPECT_TRUE(burst.Particles().empty());
    EXPECT_FALSE(burst.Emitting());
    burst.GetGameObject().SetActive(true);
    // Pools switch an effect on before they move it: the burst comes at the next frame, from where it is then.
    burst.GetTransform().SetPosition({300.0f, 0.0f, 0.0f});
    EXPECT_TRUE(burst.Particles().empty());
    // With time stopped the frame still starts the waiting burst, but nothing moves or is emitted
    // at the rate. That is why exactly 5 particles are found, at exactly x = 300.
    scene.GetTime().SetTimeScale(0.0f);
    frames(1);
    ASSERT_EQ(burst.Particles().size(), 5u) << "a pooled effect used again bursts afresh";
    EXPECT_EQ(burst.Particles()[0].Position.x, 300.0f);
    scene.GetTime().SetTimeScale(1.0f);
    EXPECT_TRUE(burst.Emitting());
    burst.Clear();
    EXPECT_TRUE(burst.Particles().empty());
    EXPECT_TRUE(burst.Emitting()) << "Clear removes particles, not the emission";
}

TEST_F(ParticleBurstTest, StandsStillWhileGameTimeIsStopped) {
    ParticleBurst& burst = make();
    burst.Count = 3;
    burst.Rate = 50.0f;
    burst.Play();
    // A copy, since a reference would show the later state and compare it with itself.
    const std::vector<ParticleBurst::Particle> before = burst.Particles();
    scene.GetTime().SetTimeScale(0.0f);
    // At normal speed this would be a whole second, enough for the particles to die and for the
    // rate to add many more.
    frames(50);
    ASSERT_EQ(burst.Particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(burst.Particles()[i].Position.x, before[i].Position.x);
        EXPECT_EQ(burst.Particles()[i].Age, 0.0f);
    }
}

TEST_F(ParticleBurstTest, TheRenderSystemDrawsItsParticlesOnItsSortingOrder) {
    OffscreenRenderer renderer{200, 100};
    RenderSystem system{renderer};
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag(std::string(Camera::MAIN_CAMERA_TAG));
    Camera& camera = cameraObject.AddComponent<Camera>();
    // Half the visible height, so 100 units fill the 100 pixels and one unit is one pixel.
    camera.SetOrthographicSize(50.0f);
    camera.SetBackgroundColor(Color::Black());
    scene.AddSystem(system);

    ParticleBurst& burst = make({20.0f, 10.0f, 0.0f});
    burst.SetSprite(Sprite::Create(Texture::Filled("green", 6, 6, Texel{0, 255, 0, 255})));
    burst.Count = 1;
    // No speed, an unchanging scale, a white end colour and a long life, so that one frame alters
    // the look of the particle as little as possible.
    burst.MinSpeed = burst.MaxSpeed = 0.0f;
    burst.StartScale = burst.EndScale = 1.0f;
    burst.EndColor = Color::White();
    burst.MinLifetime = burst.MaxLifetime = 10.0f;
    burst.Play();
    frames(1);
    const std::vector<Texel> pixels = renderer.ReadFrame();
    const Vector3 p = camera.WorldToScreenPoint({20.0f, 10.0f, 0.0f});
    // The frame is stored row by row, 200 pixels to a row. The second point lies 20 units, and so
    // 20 pixels, to the right and must show the black background.
    EXPECT_EQ(pixels.at(static_cast<size_t>(p.y) * 200 + static_cast<size_t>(p.x)).G, 255);
    const Vector3 q = camera.WorldToScreenPoint({40.0f, 10.0f, 0.0f});
    EXPECT_EQ(pixels.at(static_cast<size_t>(q.y) * 200 + static_cast<size_t>(q.x)).G, 0);
    EXPECT_EQ(system.LastSpriteCount(), 1);
    // The scene belongs to the fixture and outlives the system and the renderer, which are local
    // to this test, so the system has to leave the scene before they are destroyed.
    scene.RemoveSystem(system);
}

}  // namespace
}  // namespace brindle

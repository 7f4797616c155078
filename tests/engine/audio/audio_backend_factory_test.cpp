/*
 * Checks that choosing SDL's dummy driver through the environment makes the factory return a
 * silent backend and log a single debug line.
 */
#include "engine/audio/audio_backend_factory.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace brindle {
namespace {

TEST(AudioBackendFactoryTest, DummyDriverMeansSilenceWithOneDebugLine) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetConsoleEnabled(false);
    LogCapture log;
    const std::unique_ptr<IAudioBackend> backend = AudioBackendFactory::Create();
    // Switched back on before the assertions, since a failed ASSERT leaves the test at once.
    Log::SetConsoleEnabled(true);
    ASSERT_NE(backend, nullptr);
    EXPECT_TRUE(backend->IsSilent());
    EXPECT_EQ(backend->Name(), "silent");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Debug);
    EXPECT_NE(log.Lines()[0].text.find("dummy"), std::string::npos);
}

}  // namespace
}  // namespace brindle

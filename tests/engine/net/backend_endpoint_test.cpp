/*
 * Checks which backend the game will use and that the resulting settings reach the container. The
 * offline flag wins over the backend flag, which wins over the environment variable, and with none
 * of them the backend is the embedded one. A value that is no web URL gives an error instead of a
 * quiet fallback.
 */
#include "engine/net/backend_endpoint.hpp"

#include "engine/di/container.hpp"

#include <gtest/gtest.h>

namespace brindle {
namespace {

TEST(BackendEndpointTest, TheCommandLineThenTheEnvironmentChooseTheBackend) {
    using Mode = BackendEndpoint::Mode;
    struct Case {
        const char* name;
        std::map<std::string, std::string> flags;
        std::optional<std::string> variable;
        Mode mode;
        std::string url;
        // Names the flag or the variable that held the bad value. The mode and url of such a row
        // are not compared.
        std::optional<std::string> error;
    };
    const std::vector<Case> cases = {
        {"nothing set", {}, std::nullopt, Mode::Embedded, "", std::nullopt},
        {"empty variable", {}, "", Mode::Embedded, "", std::nullopt},
        {"variable", {}, "http://backend:8080", Mode::Remote, "http://backend:8080", std::nullopt},
        {"flag over variable",
         {{"backend", "https://b.example/"}},
         "http://other",
         Mode::Remote,
         "https://b.example",
         std::nullopt},
        {"offline over all",
         {{"offline", "true"}, {"backend", "http://b"}},
         "http://c",
         Mode::Offline,
         "",
         std::nullopt},
        {"flag not a web URL",
         {{"backend", "file:///etc/passwd"}},
         std::nullopt,
         Mode::Embedded,
         "",
         "--backend must be an http:// or https:// URL"},
        {"variable not a web URL",
         {},
         "127.0.0.1:8080",
         Mode::Embedded,
         "",
         "BRINDLEMARK_BACKEND_URL must be an http:// or https:// URL"},
    };
    for (const Case& c : cases) {
        const auto environment = [&c](const char* name) -> std::optional<std::string> {
            // Answers for the one variable under test; any other name reads as unset.
            return std::string(name) == BackendEndpoint::URL_VARIABLE ? c.variable : std::nullopt;
        };
        const BackendEndpoint::Choice choice = BackendEndpoint::Choose(c.flags, environment);
        EXPECT_EQ(choice.Error, c.error) << c.name;
        if (c.error) continue;
        EXPECT_EQ(choice.Kind, c.mode) << c.name;
        EXPECT_EQ(choice.Url, c.url) << c.name;
    }
}

TEST(BackendEndpointTest, BindsItsSettingsForTheInstaller) {
    BackendEndpoint endpoint(BackendServiceSettings{"http://127.0.0.1:4000", 7});
    Container container;
    endpoint.BindTo(container);
    EXPECT_EQ(container.Resolve<BackendServiceSettings>().Url, "http://127.0.0.1:4000");
    // The same object and not a copy, so the endpoint has to outlive whoever resolves the
    // settings.
    EXPECT_EQ(&container.Resolve<BackendServiceSettings>(), &endpoint.Settings());
}

}  // namespace
}  // namespace brindle

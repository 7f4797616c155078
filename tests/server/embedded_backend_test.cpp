/*
 * Starts the backend inside the test process and logs in to it over real loopback HTTP. Each test
 * gets a new fixture, and so its own temporary folder for the database file. One test runs two
 * backends in turn on the same file and compares the player each login returns. The other checks
 * the error thrown when the file's folder is missing.
 */
#include "server/embedded_backend.hpp"

#include "engine/core/log.hpp"
#include "engine/net/backend_service_client.hpp"
#include "engine/net/curl_http_client.hpp"
#include "tests/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace brindlemark::server {
namespace {

class EmbeddedBackendTest : public ::testing::Test {
protected:
    // Repeated calls within one test name the same database file, which lets a second backend find
    // what the first one stored.
    EmbeddedBackendOptions options() const {
        EmbeddedBackendOptions o;
        o.DatabaseFile = folder.Path() / "backend.db";
        o.AssetsDir = BRINDLEMARK_SOURCE_DIR "/assets";
        // The client's idle connection holds a stopping backend no longer than this.
        o.KeepAliveSeconds = 1;
        return o;
    }

    // Logs the device in; the login's answer.
    brindle::BackendLoginResult logIn(const std::string& url) {
        brindle::BackendServiceClient client(http, {url, 5});
        brindle::BackendLoginResult login;
        // The callback writes to the local login by reference, so the request has to finish before
        // this method returns.
        client.LoginWithDevice("device-embedded", true, false, "login", [&](const auto& failure, const auto& result) {
            EXPECT_FALSE(failure) << failure->Report();
            login = result;
        });
        // Waiting here is for real loopback I/O, bounded to a few seconds.
        for (int i = 0; i < 5000 && http.Pending() > 0; ++i) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(http.Pending(), 0) << "the embedded backend did not answer";
        return login;
    }

    brindle::LogCapture quiet;
    brindle::testing::TempDir folder;
    brindle::CurlHttpClient http;
};

TEST_F(EmbeddedBackendTest, ServesOnLoopbackAndKeepsThePlayerInItsFileAcrossRuns) {
    std::string firstPlayer;
    {
        // The inner scope destroys this backend before the next one opens the same file.
        EmbeddedBackend backend(options());
        // rfind from position 0 can match only at the start, so this is a prefix check that leaves
        // the port free.
        EXPECT_EQ(backend.Url().rfind("http://127.0.0.1:", 0), 0u) << backend.Url();
        const auto login = logIn(backend.Url());
        EXPECT_TRUE(login.NewlyCreated);
        firstPlayer = login.PlayerId;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "backend.db"));
    EmbeddedBackend again(options());
    const auto login = logIn(again.Url());
    EXPECT_FALSE(login.NewlyCreated);
    EXPECT_EQ(login.PlayerId, firstPlayer);
}

TEST_F(EmbeddedBackendTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
    EmbeddedBackendOptions o = options();
    o.DatabaseFile = folder.Path() / "no-such-folder" / "backend.db";
    try {
        EmbeddedBackend backend(o);
        // FAIL returns from the test without throwing, so the handler below sees only the
        // constructor's error.
        FAIL() << "started on a file that cannot exist";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-folder/backend.db"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace brindlemark::server

/*
 * Checks that a queue of text lines kept in a file survives being reopened, keeps its order and
 * stays within a byte limit. Each test gets its own directory, emptied before it and removed after
 * it. Lines go in by Append and come back by Front, and a second spool on the same path reads what
 * the first one left on disk.
 */
#include "engine/net/event_spool.hpp"

#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace brindle {
namespace {

class EventSpoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's files.
        dir =
            std::filesystem::temp_directory_path() / ("spool-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(EventSpoolTest, QueuedLinesSurviveARestartInOrder) {
    const auto file = dir / "events.jsonl";
    {
        EventSpool spool(file, 1024);
        ASSERT_TRUE(spool.Append("{\"a\":1}"));
        ASSERT_TRUE(spool.Append("{\"a\":2}"));
        ASSERT_TRUE(spool.Append("{\"a\":3}"));
        spool.DropFront(1);
    }
    EventSpool reopened(file, 1024);
    EXPECT_EQ(reopened.Front(10), (std::vector<std::string>{"{\"a\":2}", "{\"a\":3}"}));
}

TEST_F(EventSpoolTest, AFullQueueDropsTheOldestLines) {
    LogCapture log;
    const auto file = dir / "events.jsonl";
    EventSpool spool(file, 20);  // room for two lines of 9 bytes plus line breaks
    spool.Append("line-0001");
    spool.Append("line-0002");
    spool.Append("line-0003");
    EXPECT_EQ(spool.Front(10), (std::vector<std::string>{"line-0002", "line-0003"}));
    EXPECT_LE(spool.Bytes(), 20u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped 1 oldest"));
    // The first spool is still open here, so the drop must already be on disk.
    EXPECT_EQ(EventSpool(file, 20).Front(10), spool.Front(10));
}

}  // namespace
}  // namespace brindle

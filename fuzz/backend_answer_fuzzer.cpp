// libFuzzer entry: backend answers and balance title data.
#include "tests/support/fuzz_targets.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::testing::FuzzTargets::Run("backend_answer", data, size);
    return 0;
}

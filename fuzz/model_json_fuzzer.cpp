// libFuzzer entry: records of the data model read from JSON.
#include "tests/support/fuzz_targets.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::testing::FuzzTargets::Run("model_json", data, size);
    return 0;
}

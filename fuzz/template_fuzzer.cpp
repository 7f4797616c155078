// libFuzzer entry: object templates with every registered component type.
#include "tests/support/fuzz_targets.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::testing::FuzzTargets::Run("template", data, size);
    return 0;
}

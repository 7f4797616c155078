// libFuzzer entry: the preferences file, read, saved and read again.
#include "tests/support/fuzz_targets.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    brindle::testing::FuzzTargets::Run("preferences", data, size);
    return 0;
}

#include "engine/core/log.hpp"

int main() {
    brindle::Log::Debug("Brindlemark");
    return 0;
}

#pragma once

#include "engine/platform/i_platform.hpp"

#include <string>
#include <vector>

namespace brindle {

/// The platform of headless runs and tests: remembers what was asked and does nothing on the device.
class NullPlatform : public IPlatform {
public:
    void SetKeepAwake(bool keepAwake) override { awake = keepAwake; }
    bool KeepAwake() const override { return awake; }
    /// Records an openable address and answers true; refuses the others like the real platform.
    bool OpenUrl(const std::string& url) override;

    /// Every address opened so far, in order.
    const std::vector<std::string>& OpenedUrls() const { return opened; }

private:
    bool awake = false;
    std::vector<std::string> opened;
};

}  // namespace brindle

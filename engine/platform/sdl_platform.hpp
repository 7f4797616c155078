#pragma once

#include "engine/platform/i_platform.hpp"

namespace brindle {

/// The platform of a windowed run, over SDL. Keep-awake needs SDL's video subsystem to be running.
class SdlPlatform : public IPlatform {
public:
    void SetKeepAwake(bool keepAwake) override;
    bool KeepAwake() const override;
    bool OpenUrl(const std::string& url) override;
};

}  // namespace brindle

#pragma once

#include <string>

namespace brindlemark {

/// Reports named events without values to the attribution service.
class IAttributionReporter {
public:
    virtual ~IAttributionReporter() = default;
    virtual void TrackEvent(const std::string& name) = 0;
};

}  // namespace brindlemark

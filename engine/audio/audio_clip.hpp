#pragma once

#include <memory>
#include <string>

namespace brindle {

/// A loaded sound: a name, a length and the backend's decoded samples. Clips are shared (std::shared_ptr) by the
/// caches and the sources that play them; a backend stops whatever still plays a clip before its samples go.
class AudioClip {
public:
    /// Decoded samples as one backend keeps them. The silent backend keeps none.
    class Payload {
    public:
        virtual ~Payload() = default;
    };

    /// name: the file's name without folder and extension, in the file's own case ("bow_2", "Music_Tavern").
    /// length: in seconds. payload may be null.
    AudioClip(std::string name, double length, std::unique_ptr<Payload> payload = nullptr)
        : name(std::move(name)), length(length > 0.0 ? length : 0.0), payload(std::move(payload)) {}

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name; }
    /// Length in seconds (never negative).
    double Length() const { return length; }
    /// The backend's samples, or null.
    Payload* Data() const { return payload.get(); }

private:
    std::string name;
    double length;
    std::unique_ptr<Payload> payload;
};

}  // namespace brindle

#pragma once

#include <filesystem>
#include <string>

namespace brindle {

/// The device's unique identifier: 32 lower-case hexadecimal digits drawn once from the operating system's random
/// source and kept in the data folder. It is a secret of the player's account: never log it or show it.
class DeviceId {
public:
    explicit DeviceId(std::string value) : value(std::move(value)) {}

    /// The id's text.
    const std::string& Value() const { return value; }

    /// Reads the id kept in `folder`, or makes and keeps a new one (also when the kept one is malformed). When it
    /// cannot be kept, the new id serves this run only (a warning, without the id).
    static DeviceId LoadOrCreate(const std::filesystem::path& folder);

    /// A fresh id.
    static std::string Generate();

    /// True for 32 lower-case hexadecimal digits.
    static bool IsWellFormed(const std::string& id);

    /// The file name inside the data folder.
    static constexpr const char* FILE_NAME = "device-id";

private:
    std::string value;
};

}  // namespace brindle

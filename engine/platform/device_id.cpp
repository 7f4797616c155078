/*
 * Gives the device a lasting random id: LoadOrCreate reads the kept one, and Generate replaces it
 * when IsWellFormed rejects it or none can be read. A failed write still returns the new id.
 */
#include "engine/platform/device_id.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/atomic_file.hpp"

#include <fstream>
#include <random>

namespace brindle {

std::string DeviceId::Generate() {
    // Not the game's seeded generator: a fixed --seed must not give every device the same id.
    std::random_device source;
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string id(32, '0');
    // The low four bits of each draw pick the digit, so a draw of 0x2B gives 'b'.
    for (char& c : id) c = DIGITS[source() & 0xF];
    return id;
}

bool DeviceId::IsWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

DeviceId DeviceId::LoadOrCreate(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / FILE_NAME;
    AtomicFile::RemoveStale(file);
    {
        std::ifstream in(file);
        std::string kept;
        if (in && std::getline(in, kept) && IsWellFormed(kept)) return DeviceId(kept);
        // A missing or empty file leaves the stream failed, so only a line that was read and
        // rejected is reported.
        if (in) Log::Warning("The kept device id is malformed; making a new one");
    }
    const std::string id = Generate();
    if (const auto error = AtomicFile::Write(file, id + "\n"))
        Log::Warning("Could not keep the device id in " + file.string() + ": " + *error);
    return DeviceId(id);
}

}  // namespace brindle

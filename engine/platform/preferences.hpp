#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace brindle {

/// The device's key-value preferences: whole numbers, single-precision numbers and texts under string keys.
///
/// Kept in one JSON file (one flat object; whole numbers, fractional numbers and strings) that Save replaces
/// atomically. At opening, a file that cannot be read, is not such an object (a syntax fault, a number out of
/// range, too deep a nesting) or is larger than MAX_FILE_BYTES is kept aside as "<file>.corrupt-<UTC time>" with a
/// warning, and the preferences start empty. A single entry that is no int, float or text (a number too large for
/// a float, say) is left out with a warning naming it. A failed Save (full disk,
/// read-only folder) gives a warning and leaves the previous file whole; the values stay in memory.
///
/// A getter answers its default when the key is absent or holds a value of another type. Main thread only.
class Preferences {
public:
    /// Preferences in memory only (Save keeps nothing): tests, tools.
    Preferences() = default;

    /// Preferences kept in `file`, read now (a missing file means empty preferences, silently).
    explicit Preferences(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Sets the value, replacing any earlier value of any type under the key. Kept on the next Save.
    void SetInt(std::string_view key, int value);
    /// Non-finite values cannot be kept in the file: they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every value to the file; true when it was written (or there is no file). A failure is a warning.
    bool Save();

    /// The file the preferences are kept in; none for in-memory preferences.
    const std::optional<std::filesystem::path>& File() const { return file; }

    /// The file name inside the data folder.
    static constexpr const char* FILE_NAME = "prefs.json";

    /// The largest preferences file that is read; a larger one is kept aside like an unreadable one.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

private:
    using Value = std::variant<int, float, std::string>;

    void load();
    void keepAside(const std::string& reason);
    template <typename T>
    T get(std::string_view key, T defaultValue) const;

    std::optional<std::filesystem::path> file;
    std::map<std::string, Value, std::less<>> values;
};

}  // namespace brindle

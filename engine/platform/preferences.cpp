/*
 * Keeps typed values in a map that is filled from a JSON file at construction and written back
 * only by Save. Loading checks the file in steps (existence, size, readability, syntax, top-level
 * object) and hands a failing file to keepAside, which renames it so that the next Save does not
 * overwrite it. The setters and deletions change memory only. The getters share one template that
 * compares the stored type with the wanted one and does not convert between int and float.
 */
#include "engine/platform/preferences.hpp"

#include "engine/core/json_parser.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/atomic_file.hpp"

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace brindle {
namespace fs = std::filesystem;

namespace {

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

Preferences::Preferences(fs::path path) : file(std::move(path)) { load(); }

// Only the constructor that takes a path calls this, so `file` holds a value throughout.
void Preferences::load() {
    if (const int stale = AtomicFile::RemoveStale(*file); stale > 0) {
        Log::Debug("Preferences: removed " + std::to_string(stale) + " temporary files of interrupted saves");
    }
    std::error_code ec;
    // Only a certain absence ends the load silently. When the check itself fails, the load goes on
    // and the read below decides.
    if (!fs::exists(*file, ec) && !ec) return;

    // A file past the limit is not read at all: it was not written by us and would only hold up the start.
    const auto size = fs::file_size(*file, ec);
    if (!ec && size > MAX_FILE_BYTES) {
        keepAside("is larger than " + JsonParser::SizeText(MAX_FILE_BYTES));
        return;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Some systems let a folder be opened as a stream, so the file type is checked as well.
    if (!in || in.bad() || !fs::is_regular_file(*file, ec)) {
        keepAside("cannot be read");
        return;
    }
    JsonFault fault;
    const auto data = JsonParser::Parse(text.str(), fault, {.MaxBytes = MAX_FILE_BYTES});
    if (!data) {
        keepAside("is not valid JSON (" + fault.Where() + ": " + fault.Detail + ")");
        return;
    }
    if (!data->is_object()) {
        keepAside("does not hold a JSON object");
        return;
    }
    for (const auto& [key, value] : data->items()) {
        // A whole number outside the int range falls through to the float case: 5000000000 is kept
        // as a float, and GetInt then answers its default for that key.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max()) {
            values[key] = value.get<int>();
        } else if (value.is_number() && JsonParser::FitsFloat(value.get<double>())) {
            values[key] = value.get<float>();
        } else if (value.is_number()) {
            Log::Warning("Preferences: ignoring '" + key + "', whose number " + value.dump() + " is too large");
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            Log::Warning("Preferences: ignoring '" + key + "', which is neither a number nor a text");
        }
    }
}

void Preferences::keepAside(const std::string& reason) {
    const std::string base = file->string() + ".corrupt-" + utcStamp();
    fs::path aside = base;
    std::error_code ec;
    // The stamp counts whole seconds, so a second file set aside within the same second gets "-2",
    // the next one "-3".
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(*file, aside, ec);
    // After a failed rename the file is still in its place, and the next successful Save replaces
    // it.
    if (ec) {
        Log::Warning("Preferences file " + file->string() + " " + reason + " and could not be moved aside (" +
                     ec.message() + "); starting with empty preferences");
    } else {
        Log::Warning("Preferences file " + file->string() + " " + reason + "; kept as " + aside.string() +
                     ", starting with empty preferences");
    }
}

template <typename T>
T Preferences::get(std::string_view key, T defaultValue) const {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const { return get<int>(key, defaultValue); }

float Preferences::GetFloat(std::string_view key, float defaultValue) const { return get<float>(key, defaultValue); }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return get<std::string>(key, std::string(defaultValue));
}

void Preferences::SetInt(std::string_view key, int value) { values.insert_or_assign(std::string(key), value); }

void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity: they would be written as null, and the next load would
    // drop the entry.
    if (!std::isfinite(value)) {
        Log::Warning("Preferences: refusing a non-finite number for '" + std::string(key) + "'");
        return;
    }
    values.insert_or_assign(std::string(key), value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
}

bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void Preferences::DeleteKey(std::string_view key) {
    // The lookup accepts a string_view without building a string, and erasing by iterator keeps
    // that.
    if (const auto it = values.find(key); it != values.end()) values.erase(it);
}

void Preferences::DeleteAll() { values.clear(); }

bool Preferences::Save() {
    if (!file) return true;
    // Starting from an object makes empty preferences come out as {}; a plain json value would be
    // written as null, which load rejects.
    nlohmann::json data = nlohmann::json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        // The type survives the round trip through the file: a float 2 is written as 2.0, so load
        // does not take it for an int.
        std::visit([&data, &key](const auto& v) { data[key] = v; }, entry.second);
    }
    // Invalid UTF-8 in a text must not stop the save: replace it.
    const std::string text = data.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (const auto error = AtomicFile::Write(*file, text)) {
        Log::Warning("Could not save preferences to " + file->string() + ": " + *error);
        return false;
    }
    return true;
}

}  // namespace brindle

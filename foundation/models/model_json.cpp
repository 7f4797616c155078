/*
 * Converts basic values and polymorphic skills to and from JSON; the templates in the header
 * handle records, lists and maps and call these overloads for the values inside. While reading,
 * nested levels pass down a JsonPath linked to its parent, so that an error can name the exact
 * member. Wrong shapes and unreadable text end as ModelJsonError. A skill carries a "$type" tag,
 * which selects the concrete class on reading and is put first on writing.
 */
#include "foundation/models/model_json.hpp"

#include "engine/core/json_parser.hpp"
#include "foundation/models/armor_penetration_skill_model.hpp"
#include "foundation/models/damage_skill_model.hpp"
#include "foundation/models/elemental_skill_model.hpp"
#include "foundation/models/health_skill_model.hpp"
#include "foundation/models/stun_skill_model.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace brindlemark {

// Follows the Parent links up to the root, then prints the chain backwards. For key Skills, index
// 1 and key MaxHealth the text grows from "Skills" to "Skills[1]" to "Skills[1].MaxHealth".
std::string JsonPath::ToString() const {
    std::vector<const JsonPath*> chain;
    for (const JsonPath* p = this; p != nullptr; p = p->Parent) chain.push_back(p);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->Index >= 0) {
            text += "[" + std::to_string((*it)->Index) + "]";
        } else {
            if (!text.empty()) text += ".";
            text += (*it)->Key;
        }
    }
    return text;
}

// The base class is initialised first, while both parameters are still intact; only afterwards are
// they moved into the members. With an empty path the message is the reason alone.
ModelJsonError::ModelJsonError(std::string path_, std::string reason_)
    : std::runtime_error(path_.empty() ? reason_ : path_ + ": " + reason_),
      path(std::move(path_)),
      reason(std::move(reason_)) {}

void ThrowJsonError(const JsonPath* path, std::string reason) {
    throw ModelJsonError(path ? path->ToString() : std::string(), std::move(reason));
}

Json ParseJsonText(std::string_view text) {
    brindle::JsonFault fault;
    auto json = brindle::JsonParser::ParseOrdered(text, fault, {.MaxBytes = MAX_JSON_TEXT_BYTES});
    if (!json) throw ModelJsonError("", "not valid JSON: " + fault.Where() + ": " + fault.Detail);
    return std::move(*json);
}

void ReadJson(const Json& json, bool& out, const JsonPath* path) {
    if (!json.is_boolean()) ThrowJsonError(path, "expected true or false");
    out = json.get<bool>();
}

void ReadJson(const Json& json, int& out, const JsonPath* path) {
    // Must come before the signed test, which is also true for unsigned numbers. Read as long
    // long, 18446744073709551615 would turn into -1 and pass the range check.
    if (json.is_number_unsigned()) {
        const auto value = json.get<unsigned long long>();
        if (value > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            ThrowJsonError(path, "whole number out of range");
        }
        out = static_cast<int>(value);
        return;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            ThrowJsonError(path, "whole number out of range");
        }
        out = static_cast<int>(value);
        return;
    }
    if (json.is_number_float()) {
        // A whole number written with a fraction part ("5.0") is accepted; a real fraction is not.
        const double value = json.get<double>();
        // 5.0 equals its floor and becomes 5; 5.5 has floor 5 and is refused. The range is tested
        // before the cast, because casting a double that does not fit an int is undefined.
        if (std::floor(value) != value || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            ThrowJsonError(path, "expected a whole number, found " + json.dump());
        }
        out = static_cast<int>(value);
        return;
    }
    ThrowJsonError(path, "expected a whole number");
}

void ReadJson(const Json& json, float& out, const JsonPath* path) {
    if (!json.is_number()) ThrowJsonError(path, "expected a number");
    const double value = json.get<double>();
    // Tested before the narrowing cast, since a double such as 1e300 lies outside the range of
    // float.
    if (!brindle::JsonParser::FitsFloat(value)) ThrowJsonError(path, "number too large: " + json.dump());
    out = static_cast<float>(value);
}

void ReadJson(const Json& json, std::string& out, const JsonPath* path) {
    if (json.is_null()) {
        out.clear();
        return;
    }
    if (!json.is_string()) ThrowJsonError(path, "expected a text");
    out = json.get<std::string>();
}

// Needs its own overload because the elements of std::vector<bool> are proxies that cannot bind to
// bool&. Each item is therefore read into a local bool and then stored.
void ReadJson(const Json& json, std::vector<bool>& out, const JsonPath* path) {
    if (json.is_null()) {
        out.clear();
        return;
    }
    if (!json.is_array()) ThrowJsonError(path, "expected an array");
    std::vector<bool> items(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const JsonPath itemPath{path, {}, static_cast<long>(i)};
        bool item = false;
        ReadJson(json[i], item, &itemPath);
        items[i] = item;
    }
    // Assigned only after every item was read, so an exception leaves the caller's list untouched.
    out = std::move(items);
}

namespace {

// Reads through the concrete type so that the field table of T is used. The "$type" key is simply
// not looked up there.
template <typename T>
std::unique_ptr<SkillModel> readSkill(const Json& json, const JsonPath* path) {
    auto skill = std::make_unique<T>();
    ReadJson(json, *skill, path);
    return skill;
}

// Returns false, with json unchanged, when the skill is not a T. Otherwise it adds the members of
// T after the keys already present.
template <typename T>
bool writeSkill(const SkillModel& skill, Json& json) {
    const auto* concrete = dynamic_cast<const T*>(&skill);
    if (concrete == nullptr) return false;
    Json members = WriteJson(*concrete);
    for (auto it = members.begin(); it != members.end(); ++it) json[it.key()] = std::move(it.value());
    return true;
}

}  // namespace

void ReadJson(const Json& json, ClonePtr<SkillModel>& out, const JsonPath* path) {
    if (json.is_null()) {
        out = {};
        return;
    }
    if (!json.is_object()) ThrowJsonError(path, "expected an object");
    // The tag is checked before any member is read, as it decides which field table applies. A new
    // skill class needs a branch here and a call in the matching WriteJson below.
    auto tag = json.find("$type");
    if (tag == json.end() || !tag->is_string()) ThrowJsonError(path, "skill without a \"$type\" tag");
    const auto& name = tag->get_ref<const std::string&>();
    if (name == HealthSkillModel::TYPE_TAG) {
        out = ClonePtr<SkillModel>(readSkill<HealthSkillModel>(json, path));
    } else if (name == DamageSkillModel::TYPE_TAG) {
        out = ClonePtr<SkillModel>(readSkill<DamageSkillModel>(json, path));
    } else if (name == ElementalSkillModel::TYPE_TAG) {
        out = ClonePtr<SkillModel>(readSkill<ElementalSkillModel>(json, path));
    } else if (name == ArmorPenetrationSkillModel::TYPE_TAG) {
        out = ClonePtr<SkillModel>(readSkill<ArmorPenetrationSkillModel>(json, path));
    } else if (name == StunSkillModel::TYPE_TAG) {
        out = ClonePtr<SkillModel>(readSkill<StunSkillModel>(json, path));
    } else {
        ThrowJsonError(path, "unknown skill type \"" + name + "\"");
    }
}

Json WriteJson(bool value) { return value; }
Json WriteJson(int value) { return value; }
Json WriteJson(float value) {
    // Through the shortest decimal text of the float, so 0.1f is written as 0.1 (not as the double nearest the
    // float) and reads back to the same float.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    // Parsing the digits yields a JSON number rather than a text. 5.0f gives "5" and so an
    // integer, which the float reader accepts too.
    return Json::parse(text, end);
}
Json WriteJson(const std::string& value) { return value; }

Json WriteJson(const ClonePtr<SkillModel>& value) {
    if (!value) return nullptr;
    Json json = Json::object();
    // Set before the members because ordered_json keeps insertion order.
    json["$type"] = std::string(value->TypeTag());
    // The || chain stops at the first class that matches, so the members are written once.
    writeSkill<HealthSkillModel>(*value, json) || writeSkill<DamageSkillModel>(*value, json) ||
        writeSkill<ElementalSkillModel>(*value, json) || writeSkill<ArmorPenetrationSkillModel>(*value, json) ||
        writeSkill<StunSkillModel>(*value, json);
    return json;
}

}  // namespace brindlemark

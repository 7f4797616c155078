#pragma once

#include <map>
#include <string>
#include <string_view>

namespace brindlemark {

/// The texts of one language: a flat map from text key to text.
class Localization {
public:
    /// Reads a localisation file: one flat JSON object whose values are all texts. Throws brindle::ResourceError
    /// naming resourceName and the place of the fault when the text is not such an object.
    Localization(std::string_view text, std::string_view resourceName);

    /// The text of key, or "[key]" when the language has none.
    std::string GetString(std::string_view key) const;

    std::size_t Size() const { return _stringDictionary.size(); }

private:
    std::map<std::string, std::string, std::less<>> _stringDictionary;
};

}  // namespace brindlemark

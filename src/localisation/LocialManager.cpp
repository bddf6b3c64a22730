/*
 * Chooses the language once in Awake, from the override or else the phone, and loads its file into
 * langDic. Lookups then read that map, and a missing key comes back empty so that each caller
 * picks its own fallback. Localised elements register a refresh callback, and Locialize runs them
 * all.
 */
#include "localisation/LocialManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/io/Resources.h"

namespace {

// Read both ways: name to language for the override, language to name for logs and file names.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 7> languageNames{{
    {"English", SystemLanguage::English},
    {"Japanese", SystemLanguage::Japanese},
    {"Korean", SystemLanguage::Korean},
    {"ChineseSimplified", SystemLanguage::ChineseSimplified},
    {"ChineseTraditional", SystemLanguage::ChineseTraditional},
    {"Chinese", SystemLanguage::Chinese},
    {"Unknown", SystemLanguage::Unknown},
}};

std::string_view NameOf(SystemLanguage language) {
    for (const auto& [name, value] : languageNames)
        if (value == language) return name;
    return "Unknown";
}

// Accepts two lowercase letters, alone or followed by "_", "-" or ".": "ko" and "ja_JP" pass,
// "japanese" does not.
bool LooksLikeLocale(const std::string& name) {
    const auto lower = [&name](std::size_t i) { return i < name.size() && name[i] >= 'a' && name[i] <= 'z'; };
    return lower(0) && lower(1) && (name.size() == 2 || name[2] == '_' || name[2] == '-' || name[2] == '.');
}

}  // namespace

// Exact names are tried before locales. Awake reads the override once, so it must be set before
// the manager wakes to have an effect.
void LocialManager::OverridePhoneLanguage(const std::string& name) {
    for (const auto& [known, value] : languageNames) {
        if (known == name) {
            phoneLanguageOverride = value;
            return;
        }
    }
    if (!LooksLikeLocale(name))
        throw std::invalid_argument("unknown language \"" + name +
                                    "\": give English, Japanese, Korean, ChineseSimplified, "
                                    "ChineseTraditional or a locale such as ja_JP");
    phoneLanguageOverride = Application::LanguageOfLocale(name);
}

std::string LocialManager::LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese:
        case SystemLanguage::Korean:
        // Only these three have their own file; traditional and unspecified Chinese fall to
        // English with the rest.
        case SystemLanguage::ChineseSimplified: return std::string(NameOf(language));
        default: return "English";
    }
}

void LocialManager::Awake() {
    Language = phoneLanguageOverride.value_or(Application::systemLanguage());
    Debug::Log(NameOf(Language));
    ReadLangFile(LanguageName(Language));
}

std::optional<std::string> LocialManager::GetLocialLang(std::string_view key) const {
    const auto found = langDic.find(key);
    if (found == langDic.end()) return std::nullopt;
    return found->second;
}

std::string LocialManager::GetLocialFormat(std::string_view key, const std::vector<std::string>& values,
                                           std::string fallback) const {
    std::string shown = GetLocialLang(key).value_or(std::move(fallback));
    for (std::size_t k = 0; k < values.size(); ++k) {
        const std::string place = "{" + std::to_string(k) + "}";
        // Fills the first occurrence of each place: "Day {0}" with "3" gives "Day 3". A value
        // without a place in the text is dropped.
        if (const auto at = shown.find(place); at != std::string::npos) shown.replace(at, place.size(), values[k]);
    }
    return shown;
}

void LocialManager::RegisterLocializer(const Component* owner, std::function<void()> action) {
    locialActions.push_back({owner, std::move(action)});
}

void LocialManager::UnregisterLocializer(const Component* owner) {
    std::erase_if(locialActions, [owner](const LocialAction& action) { return action.owner == owner; });
}

void LocialManager::Locialize() {
    // A refresh may enable or disable elements, which changes the list under us.
    const auto actions = locialActions;
    for (const auto& action : actions) action.refresh();
}

// Adds to langDic without clearing it, so keys already loaded win over those of a later file.
void LocialManager::ReadLangFile(const std::string& lang) {
    const std::string path = "MultiLang/" + lang;
    Debug::Log(path);
    const auto text = Resources::LoadText(path);
    // A missing or empty file leaves the map as it was, and lookups fall back.
    if (!text || text->empty()) return;

    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto lineEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, lineEnd);
        // The last line may lack a newline; an empty rest then ends the loop.
        rest = lineEnd == std::string_view::npos ? std::string_view{} : rest.substr(lineEnd + 1);
        if (line.find('#') != std::string_view::npos) continue;
        const auto firstEquals = line.find('=');
        if (firstEquals == std::string_view::npos) {
            Debug::LogWarning(path + ": skipped a line without \"=\": \"" + std::string(line) + "\"");
            continue;
        }
        const std::string_view afterKey = line.substr(firstEquals + 1);
        // Cuts at the second "=": "a=b=c" gives key "a" and value "b".
        const std::string_view value = afterKey.substr(0, afterKey.find('='));
        // emplace does not overwrite, which is what keeps the first of two equal keys.
        if (!langDic.emplace(std::string(line.substr(0, firstEquals)), std::string(value)).second)
            Debug::LogWarning(path + ": key \"" + std::string(line.substr(0, firstEquals)) +
                              "\" repeated; the first one is kept");
    }
}

void LocialManager::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["Language"] = NameOf(Language);
    out["LangFile"] = LanguageName(Language);
}

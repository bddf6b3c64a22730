#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/io/Application.h"

// The texts of the phone's language, reached through Singleton. The language is chosen once,
// when the manager wakes: Japanese, Korean and simplified Chinese have their own file
// "MultiLang/<name>", every other language reads "MultiLang/English".
class LocialManager : public Component {
public:
    SystemLanguage Language = SystemLanguage::English;

    // Stands in for the phone language from now on (the desktop's --lang). Takes a language
    // name ("Japanese", "ChineseTraditional", ...) or a locale ("ko_KR"); throws
    // std::invalid_argument for anything else.
    static void OverridePhoneLanguage(const std::string& name);
    // The file name for a phone language: "Japanese", "Korean", "ChineseSimplified" or "English".
    static std::string LanguageName(SystemLanguage language);

    // None when the file has no such key.
    std::optional<std::string> GetLocialLang(std::string_view key) const;
    // The text of `key` with its places {0}, {1}, ... filled in order; `fallback` for a missing key.
    std::string GetLocialFormat(std::string_view key, const std::vector<std::string>& values, std::string fallback) const;
    // Refresh callbacks of localised elements, run by Locialize in registration order; an
    // owner's callback is removed by naming the owner.
    void RegisterLocializer(const Component* owner, std::function<void()> action);
    void UnregisterLocializer(const Component* owner);
    void Locialize();
    // Reads "MultiLang/<lang>": lines with "#" anywhere are comments; otherwise the key is the
    // text before the first "=" and the value runs to the second "=". Nothing is trimmed.
    void ReadLangFile(const std::string& lang);

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;

private:
    struct LocialAction {
        const Component* owner;
        std::function<void()> refresh;
    };

    static inline std::optional<SystemLanguage> phoneLanguageOverride;

    std::map<std::string, std::string, std::less<>> langDic;
    std::vector<LocialAction> locialActions;
};

/*
 * Answers where the application keeps its data and which language the user prefers. The folder
 * pair sits in the shared IoState: SetDataPath fills it, or the first path query does so from the
 * environment. SetDataPath therefore has to come before that query if the default folders are not
 * to be created.
 */
#include "platform/io/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

#include "BuildSettings.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/IoState.h"
#include "platform/io/Resources.h"

namespace {
std::string FromEnvironment(const char* variable, const char* fallbackUnderHome) {
    // A variable that is set but empty counts as unset.
    if (const char* value = std::getenv(variable); value && *value) return value;
    const char* home = std::getenv("HOME");
    // Without a usable HOME the folders land under the current directory, as in
    // "./.cache/lumidoll".
    return std::string(home && *home ? home : ".") + "/" + fallbackUnderHome;
}

std::optional<AppPaths>& ChosenPaths() { return IoState::Get().paths; }

// The default folders are made only when nobody chose others before the first use.
const AppPaths& CurrentPaths() {
    auto& paths = ChosenPaths();
    if (!paths) {
        paths = AppPaths{FromEnvironment("XDG_DATA_HOME", ".local/share") + "/lumidoll",
                         FromEnvironment("XDG_CACHE_HOME", ".cache") + "/lumidoll"};
        Directory::CreateDirectory(paths->data);
        Directory::CreateDirectory(paths->cache);
    }
    return *paths;
}
}

RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }

std::string Application::version() { return BuildSettings::Version; }

SystemLanguage Application::LanguageOfLocale(const std::string& locale) {
    const std::string lang = locale.substr(0, 2);
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "zh") {
        // Script and region are searched for anywhere in the name: "zh_TW.UTF-8" is Traditional,
        // "zh_CN" Simplified, and a bare "zh" stays Chinese.
        const bool traditional = locale.find("Hant") != std::string::npos || locale.find("TW") != std::string::npos ||
                                 locale.find("HK") != std::string::npos || locale.find("MO") != std::string::npos;
        if (traditional) return SystemLanguage::ChineseTraditional;
        const bool simplified = locale.find("Hans") != std::string::npos || locale.find("CN") != std::string::npos ||
                                locale.find("SG") != std::string::npos;
        return simplified ? SystemLanguage::ChineseSimplified : SystemLanguage::Chinese;
    }
    if (lang == "en") return SystemLanguage::English;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string first;
        if (locales[0].language) {
            first = locales[0].language;
            // Joined in the form LanguageOfLocale reads, such as "zh_TW"; the country may be null.
            if (locales[0].country) first += std::string("_") + locales[0].country;
        }
        // SDL hands out one allocation for the whole list, so it is freed once, after the strings
        // are copied.
        SDL_free(locales);
        if (!first.empty()) return LanguageOfLocale(first);
    }
    // The first variable with a value decides, even if it maps to Unknown; English is left for
    // when none has one.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return LanguageOfLocale(value);
    return SystemLanguage::English;
}

const std::string& Application::persistentDataPath() { return CurrentPaths().data; }
const std::string& Application::temporaryCachePath() { return CurrentPaths().cache; }
std::string Application::streamingAssetsPath() { return Resources::Root() + "/StreamingAssets"; }

void Application::SetDataPath(const std::string& path) {
    // Made first because MakeFolder creates only what lies below its root, not the root itself.
    Directory::CreateDirectory(path);
    const std::string cache = path + "/cache";
    DataFolder::MakeFolder(path, cache);
    ChosenPaths() = AppPaths{path, cache};
}

// Facts about the running application and its folders.
#pragma once

#include <string>

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

enum class SystemLanguage { English, Japanese, Korean, ChineseSimplified, ChineseTraditional, Chinese, Unknown };

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
};

class Application {
public:
    static RuntimePlatform platform();
    static std::string version();
    static std::string productName() { return "Lumidoll"; }
    static std::string identifier() { return "com.lumidoll.dressup"; }
    // The phone language; on the desktop the user's preferred locales, else the environment's.
    static SystemLanguage systemLanguage();

    // Private data: --data-dir, else $XDG_DATA_HOME/lumidoll, else ~/.local/share/lumidoll.
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    static std::string streamingAssetsPath();

    // Sets the data folder (and a cache folder inside it), creating both.
    static void SetDataPath(const std::string& path);
    // Maps a locale name ("ja_JP.UTF-8", "zh-Hant", "en-GB") to a language.
    static SystemLanguage LanguageOfLocale(const std::string& locale);
};

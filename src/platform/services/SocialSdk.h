#pragma once

#include <functional>
#include <string>

// The social network's SDK as the game uses it: started once, told of each app activation.
// The desktop build has no such SDK; it only logs what a phone would do.
class SocialSdk {
public:
    static bool IsInitialized();
    static void Init(const std::string& appId, std::function<void()> onInitComplete);
    static void ActivateApp();
};

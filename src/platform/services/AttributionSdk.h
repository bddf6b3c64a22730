#pragma once

#include <string>

// The attribution SDK: given its developer key and app id, then started. The desktop build
// has no such SDK; it only logs the start (never the key).
class AttributionSdk {
public:
    static void Init(const std::string& devKey, const std::string& appId);
    static void StartSDK();
    static bool IsStarted();
};

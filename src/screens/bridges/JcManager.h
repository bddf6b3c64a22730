#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/services/NativeSide.h"

// The bridge to the Android side's utility class: the installed native side (on the desktop,
// the desktop native side). Lives across scene loads.
class JcManager : public Component {
public:
    static inline JcManager* Instance = nullptr;

    void ShowToast(const std::string& msg);
    // Opens a mail to the support address with the game's name and version.
    void ContactUsByEmail(const std::string& body);
    void OpenThirdApp(const std::string& appLink, const std::string& webLink);
    void OpenGooglePlay();
    // True when the picture reached the gallery.
    bool CopyToScreenshots(const std::string& fullPath, const std::string& fileName);
    void ShareImage(const std::string& fullPath);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The side to call, or null after logging that the call went nowhere.
    static NativeSide* Side(const char* method);
};

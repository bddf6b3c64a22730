#pragma once

#include <string>

#include "platform/core/Component.h"

// The iOS native functions. Reached through Singleton; does nothing off iOS.
class OcManager : public Component {
public:
    void SaveImgToAlbum(const std::string& encodedImg);
    void ShareAction(const std::string& text, const std::string& encodedImg);
    void OpenOtherApp(const std::string& platform, const std::string& clientUri, const std::string& browserUri);
    void OpenUri(const std::string& uri);
};

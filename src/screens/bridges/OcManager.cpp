/*
 * Hands each request unchanged to NativeSide::Ios() and keeps no state of its own. A null native
 * side makes the call do nothing, without the warning that JcManager logs. SocialPages and UIGame
 * check for the iOS contract before coming here.
 */
#include "screens/bridges/OcManager.h"

#include "platform/services/NativeSide.h"

void OcManager::SaveImgToAlbum(const std::string& encodedImg) {
    if (auto* side = NativeSide::Ios()) side->SaveImgToAlbum(encodedImg);
}

void OcManager::ShareAction(const std::string& text, const std::string& encodedImg) {
    if (auto* side = NativeSide::Ios()) side->ShareAction(text, encodedImg);
}

void OcManager::OpenOtherApp(const std::string& platform, const std::string& clientUri, const std::string& browserUri) {
    if (auto* side = NativeSide::Ios()) side->OpenOtherApp(platform, clientUri, browserUri);
}

void OcManager::OpenUri(const std::string& uri) {
    if (auto* side = NativeSide::Ios()) side->OpenUri(uri);
}

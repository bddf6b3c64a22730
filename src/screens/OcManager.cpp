/*
 * Passes album, sharing and link requests on to the native side when running on an iPhone.
 * Elsewhere, or with no native side installed, each call does nothing and the caller gets no sign
 * of it.
 */
#include "screens/OcManager.h"

#include "platform/io/Application.h"
#include "platform/services/NativeSide.h"

namespace {
// A null result is the signal to skip the call, so each method tests it first.
NativeSide* IosSide() { return Application::platform() == RuntimePlatform::IPhonePlayer ? NativeSide::Installed() : nullptr; }
}  // namespace

void OcManager::SaveImgToAlbum(const std::string& encodedImg) {
    if (auto* side = IosSide()) side->SaveImgToAlbum(encodedImg);
}

void OcManager::ShareAction(const std::string& text, const std::string& encodedImg) {
    if (auto* side = IosSide()) side->ShareAction(text, encodedImg);
}

void OcManager::OpenOtherApp(const std::string& platform, const std::string& clientUri, const std::string& browserUri) {
    if (auto* side = IosSide()) side->OpenOtherApp(platform, clientUri, browserUri);
}

void OcManager::OpenUri(const std::string& uri) {
    if (auto* side = IosSide()) side->OpenUri(uri);
}

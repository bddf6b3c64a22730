/*
 * Notes each native call by name with its arguments as text, then hands the same arguments to the
 * next side if there is one. Calls gather in one list, and toast texts also in a second, until the
 * Take methods empty them. Most methods record before they forward, so the call is listed even if
 * the next side throws. copyToScreenshots forwards first, because its answer is part of the
 * record.
 */
#include "platform/services/RecordingNativeSide.h"

#include <utility>

RecordingNativeSide::RecordingNativeSide(std::unique_ptr<NativeSide> forwardTo) : next(std::move(forwardTo)) {}

void RecordingNativeSide::Record(std::string method, std::vector<std::string> arguments, std::optional<bool> result) {
    calls.push_back({std::move(method), std::move(arguments), result});
}

// The exchange leaves an empty list behind, so a second take straight after returns nothing.
std::vector<RecordingNativeSide::Call> RecordingNativeSide::TakeCalls() { return std::exchange(calls, {}); }

std::vector<std::string> RecordingNativeSide::TakeToasts() { return std::exchange(toasts, {}); }

void RecordingNativeSide::showToast(const std::string& message, int length) {
    // Arguments are stored as strings, so a toast "Hi" of length 1 is recorded as {"Hi", "1"}.
    Record("showToast", {message, std::to_string(length)});
    // The toast now stands in both lists; taking one does not remove it from the other.
    toasts.push_back(message);
    if (next) next->showToast(message, length);
}

void RecordingNativeSide::contactUsByEmail(const std::string& address, const std::string& productName,
                                           const std::string& appVersion, const std::string& body) {
    Record("contactUsByEmail", {address, productName, appVersion, body});
    if (next) next->contactUsByEmail(address, productName, appVersion, body);
}

void RecordingNativeSide::openThirdApp(const std::string& appLink, const std::string& webLink) {
    Record("openThirdApp", {appLink, webLink});
    if (next) next->openThirdApp(appLink, webLink);
}

void RecordingNativeSide::openGooglePlay() {
    Record("openGooglePlay", {});
    if (next) next->openGooglePlay();
}

bool RecordingNativeSide::copyToScreenshots(const std::string& fullPath, const std::string& fileName) {
    bool copied = next ? next->copyToScreenshots(fullPath, fileName) : copyAnswer;
    Record("copyToScreenshots", {fullPath, fileName}, copied);
    return copied;
}

void RecordingNativeSide::shareImage(const std::string& fullPath) {
    Record("shareImage", {fullPath});
    if (next) next->shareImage(fullPath);
}

void RecordingNativeSide::SaveImgToAlbum(const std::string& encodedImg) {
    Record("SaveImgToAlbum", {encodedImg});
    if (next) next->SaveImgToAlbum(encodedImg);
}

void RecordingNativeSide::ShareAction(const std::string& text, const std::string& encodedImg) {
    Record("ShareAction", {text, encodedImg});
    if (next) next->ShareAction(text, encodedImg);
}

void RecordingNativeSide::OpenOtherApp(const std::string& platform, const std::string& clientUri, const std::string& browserUri) {
    Record("OpenOtherApp", {platform, clientUri, browserUri});
    if (next) next->OpenOtherApp(platform, clientUri, browserUri);
}

void RecordingNativeSide::OpenUri(const std::string& uri) {
    Record("OpenUri", {uri});
    if (next) next->OpenUri(uri);
}

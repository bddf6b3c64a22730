#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/NativeSide.h"

// Remembers every call that reaches the native side, for tests and the driver; passes
// each call on to another side when given one.
class RecordingNativeSide : public NativeSide {
public:
    struct Call {
        std::string method;
        std::vector<std::string> arguments;
        std::optional<bool> result;  // set for the methods that answer
        friend bool operator==(const Call&, const Call&) = default;
    };

    explicit RecordingNativeSide(std::unique_ptr<NativeSide> forwardTo = nullptr);

    // What "copyToScreenshots" answers when nothing is forwarded.
    bool copyAnswer = true;

    // Calls and toast texts since the last take; each list drains on its own.
    std::vector<Call> TakeCalls();
    std::vector<std::string> TakeToasts();

    void showToast(const std::string& message, int length) override;
    void contactUsByEmail(const std::string& address, const std::string& productName, const std::string& appVersion,
                          const std::string& body) override;
    void openThirdApp(const std::string& appLink, const std::string& webLink) override;
    void openGooglePlay() override;
    bool copyToScreenshots(const std::string& fullPath, const std::string& fileName) override;
    void shareImage(const std::string& fullPath) override;
    void SaveImgToAlbum(const std::string& encodedImg) override;
    void ShareAction(const std::string& text, const std::string& encodedImg) override;
    void OpenOtherApp(const std::string& platform, const std::string& clientUri, const std::string& browserUri) override;
    void OpenUri(const std::string& uri) override;

private:
    void Record(std::string method, std::vector<std::string> arguments, std::optional<bool> result = std::nullopt);

    std::unique_ptr<NativeSide> next;
    std::vector<Call> calls;
    std::vector<std::string> toasts;
};

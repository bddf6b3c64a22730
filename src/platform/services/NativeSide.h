#pragma once

#include <memory>
#include <string>

#include "platform/io/Application.h"

// The game's own native side. The first six methods are the Android utility class's
// contract (same names, arguments and results; the activity argument is the side's own
// business), the last four the iOS functions. The desktop side serves both.
class NativeSide {
public:
    // Which of the two a caller speaks. Decided here only: the desktop speaks the Android
    // contract, so only iOS takes the other.
    enum class Contract { Android, Ios };
    static Contract ContractOf(RuntimePlatform platform);

    virtual ~NativeSide() = default;

    // The side this run talks to (null until one is installed).
    static void Install(std::unique_ptr<NativeSide> side);
    static NativeSide* Installed();
    // The installed side when this run speaks that contract, else null.
    static NativeSide* Android();
    static NativeSide* Ios();

    virtual void showToast(const std::string& message, int length) = 0;
    virtual void contactUsByEmail(const std::string& address, const std::string& productName, const std::string& appVersion,
                                  const std::string& body) = 0;
    virtual void openThirdApp(const std::string& appLink, const std::string& webLink) = 0;
    virtual void openGooglePlay() = 0;
    // True when the picture reached the gallery.
    virtual bool copyToScreenshots(const std::string& fullPath, const std::string& fileName) = 0;
    virtual void shareImage(const std::string& fullPath) = 0;

    virtual void SaveImgToAlbum(const std::string& encodedImg) = 0;
    virtual void ShareAction(const std::string& text, const std::string& encodedImg) = 0;
    virtual void OpenOtherApp(const std::string& platform, const std::string& clientUri, const std::string& browserUri) = 0;
    virtual void OpenUri(const std::string& uri) = 0;
};

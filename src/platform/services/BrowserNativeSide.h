#pragma once

#include <string>

#include "platform/services/NativeSide.h"
#include "platform/ui/ToastQueue.h"

// The native side of the web build: toasts in the game, links in a new tab, mail as a
// mailto: link, the gallery as a download of the PNG, and sharing through the browser's
// share sheet where there is one, else a download (web/page/lumidoll-page.js).
class BrowserNativeSide : public NativeSide {
public:
    BrowserNativeSide(ToastQueue& toasts, std::string storeLink);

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

    // Installs a recording side (for the page's driver) in front of this one, and the toasts' view.
    static void InstallForThisRun();

private:
    ToastQueue& toasts;
    std::string storeLink;
};

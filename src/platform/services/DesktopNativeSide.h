#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/services/NativeSide.h"
#include "platform/ui/ToastQueue.h"

// The native side of the desktop build: toasts in the game's window, the browser for
// links, mail as a saved file plus a mailto: link, the gallery as the user's pictures
// folder, and sharing as "open the folder, path on the clipboard".
class DesktopNativeSide : public NativeSide {
public:
    struct Desktop {
        std::function<bool(const std::string& url)> openUrl;
        std::function<bool(const std::string& text)> setClipboard;
    };

    // The desktop through SDL (SDL_OpenURL, the clipboard).
    static Desktop SdlDesktop();
    // A desktop that opens nothing, for headless runs.
    static Desktop Offline();
    // $XDG_PICTURES_DIR, else $HOME/Pictures, followed by "Lumidoll".
    static std::filesystem::path DefaultGalleryDir();

    DesktopNativeSide(ToastQueue& toasts, std::filesystem::path dataDir, std::filesystem::path galleryDir, std::string storeLink,
                      Desktop desktop = SdlDesktop());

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

    // Longest body put into the mailto: link itself; the saved file always holds all of it.
    static constexpr std::size_t MailtoBodyLimit = 1500;

    // Installs this run's native side: a recording one (for the driver) in front of the desktop
    // side, and the view of its toasts. A headless run opens nothing and keeps its gallery
    // inside the data directory.
    static void InstallForThisRun(bool headless);

private:
    void Open(const std::string& url);
    void ShowFolderAndCopyPath(const std::filesystem::path& file);
    std::filesystem::path FreeName(const std::filesystem::path& dir, const std::string& stem, const std::string& ext) const;
    // Makes a folder (and its parents); false, logged, when it cannot.
    bool MakeFolder(const std::filesystem::path& dir) const;

    ToastQueue& toasts;
    std::filesystem::path dataDir;
    std::filesystem::path galleryDir;
    std::string storeLink;
    Desktop desktop;
};

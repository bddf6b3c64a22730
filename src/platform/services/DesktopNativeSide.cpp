#include "platform/services/DesktopNativeSide.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

#include "NativeSettings.h"
#include "platform/core/Debug.h"
#include "platform/io/Application.h"
#include "platform/io/Crypto.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/ToastView.h"

namespace fs = std::filesystem;

namespace {

// Percent-encodes everything but the unreserved characters (and "/" when asked).
std::string UrlEncode(std::string_view text, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || (keepSlash && c == '/');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string FileUrl(const fs::path& path) { return "file://" + UrlEncode(fs::absolute(path).string(), true); }

bool WriteBytes(const fs::path& file, std::string_view bytes) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

DesktopNativeSide::Desktop DesktopNativeSide::SdlDesktop() {
    return {
        [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
    };
}

DesktopNativeSide::Desktop DesktopNativeSide::Offline() {
    return {[](const std::string&) { return true; }, [](const std::string&) { return true; }};
}

void DesktopNativeSide::InstallForThisRun(bool headless) {
    const fs::path data = Application::persistentDataPath();
    auto desktop = std::make_unique<DesktopNativeSide>(ToastQueue::Instance(), data,
                                                       headless ? data / "Pictures" / "Lumidoll" : DefaultGalleryDir(),
                                                       NativeSettings::StoreLink, headless ? Offline() : SdlDesktop());
    NativeSide::Install(std::make_unique<RecordingNativeSide>(std::move(desktop)));
    ToastView::Create(ToastQueue::Instance());
}

fs::path DesktopNativeSide::DefaultGalleryDir() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return fs::path(pictures) / "Lumidoll";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / "Pictures" / "Lumidoll";
}

DesktopNativeSide::DesktopNativeSide(ToastQueue& toasts, fs::path dataDir, fs::path galleryDir, std::string storeLink,
                                     Desktop desktop)
    : toasts(toasts),
      dataDir(std::move(dataDir)),
      galleryDir(std::move(galleryDir)),
      storeLink(std::move(storeLink)),
      desktop(std::move(desktop)) {}

void DesktopNativeSide::showToast(const std::string& message, int length) { toasts.Show(message, length); }

void DesktopNativeSide::contactUsByEmail(const std::string& address, const std::string& productName,
                                         const std::string& appVersion, const std::string& body) {
    const std::string subject = productName + " " + appVersion;
    fs::path file = FreeName(dataDir / "Mail", "Mail", ".txt");
    bool saved = WriteBytes(file, "To: " + address + "\nSubject: " + subject + "\n\n" + body + "\n");
    if (!saved) Debug::LogWarning("contactUsByEmail: cannot save the mail as " + file.string());
    std::string linkBody =
        body.size() <= MailtoBodyLimit || !saved ? body : "The message is too long for a link; please attach " + file.string();
    Open("mailto:" + UrlEncode(address, false) + "?subject=" + UrlEncode(subject, false) + "&body=" + UrlEncode(linkBody, false));
}

void DesktopNativeSide::openThirdApp(const std::string&, const std::string& webLink) { Open(webLink); }

void DesktopNativeSide::openGooglePlay() { Open(storeLink); }

bool DesktopNativeSide::copyToScreenshots(const std::string& fullPath, const std::string& fileName) {
    // The name becomes part of a path: a bare file name only.
    fs::path name(fileName);
    if (fileName.empty() || name != name.filename() || name == "." || name == "..") {
        Debug::LogWarning("copyToScreenshots: refused file name \"" + fileName + "\"");
        return false;
    }
    std::error_code error;
    fs::create_directories(galleryDir, error);
    if (!error) fs::copy_file(fullPath, galleryDir / name, fs::copy_options::overwrite_existing, error);
    if (error)
        Debug::LogWarning("copyToScreenshots: cannot copy " + fullPath + " into " + galleryDir.string() + ": " + error.message());
    return !error;
}

void DesktopNativeSide::shareImage(const std::string& fullPath) { ShowFolderAndCopyPath(fullPath); }

void DesktopNativeSide::SaveImgToAlbum(const std::string& encodedImg) {
    WriteBytes(FreeName(galleryDir, "Lumidoll", ".png"), Crypto::Base64Decode(encodedImg));
}

void DesktopNativeSide::ShareAction(const std::string&, const std::string& encodedImg) {
    fs::path file = dataDir / "Share.png";
    if (WriteBytes(file, Crypto::Base64Decode(encodedImg))) ShowFolderAndCopyPath(file);
}

void DesktopNativeSide::OpenOtherApp(const std::string&, const std::string&, const std::string& browserUri) { Open(browserUri); }

void DesktopNativeSide::OpenUri(const std::string& uri) { Open(uri); }

void DesktopNativeSide::Open(const std::string& url) {
    if (!desktop.openUrl(url)) Debug::LogWarning("cannot open " + url + ": " + SDL_GetError());
}

void DesktopNativeSide::ShowFolderAndCopyPath(const fs::path& file) {
    if (!desktop.setClipboard(fs::absolute(file).string()))
        Debug::LogWarning(std::string("cannot set the clipboard: ") + SDL_GetError());
    Open(FileUrl(file.parent_path()));
}

fs::path DesktopNativeSide::FreeName(const fs::path& dir, const std::string& stem, const std::string& ext) const {
    for (int n = 0;; ++n) {
        fs::path candidate = dir / (stem + std::to_string(n) + ext);
        if (!fs::exists(candidate)) return candidate;
    }
}

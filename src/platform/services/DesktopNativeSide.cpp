/*
 * Carries out the game's native calls on a desktop: messages go to a toast queue, links go through
 * the two replaceable Desktop functions, and pictures and mails become files. Every link ends in
 * Open, and both ways of sharing a picture end in ShowFolderAndCopyPath. Making a folder or
 * writing a file turns an IOError into a logged warning and false, so callers check a bool before
 * they go on. New files get an unused name from FirstFree, except Share.png, which each share
 * replaces.
 */
#include "platform/services/DesktopNativeSide.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <utility>

#include "NativeSettings.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/Crypto.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/ToastView.h"

namespace fs = std::filesystem;

namespace {

// Percent-encodes everything but the unreserved characters (and "/" when asked).
std::string UrlEncode(std::string_view text, bool keepSlash) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters twice: isalnum is undefined for negative values, and c >> 4 must
    // stay within 0 to 15 to index hex. A space, 0x20, becomes "%20", and a slash, 0x2F, becomes
    // "%2F" unless it is kept.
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

// The path is made absolute because a file URL has no working directory to start from; its slashes
// stay, so the folders remain separate parts.
std::string FileUrl(const fs::path& path) { return "file://" + UrlEncode(fs::absolute(path).string(), true); }

// Replaces the file whole, never writing through a link that stands there.
bool WriteBytes(const fs::path& file, std::string_view bytes) {
    try {
        File::WriteAllText(file.string(), bytes);
        return true;
    } catch (const IOError& error) {
        Debug::LogWarning(error.what());
        return false;
    }
}

// The first of candidate(first), candidate(first + 1), ... that names nothing, not even a link.
fs::path FirstFree(int first, const std::function<fs::path(int)>& candidate) {
    // There is no upper bound: the loop ends only at a free name, so candidate must give a
    // different path for each n.
    for (int n = first;; ++n)
        if (fs::path path = candidate(n); KindAt(path.string()) == PathKind::Absent) return path;
}

}  // namespace

DesktopNativeSide::Desktop DesktopNativeSide::SdlDesktop() {
    // SDL reports success as 0, which becomes true here.
    return {
        [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
        [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
    };
}

DesktopNativeSide::Desktop DesktopNativeSide::Offline() {
    // Both answer true, so a headless run follows the success path and logs no warning.
    return {[](const std::string&) { return true; }, [](const std::string&) { return true; }};
}

void DesktopNativeSide::InstallForThisRun(bool headless) {
    const fs::path data = Application::persistentDataPath();
    auto desktop = std::make_unique<DesktopNativeSide>(ToastQueue::Instance(), data,
                                                       headless ? data / "Pictures" / "Lumidoll" : DefaultGalleryDir(),
                                                       NativeSettings::StoreLink, headless ? Offline() : SdlDesktop());
    // The recorder owns the desktop side, so a call is both noted and carried out.
    NativeSide::Install(std::make_unique<RecordingNativeSide>(std::move(desktop)));
    // This must be the queue given to the desktop side above, or its toasts would never reach the
    // view. The mouse position is passed as a function, so the view can ask for the current one.
    ToastView::Create(ToastQueue::Instance(), [] { return Input::mousePosition(); });
}

fs::path DesktopNativeSide::DefaultGalleryDir() {
    // A variable that is set but empty counts as unset. Without HOME too, the gallery is
    // "./Pictures/Lumidoll", relative to the working directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return fs::path(pictures) / "Lumidoll";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / "Pictures" / "Lumidoll";
}

// The toast queue is held by reference and must outlive this object; the other arguments are
// owned.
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
    const fs::path folder = dataDir / "Mail";
    const bool made = MakeFolder(folder);
    const fs::path file = FreeName(folder, "Mail", ".txt");
    // Nothing is written when the folder could not be made, but the file name is worked out anyway
    // because the warning below needs it.
    const bool saved = made && WriteBytes(file, "To: " + address + "\nSubject: " + subject + "\n\n" + body + "\n");
    if (!saved) Debug::LogWarning("contactUsByEmail: cannot save the mail as " + file.string());
    // A body of 1500 bytes still goes into the link; one of 1501 is replaced by a note naming the
    // saved file. When saving failed there is nothing to attach, so even a long body goes into the
    // link.
    std::string linkBody =
        body.size() <= MailtoBodyLimit || !saved ? body : "The message is too long for a link; please attach " + file.string();
    // Each part is encoded by itself, so an "&" or "?" in the player's text cannot begin a new
    // field of the link.
    Open("mailto:" + UrlEncode(address, false) + "?subject=" + UrlEncode(subject, false) + "&body=" + UrlEncode(linkBody, false));
}

// The app link is ignored; the desktop goes straight to the web page.
void DesktopNativeSide::openThirdApp(const std::string&, const std::string& webLink) { Open(webLink); }

void DesktopNativeSide::openGooglePlay() { Open(storeLink); }

bool DesktopNativeSide::copyToScreenshots(const std::string& fullPath, const std::string& fileName) {
    // The name becomes part of a path: a bare file name only.
    fs::path name(fileName);
    // A name with a folder in it differs from its own filename(): "a/b.png" gives "b.png". "." and
    // ".." equal theirs, so they are refused separately.
    if (fileName.empty() || name != name.filename() || name == "." || name == "..") {
        Debug::LogWarning("copyToScreenshots: refused file name \"" + fileName + "\"");
        return false;
    }
    if (!MakeFolder(galleryDir)) return false;
    // Two screenshots can share a name (12:02:26 and 12:22:06 both end in "12226"): a copy
    // never replaces another.
    const fs::path copy = FirstFree(1, [&](int n) {
        // Counting starts at 1 so that the plain name is tried first: "shot.png", then
        // "shot-2.png", then "shot-3.png".
        return galleryDir / (n == 1 ? fileName : name.stem().string() + "-" + std::to_string(n) + name.extension().string());
    });
    try {
        File::Copy(fullPath, copy.string());
        return true;
    } catch (const IOError& error) {
        Debug::LogWarning("copyToScreenshots: cannot copy " + fullPath + " into " + galleryDir.string() + ": " + error.what());
        return false;
    }
}

void DesktopNativeSide::shareImage(const std::string& fullPath) { ShowFolderAndCopyPath(fullPath); }

void DesktopNativeSide::SaveImgToAlbum(const std::string& encodedImg) {
    if (MakeFolder(galleryDir)) WriteBytes(FreeName(galleryDir, "Lumidoll", ".png"), Crypto::Base64Decode(encodedImg));
}

void DesktopNativeSide::ShareAction(const std::string&, const std::string& encodedImg) {
    fs::path file = dataDir / "Share.png";
    // If the write fails, neither the clipboard nor the browser is touched. The text to share is
    // not used.
    if (WriteBytes(file, Crypto::Base64Decode(encodedImg))) ShowFolderAndCopyPath(file);
}

void DesktopNativeSide::OpenOtherApp(const std::string&, const std::string&, const std::string& browserUri) { Open(browserUri); }

void DesktopNativeSide::OpenUri(const std::string& uri) { Open(uri); }

void DesktopNativeSide::Open(const std::string& url) {
    if (!desktop.openUrl(url)) Debug::LogWarning("cannot open " + url + ": " + SDL_GetError());
}

void DesktopNativeSide::ShowFolderAndCopyPath(const fs::path& file) {
    // A clipboard failure is only logged; the folder is still opened.
    if (!desktop.setClipboard(fs::absolute(file).string()))
        Debug::LogWarning(std::string("cannot set the clipboard: ") + SDL_GetError());
    Open(FileUrl(file.parent_path()));
}

fs::path DesktopNativeSide::FreeName(const fs::path& dir, const std::string& stem, const std::string& ext) const {
    // Numbers start at 0, giving "Mail0.txt", then "Mail1.txt"; a number whose file was deleted is
    // used again.
    return FirstFree(0, [&](int n) { return dir / (stem + std::to_string(n) + ext); });
}

bool DesktopNativeSide::MakeFolder(const fs::path& dir) const {
    try {
        // Inside the data folder the data folder's rule holds; the user's own folders may be links.
        if (DataFolder::Contains(dataDir.string(), dir.string())) DataFolder::MakeFolder(dataDir.string(), dir.string());
        else Directory::CreateDirectory(dir.string());
        return true;
    } catch (const IOError& error) {
        Debug::LogWarning(error.what());
        return false;
    }
}

/*
 * Carries out the game's native requests through the page: links, mail and pictures go to its
 * script, while toasts go to the game's own queue. The picture methods get their bytes either from
 * a file or from Base64 text and end in OfferPicture. A file that cannot be read is logged and
 * nothing is offered.
 */
#include "platform/services/BrowserNativeSide.h"

#include <emscripten.h>
#include <emscripten/threading.h>

#include <filesystem>
#include <utility>

#include "NativeSettings.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/services/RecordingNativeSide.h"
#include "platform/ui/ToastView.h"

namespace {
// The page's side (lumidollPage in web/page/lumidoll-page.js); each runs on the page's thread.
void OpenLink(const std::string& url) { MAIN_THREAD_EM_ASM(lumidollPage.open(UTF8ToString($0)), url.c_str()); }

void Mail(const std::string& address, const std::string& subject, const std::string& body) {
    MAIN_THREAD_EM_ASM(lumidollPage.mail(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)), address.c_str(), subject.c_str(),
                       body.c_str());
}

// Shares when asked and the browser can, else downloads.
void OfferPicture(const std::string& bytes, const std::string& fileName, const std::string& text, bool share) {
    // The slice copies the bytes out of the program's memory, so the page may go on using them
    // after the string here is gone.
    MAIN_THREAD_EM_ASM(lumidollPage.offerPicture(HEAPU8.slice($0, $0 + $1), UTF8ToString($2), UTF8ToString($3), $4), bytes.data(),
                       bytes.size(), fileName.c_str(), text.c_str(), share);
}

// A picture file's bytes, or none (logged) when it cannot be read.
bool ReadPicture(const std::string& path, std::string& bytes, const char* caller) {
    try {
        bytes = File::ReadAllText(path);
        return true;
    } catch (const IOError& e) {
        Debug::LogWarning(std::string(caller) + ": " + e.what());
        return false;
    }
}
}  // namespace

void BrowserNativeSide::InstallForThisRun() {
    // The recording side owns the real one and stands in front of it, so it is the one the game's
    // calls reach.
    NativeSide::Install(std::make_unique<RecordingNativeSide>(
        std::make_unique<BrowserNativeSide>(ToastQueue::Instance(), NativeSettings::StoreLink)));
    ToastView::Create(ToastQueue::Instance(), [] { return Input::mousePosition(); });
}

// The queue is held by reference and must outlive this object.
BrowserNativeSide::BrowserNativeSide(ToastQueue& toasts, std::string storeLink)
    : toasts(toasts), storeLink(std::move(storeLink)) {}

void BrowserNativeSide::showToast(const std::string& message, int length) { toasts.Show(message, length); }

void BrowserNativeSide::contactUsByEmail(const std::string& address, const std::string& productName,
                                         const std::string& appVersion, const std::string& body) {
    // The subject joins name and version with a space: "Game" and "1.0" give "Game 1.0".
    Mail(address, productName + " " + appVersion, body);
}

// The app link is ignored: only the web link is opened.
void BrowserNativeSide::openThirdApp(const std::string&, const std::string& webLink) { OpenLink(webLink); }

void BrowserNativeSide::openGooglePlay() { OpenLink(storeLink); }

bool BrowserNativeSide::copyToScreenshots(const std::string& fullPath, const std::string& fileName) {
    // The name becomes the download's name: a bare file name only.
    const std::filesystem::path name(fileName);
    // A path such as "a/b.png" differs from its last part "b.png" and is refused. "." and ".."
    // equal their own last part, so they need tests of their own.
    if (fileName.empty() || name != name.filename() || name == "." || name == "..") {
        Debug::LogWarning("copyToScreenshots: refused file name \"" + fileName + "\"");
        return false;
    }
    std::string bytes;
    if (!ReadPicture(fullPath, bytes, "copyToScreenshots")) return false;
    OfferPicture(bytes, fileName, "", false);
    // True means the picture was handed to the page, not that the player kept the download.
    return true;
}

void BrowserNativeSide::shareImage(const std::string& fullPath) {
    std::string bytes;
    if (ReadPicture(fullPath, bytes, "shareImage"))
        OfferPicture(bytes, std::filesystem::path(fullPath).filename().string(), "", true);
}

// The text must be plain Base64 of the picture. There is no file to take a name from, so the
// download has a fixed one.
void BrowserNativeSide::SaveImgToAlbum(const std::string& encodedImg) {
    OfferPicture(Crypto::Base64Decode(encodedImg), "Lumidoll.png", "", false);
}

void BrowserNativeSide::ShareAction(const std::string& text, const std::string& encodedImg) {
    OfferPicture(Crypto::Base64Decode(encodedImg), "Lumidoll.png", text, true);
}

// Neither the platform nor the client's own link is used here; the browser link is opened.
void BrowserNativeSide::OpenOtherApp(const std::string&, const std::string&, const std::string& browserUri) {
    OpenLink(browserUri);
}

void BrowserNativeSide::OpenUri(const std::string& uri) { OpenLink(uri); }

/*
 * Opens outside pages by way of the native side. The two networks go through Open, which picks
 * OcManager under the iOS contract and JcManager otherwise, while plain web pages go straight to
 * the installed native side.
 */
#include "screens/bridges/SocialPages.h"

#include "NativeSettings.h"
#include "platform/core/Singleton.h"
#include "platform/io/Application.h"
#include "platform/services/NativeSide.h"
#include "screens/bridges/JcManager.h"
#include "screens/bridges/OcManager.h"

namespace {
// All five fields are plain strings filled by position, so a swapped pair in a caller still
// compiles.
struct Links {
    const char* appLink;
    const char* webLink;
    const char* iosPlatform;
    const char* iosAppLink;
    const char* iosWebLink;
};

// Off iOS this does nothing until a JcManager has woken.
void Open(const Links& links) {
    if (NativeSide::ContractOf(Application::platform()) == NativeSide::Contract::Ios) {
        Singleton<OcManager>::Instance()->OpenOtherApp(links.iosPlatform, links.iosAppLink, links.iosWebLink);
    } else if (JcManager::Instance) {
        JcManager::Instance->OpenThirdApp(links.appLink, links.webLink);
    }
}
}  // namespace

namespace SocialPages {
void OpenFirstNetwork() {
    // The iOS app link is ProfileAppLink, while both platforms share GroupWebLink.
    Open({NativeSettings::GroupAppLink, NativeSettings::GroupWebLink, "fb://", NativeSettings::ProfileAppLink,
          NativeSettings::GroupWebLink});
}

void OpenSecondNetwork() {
    Open({NativeSettings::TwitterAppLink, NativeSettings::TwitterWebLink, "twitter://", NativeSettings::TwitterAppLink,
          NativeSettings::TwitterWebLink});
}

// The native side opens web pages: the browser on the desktop, nothing but a record headless.
void OpenWebPage(const std::string& url) {
    if (NativeSide* native = NativeSide::Installed()) native->OpenUri(url);
}
}  // namespace SocialPages

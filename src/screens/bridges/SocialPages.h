// The pages the start screen and the settings panel open: the two social networks through the
// native side of this platform, and web pages in the browser. Links are build settings.
#pragma once

#include <string>

namespace SocialPages {
// The group of the first network.
void OpenFirstNetwork();
// The profile on the second network.
void OpenSecondNetwork();
void OpenWebPage(const std::string& url);
}

/*
 * Looks up a message in the player's language, falls back to its English text, and hands it to
 * Android, or logs it where there is no native side.
 */
#include "localisation/LocalisedToast.h"

#include <string>

#include "localisation/LocialManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Singleton.h"
#include "platform/services/NativeSide.h"

void LocalisedToast::Show(const Message& message) { Show(message, {}); }

void LocalisedToast::Show(const Message& message, std::string_view argument) {
    std::string text = Singleton<LocialManager>::Instance()->GetLocialLang(message.key).value_or(std::string(message.english));
    // Fills the first "{0}" only: "{0} pieces are still locked" with "4" becomes "4 pieces are
    // still locked".
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
    if (NativeSide* side = NativeSide::Android()) side->showToast(text, 0);
    else Debug::LogWarning("no native side to show the toast \"" + text + "\"");
}

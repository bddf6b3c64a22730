// A toast in the phone's language through the native side.
#pragma once

#include <string_view>

namespace LocalisedToast {
// A toast's key in the language files, and its English text for a language file without it.
struct Message {
    std::string_view key;
    std::string_view english;
};

// The toasts that say why an action changed nothing.
inline constexpr Message SaveFailed{"toast_save_failed", "fail to save data"};
inline constexpr Message TooFewCoins{"toast_too_few_coins", "Not enough coins: nothing was paid."};
inline constexpr Message SlotNotSaved{"toast_slot_not_saved", "The outfit was not saved: its files cannot be written."};
inline constexpr Message GalleryFailed{"toast_gallery_failed", "The picture could not be copied into your gallery."};
inline constexpr Message MailFailed{"toast_mail_failed", "The mail was not written: its file cannot be read."};

void Show(const Message& message);
}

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
// Outfit codes.
inline constexpr Message CodeCopied{"toast_code_copied", "The outfit code is copied: paste it in a chat."};
inline constexpr Message CodeNotCopied{"toast_code_not_copied", "The outfit code could not be copied."};
inline constexpr Message ClipboardUnreadable{"toast_clipboard_unreadable", "The clipboard cannot be read: nothing was changed."};
inline constexpr Message ClipboardEmpty{"toast_clipboard_empty", "The clipboard is empty: nothing was changed."};
inline constexpr Message CodeForeign{"toast_code_foreign", "That is not an outfit code: nothing was changed."};
inline constexpr Message CodeDamaged{"toast_code_damaged", "The outfit code is damaged: nothing was changed."};
inline constexpr Message CodeNewer{"toast_code_newer",
                                   "The outfit code is from a newer version of the game: nothing was changed."};
inline constexpr Message CodeLockedOne{"toast_code_locked_one", "1 piece is still locked"};
inline constexpr Message CodeLocked{"toast_code_locked", "{0} pieces are still locked"};

void Show(const Message& message);
// With `argument` in place of the text's "{0}".
void Show(const Message& message, std::string_view argument);
}

/*
 * Keeps the edited text as UTF-8 and counts its length in code points. Typed text and Backspace
 * both go through SetText, which applies the limit, refreshes the visible texts and raises
 * onValueChanged. Focus, selection and SDL text input are switched together, and Return, Escape,
 * deselection and disabling all end the edit through DeactivateInputField.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "platform/ui/Selection.h"

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) count += !IsContinuation(c);
    return count;
}
}

void InputField::SetText(std::string text) {
    if (characterLimit > 0) {
        std::size_t end = 0, points = 0;
        // Continuation bytes are taken even once the limit is reached, so the cut never splits a
        // code point: with a limit of 1, a two-byte letter keeps both bytes.
        while (end < text.size() && (points < static_cast<std::size_t>(characterLimit) || IsContinuation(text[end]))) {
            points += !IsContinuation(text[end]);
            ++end;
        }
        text.resize(end);
    }
    // Unchanged text raises no event, so a listener may set the same text again without recursing.
    if (text == value) return;
    value = std::move(text);
    Show();
    onValueChanged.Invoke(value);
}

void InputField::ActivateInputField() {
    if (focused || !interactable()) return;
    focused = true;
    Selection::Set(gameObject());
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the selection changes, so that if this leads back here through OnDeselect,
    // the guard above stops a second onEndEdit.
    focused = false;
    if (Selection::current() == gameObject()) Selection::Set(nullptr);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    onEndEdit.Invoke(value);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused) return;
    // Line breaks end nothing here; they are not part of a one-line field.
    std::string typed;
    for (char c : utf8)
        if (c != '\n' && c != '\r') typed += c;
    if (characterLimit > 0 && CodePoints(value) >= static_cast<std::size_t>(characterLimit)) return;
    SetText(value + typed);
}

bool InputField::OnEditKey(KeyCode key) {
    if (!focused) return false;
    if (key == KeyCode::Return || key == KeyCode::Escape) {
        DeactivateInputField();
    } else if (key == KeyCode::Backspace && !value.empty()) {
        // Steps back to the first byte of the last code point and cuts there.
        std::size_t end = value.size() - 1;
        while (end > 0 && IsContinuation(value[end])) --end;
        SetText(value.substr(0, end));
    }
    // While focused, the field reports any key as handled, even one it does nothing with.
    return true;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() { Show(); }

void InputField::Show() {
    if (Text* shown = textComponent.Get()) shown->text = value;
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(value.empty());
}

void InputField::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["text"] = value;
    out["isFocused"] = focused;
}

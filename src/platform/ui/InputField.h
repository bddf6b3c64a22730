// A text box: a click starts editing (SDL text input), typed text is appended, Backspace
// removes the last character, Return or a press elsewhere ends the edit and reports the text.
#pragma once

#include <string>

#include "platform/core/UIEvent.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInput.h"

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler, public ITextInputHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // 0: none
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    void SetText(std::string text);
    bool isFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    bool OnEditKey(KeyCode key) override;
    void Describe(nlohmann::json& out) const override;

protected:
    void OnDisable() override;
    void Update() override;

private:
    void Show();

    std::string value;
    bool focused = false;
};

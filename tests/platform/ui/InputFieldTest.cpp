// Typing into an input field and ending the edit.
#include "platform/input/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selection.h"
#include "support/EngineTest.h"

namespace {
// Drives one input field with simulated taps and keys, and checks its text, its focus and the
// edits it reports. SetUp builds the field with a child Text to show what is typed, and a listener
// gathers each string given to onEndEdit in `ended`. The tests tap the field's centre to focus it,
// type, and end the edit with Return, Escape or a press elsewhere.
class InputFieldTest : public EngineTest {
protected:
    InputField* field = nullptr;
    Text* shown = nullptr;
    std::vector<std::string> ended;

    void SetUp() override {
        EngineTest::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* box = MakeImage("Index", canvas->gameObject(), {0, 0}, {600, 150});
        field = box->gameObject()->AddComponent<InputField>();
        shown = MakeRect("Text", box->gameObject(), {0, 0}, {600, 150})->gameObject()->AddComponent<Text>();
        field->textComponent = shown;
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        Canvas::LayoutAll();
    }
    void Tap(Vector2 at) {
        Input::PointerDown(0, at);
        Input::PointerUp(0, at);
    }
    Vector2 Center() const { return field->GetComponent<RectTransform>()->ScreenCenter(); }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    Input::TypeText("ignored");
    EXPECT_EQ(field->text(), "");
    Tap(Center());
    EXPECT_TRUE(field->isFocused());
    Input::TypeText("12");
    // Three bytes in UTF-8: dropping only the last would leave two stray bytes before the 3.
    Input::TypeText("語");
    Input::KeyDown(KeyCode::Backspace);  // removes the whole character, not one byte
    Input::KeyUp(KeyCode::Backspace);
    Input::TypeText("3");
    Frames(1);
    EXPECT_EQ(shown->text, "123");
    Input::KeyDown(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    // Comparing the whole list also proves that the edit was reported once, not twice.
    EXPECT_EQ(ended, std::vector<std::string>{"123"});
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndTheLimitHolds) {
    field->characterLimit = 3;
    Tap(Center());
    Input::TypeText("abcdef");
    EXPECT_EQ(field->text(), "abc");
    // At a scale of 0.1 the field covers 60 x 15 pixels around the screen's centre, so this corner
    // pixel is outside it.
    Tap({1, 1});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Selection::current(), nullptr);
    EXPECT_EQ(ended, std::vector<std::string>{"abc"});
}

// Shortcuts such as Ctrl+Z must not act on the stage while the player types.
TEST_F(InputFieldTest, KeysTypedIntoTheFieldAreNotTheGamesAndEscapeEndsTheEdit) {
    Tap(Center());
    Input::KeyDown(KeyCode::LeftControl);
    Input::KeyDown(KeyCode::Z);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));  // still held when the edit ends
    Input::KeyUp(KeyCode::Z);
    Input::KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(field->isFocused());
    // Z was released above, so this is a fresh press, and without focus it reaches the game.
    Input::KeyDown(KeyCode::Z);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
}
}

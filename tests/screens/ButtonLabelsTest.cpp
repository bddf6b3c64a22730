// A button's label, and a popup's or panel's title, fit their rectangles on one line in every language: a
// word wrapped onto a second line spills out of the plate, a wide title runs into the plate's art.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include "economy/UIGetItemPopupBox.h"
#include "localisation/LocialManager.h"
#include "menus/MenuFixture.h"
#include "platform/core/Prefab.h"
#include "platform/render/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

class ButtonLabelsTest : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ButtonLabelsTest() {
        LocialManager::OverridePhoneLanguage(GetParam());
        Font::Open();
    }

    static void ExpectOneLine(GameObject& root) {
        for (Text* label : root.GetComponentsInChildren<Text>(true)) {
            GameObject* plate = label->gameObject()->parent();
            const bool onButton = plate && plate->GetComponent<Button>();
            if (label->text.empty() || !(onButton || label->gameObject()->name == "Title")) continue;
            SCOPED_TRACE(label->gameObject()->name + ": " + label->text);
            int width = 0, height = 0;
            ASSERT_EQ(TTF_SizeUTF8(Font::AtSize(label->fontSize), label->text.c_str(), &width, &height), 0);
            EXPECT_LE(static_cast<float>(width), label->rectTransform()->rect().width + 1);
        }
    }
};

TEST_P(ButtonLabelsTest, SigninPopupButtonsAndTitlesKeepToOneLine) {
    Frames(2);
    for (const char* popup : {"Prefabs/GetCoinPopupBox", "Prefabs/GetItemPopupBox"}) {
        GameObject* box = Prefab::Instantiate(popup, Screen().gameObject());
        ASSERT_NE(box, nullptr) << popup;
        // The prop popup shows the day's prop, as the calendar opens it.
        if (auto* item = box->GetComponent<UIGetItemPopupBox>())
            for (const SignItem& day : ItemsOf(Data().DataSignItems.SignItemList))
                if (day.Category == ESignItemCategory::Prop) item->SignItem = day;
        // Each of the popup's boxes in turn is what the player sees; show them all to localise them.
        for (int k = 0; k < box->childCount(); ++k) box->GetChild(k)->SetActive(true);
        Frames(1);
        ExpectOneLine(*box);
    }
}

TEST_P(ButtonLabelsTest, GameScreenPanelButtonsAndTitlesKeepToOneLine) {
    GameObject& panels = *Screen().gameObject()->Find("GamePanel");
    for (int k = 0; k < panels.childCount(); ++k) panels.GetChild(k)->SetActive(true);
    Frames(2);
    ExpectOneLine(panels);
}

INSTANTIATE_TEST_SUITE_P(Languages, ButtonLabelsTest, ::testing::Values("English", "Japanese", "Korean", "ChineseSimplified"));
}

// Every label of the popups and panels, their titles and button labels among them, draws inside its
// own rectangle in every language at 9:16, 9:20 and 3:4: a long title shrinks, then wraps, rather
// than run into its plate's ornaments or out of its header.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/menus/ScreenfulFixture.h"
#include "data/DataManager.h"
#include "economy/coins/UIPaymentConfirmPopupBox.h"
#include "economy/gacha/UIGacha.h"
#include "economy/signin/UIGetItemPopupBox.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DrawnText.h"

namespace {
class PopupLabelsTest : public ScreenfulFixture {
protected:
    static GameObject& GamePanel() { return *Screen().gameObject()->Find("GamePanel"); }

    // The labels under `root` a player sees now, each drawn inside its rectangle.
    static void ExpectInside(GameObject& root, const std::string& sight) {
        std::vector<Text*> labels;
        for (Text* text : root.GetComponentsInChildren<Text>())
            if (!text->text.empty() && text->color.a > 0) labels.push_back(text);
        ASSERT_FALSE(labels.empty()) << sight;
        const std::vector<ScreenRect> drawn = DrawnEach(labels);
        for (std::size_t k = 0; k < labels.size(); ++k) {
            SCOPED_TRACE(sight + ", " + labels[k]->gameObject()->name + ": " + labels[k]->text);
            const ScreenRect box = labels[k]->rectTransform()->ScreenBounds();
            EXPECT_GT(drawn[k].width, 0) << "it draws";
            EXPECT_TRUE(Inside(drawn[k], box))
                << "drawn at " << drawn[k].x << "," << drawn[k].y << " " << drawn[k].width << "x" << drawn[k].height
                << ", its rect " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        }
    }

    // Shows an object, lets it grow in and localise, checks it, and hides it again.
    static void Check(GameObject& shown, const std::string& sight) {
        shown.SetActive(true);
        Frames(40);
        ExpectInside(shown, sight);
        shown.SetActive(false);
        Frames(1);
    }
};

TEST_P(PopupLabelsTest, GameScreenPanels) {
    for (const char* panel : {"SettingPanel", "CommentPanel", "SharePanel", "SigninPanel"})
        Check(*GamePanel().Find(panel), panel);
    // The guide, page by page: the strip moves its pages through the window.
    GameObject& guide = *GamePanel().Find("GuidePanel");
    guide.SetActive(true);
    Frames(40);
    auto* strip = guide.Find("BacBox/Window/Strip")->GetComponent<RectTransform>();
    for (int page = 0; page < strip->gameObject()->childCount(); ++page) {
        strip->anchoredPosition.x = -page * strip->sizeDelta.x;
        GameObject& shown = *strip->gameObject()->GetChild(page);
        ExpectInside(shown, "guide page " + std::to_string(page + 1));
    }
    strip->anchoredPosition.x = 0;
    for (const char* fixed : {"Title", "EndGuideBtn"}) ExpectInside(*guide.Find(std::string("BacBox/") + fixed), "guide");
}

TEST_P(PopupLabelsTest, Popups) {
    Frames(2);
    GameObject& signin = *GamePanel().Find("SigninPanel");
    signin.SetActive(true);
    const struct {
        const char* path;
        GameObject* parent;
    } popups[] = {{"Prefabs/GetCoinPopupBox", &signin},
                  {"Prefabs/GetItemPopupBox", &signin},
                  {"Prefabs/AdPopupBox", Screen().gameObject()},
                  {"Prefabs/PaymentConfirmPopupBox", Screen().gameObject()},
                  {"Prefabs/InsufficientHintPopupBox", Screen().gameObject()}};
    for (const auto& popup : popups) {
        GameObject* root = Prefab::Instantiate(popup.path, popup.parent);
        ASSERT_NE(root, nullptr) << popup.path;
        if (auto* confirm = root->GetComponent<UIPaymentConfirmPopupBox>())
            confirm->ShowData(ItemsOf(*Data().Category_ListDic.begin()->second).front());
        // The prop popup shows the day's prop, as the calendar opens it.
        if (auto* item = root->GetComponent<UIGetItemPopupBox>())
            for (const SignItem& day : ItemsOf(Data().DataSignItems.SignItemList))
                if (day.Category == ESignItemCategory::Prop) item->SignItem = day;
        Frames(40);
        // Each of a popup's boxes in turn is what the player sees.
        for (int k = 0; k < root->childCount(); ++k) {
            GameObject& box = *root->GetChild(k);
            for (int other = 0; other < root->childCount(); ++other) root->GetChild(other)->SetActive(other == k);
            Frames(40);
            ExpectInside(box, std::string(popup.path) + " " + box.name);
        }
        GameObject::Destroy(root);
        Frames(1);
    }
}

TEST_P(PopupLabelsTest, GachaScreenAndItsPrize) {
    UIGacha* machine = nullptr;
    for (const auto& root : World::Instance().roots())
        if (root->name == "GachaCanvas") machine = root->Find("GachaScreen")->GetComponent<UIGacha>();
    ASSERT_NE(machine, nullptr);
    UIGacha& gacha = *machine;
    gacha.Show();
    Frames(40);
    ExpectInside(*gacha.gameObject(), "the free draw");
    gacha.OnTouchBtnClick();
    Frames(60 * 5);  // the machine's animation, and the popup's two seconds
    GameObject& prize = *gacha.gameObject()->Find(UIGacha::PopupName);
    ASSERT_TRUE(prize.activeSelf());
    ExpectInside(prize, "the prize");
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupLabelsTest, ScreenfulFixture::Cases(), ScreenfulFixture::CaseName);
}

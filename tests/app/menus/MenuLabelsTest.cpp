// Each label of the menu area draws inside its own rectangle, in every language and at the
// reference aspect as well as a wider and a taller screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/menus/ScreenfulFixture.h"
#include "platform/ui/Frame.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/DrawnText.h"

namespace {
class MenuLabelsTest : public ScreenfulFixture {};

TEST_P(MenuLabelsTest, EveryLabelDrawsInsideItsRect) {
    Click(*UIArrow::Instance->gameObject());
    Open("02");
    Tap(ItemToggle(1));
    Frames(40);
    // The layout settles over two passes (content sizes follow their items).
    Frame::Render();
    Frame::Render();
    std::vector<Text*> labels;
    for (Text* text : Screen().Menus->GetComponentsInChildren<Text>())
        if (!text->text.empty()) labels.push_back(text);
    ASSERT_GE(labels.size(), 8u) << "five tabs, the outfits toggle and the two eye captions";
    for (Text* label : labels) {
        SCOPED_TRACE(label->text);
        const ScreenRect box = label->rectTransform()->ScreenBounds();
        const ScreenRect drawn = DrawnBy(*label);
        ASSERT_GT(drawn.width, 0) << "it draws";
        constexpr float slack = 1;
        EXPECT_GE(drawn.x, box.x - slack);
        EXPECT_GE(drawn.y, box.y - slack);
        EXPECT_LE(drawn.x + drawn.width, box.x + box.width + slack);
        EXPECT_LE(drawn.y + drawn.height, box.y + box.height + slack);
        EXPECT_GT(drawn.width, box.width * 0.1f) << "legible, not a speck";
        // On a plate, the letters keep off its outline, which has their colour.
        if (GameObject* plate = label->gameObject()->parent())
            if (GameObject* fill = plate->Find("Fill")) {
                const ScreenRect inner = fill->GetComponent<RectTransform>()->ScreenBounds();
                EXPECT_GE(drawn.y, inner.y - slack) << "above the plate's lower edge";
                EXPECT_LE(drawn.y + drawn.height, inner.y + inner.height + slack) << "below its upper edge";
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLabelsTest, ScreenfulFixture::Cases(), ScreenfulFixture::CaseName);
}

// The start screen's drawn button keeps its label readable: every pixel behind the label
// contrasts with the label's cream by at least 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "support/Contrast.h"

namespace {

TEST(StartScreenArt, TheStartLabelReadsOnItsButton) {
    Resources::SetRoot(LUMIDOLL_RESOURCE_DIR);
    const auto button = Sprite::Load("UI/Start/StartButton");
    ASSERT_TRUE(button);
    const Texture2D& picture = *button->texture;
    const Color label{255, 250, 246, 255};  // the label's colour in StartScene
    double worst = 100;
    // The label is centred; the band it covers, inside the pill's outline.
    for (int y = picture.height() * 3 / 10; y < picture.height() * 7 / 10; ++y)
        for (int x = picture.width() / 5; x < picture.width() * 4 / 5; ++x) {
            const Color pixel = picture.GetPixel(x, y);
            if (pixel.a == 255) worst = std::min(worst, Contrast(pixel, label));
        }
    EXPECT_GE(worst, 4.5);
}

}  // namespace

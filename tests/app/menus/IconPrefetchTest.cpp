// The icons of the categories beside the open one are decoded in idle frames, a few a frame, so
// the frame that first shows a category finds them ready; one opened before that shows the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menus/dressup/IconPrefetch.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
class IconPrefetchTest : public MenuFixture {
protected:
    static std::vector<std::string> IconsOf(const std::string& code) {
        std::vector<std::string> icons;
        const SecMenu::CategoryItems items = SecMenu::ItemsOfCategory(code);
        for (const auto& prize : items.prizes) icons.push_back(prize.IconPath.value_or(""));
        for (const auto& prop : items.props) icons.push_back(prop->IconPath.value_or(""));
        return icons;
    }
    // The pixels of the pictures at these paths, all of them or those the renderer holds now.
    static std::size_t PixelsOf(const std::vector<std::string>& paths, bool decodedOnly = false) {
        std::size_t pixels = 0;
        for (const auto& path : paths)
            if (const auto sprite = Sprite::Load(path); !decodedOnly || sprite->texture->uploaded())
                pixels += static_cast<std::size_t>(sprite->texture->width() * sprite->texture->height());
        return pixels;
    }
    static std::size_t DecodedPixels(const std::vector<std::string>& paths) { return PixelsOf(paths, true); }
    static Image& ItemIcon(int position) { return *Item(position).Find("Toggle/Background")->GetComponent<Image>(); }
    // The third level as drawn now.
    static std::vector<Color> ThirdLevelPixels() {
        Frame::Render();
        const auto screen = Graphics::CaptureScreen();
        const ScreenRect panel = Second().ChildMenu->parent()->GetComponent<RectTransform>()->ScreenBounds();
        std::vector<Color> pixels;
        for (int y = static_cast<int>(panel.y); y < static_cast<int>(panel.y + panel.height); y += 2)
            for (int x = static_cast<int>(panel.x); x < static_cast<int>(panel.x + panel.width); x += 2)
                pixels.push_back(screen->GetPixel(x, screen->height() - 1 - y));
        return pixels;
    }
};

TEST_F(IconPrefetchTest, DecodesTheNeighboursIconsAFewAFrameOnceTheCategoryStands) {
    const std::vector<std::string> tab = IconPrefetch::IconsNear(4, 4), next = IconsOf("45");
    ASSERT_EQ(std::vector<std::string>(tab.begin(), tab.begin() + static_cast<long>(IconsOf("44").size())), IconsOf("44"))
        << "the open category's own first";
    Tap(*First().Toggles.at(4));
    Tap(*Second().Toggles.at(4));
    std::size_t before = DecodedPixels(tab);
    int frames = 0;
    for (; DecodedPixels(next) < PixelsOf(next) && frames < 120; ++frames) {
        Frames(1);
        const std::size_t now = DecodedPixels(tab);
        EXPECT_LE(now - before, IconPrefetch::PixelsPerFrame) << "frame " << frames;
        if (frames <= IconPrefetch::SettleFrames) {
            EXPECT_EQ(now, before) << "frame " << frames << " of the opening";
        }
        before = now;
    }
    EXPECT_LT(frames, 60) << "within a second";

    // Opened, the category draws what was decoded: no icon of it is decoded again.
    Tap(*Second().Toggles.at(5));
    Frames(2);
    ASSERT_EQ(ItemCount(), static_cast<int>(next.size()));
    for (int k = 0; k < ItemCount(); ++k) {
        EXPECT_EQ(ItemIcon(k).sprite, Sprite::Load(next[static_cast<std::size_t>(k)])) << next[static_cast<std::size_t>(k)];
        EXPECT_TRUE(ItemIcon(k).sprite->texture->uploaded()) << next[static_cast<std::size_t>(k)];
    }
}

TEST_F(IconPrefetchTest, ACategoryOpenedBeforeItsIconsAreFetchedShowsThemAsAFetchedOneDoes) {
    Open("44");
    Frames(30);  // the panels slide out, and the icons beside are fetched
    Tap(*Second().Toggles.at(5));
    Frames(2);
    ASSERT_TRUE(ItemIcon(0).sprite->texture->uploaded());
    const std::vector<Color> fetched = ThirdLevelPixels();

    // Opened again before the prefetch starts, its icons dropped: the first draw decodes them, and
    // the prefetch that comes after changes nothing on the screen.
    Tap(*Second().Toggles.at(4));
    Frames(2);
    for (const auto& icon : IconsOf("45")) Sprite::Release(icon);
    Tap(*Second().Toggles.at(5));
    Frames(2);
    ASSERT_FALSE(ItemIcon(0).sprite->texture->uploaded());
    EXPECT_EQ(ThirdLevelPixels(), fetched);
    Frames(30);
    EXPECT_EQ(ThirdLevelPixels(), fetched);

    // And the icons are there to see: the first item's cell differs without it.
    ItemIcon(0).SetEnabled(false);
    const std::vector<Color> without = ThirdLevelPixels();
    std::size_t differing = 0;
    for (std::size_t k = 0; k < without.size(); ++k) differing += !(without[k] == fetched[k]);
    EXPECT_GT(differing, 160u * 160 / 4 / 8) << "an eighth of the icon's pixels, of every second row and column";
}
}  // namespace

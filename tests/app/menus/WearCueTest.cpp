// Putting a prop on answers on the stage: sparkles over the piece, and the piece showing
// through those that hide it when it went on under them. A picture taken meanwhile shows neither.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "character/WearCue.h"
#include "data/IdentityTag.h"
#include "data/Streategy.h"
#include "menus/dressup/StageFocus.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Frame.h"
#include "screens/game/UIGame.h"

namespace {
class WearCueTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Click(*UIArrow::Instance->gameObject());
        Frames(30);
    }

    // Chooses the prop as a tap on its item does; one already chosen stays on.
    static void Wear(const std::string& id) {
        const std::string code = id.substr(0, 2);
        if (Screen().CategoryCode() != code) Open(code);
        for (int i = 0; i < ItemCount(); ++i)
            if (auto* tag = ItemToggle(i).GetComponent<IdentityTag>(); tag && tag->IdentityInfo.Id == id) {
                if (!ItemToggle(i).isOn()) Tap(ItemToggle(i));
                return;
            }
        FAIL() << "no item for " << id;
    }

    static WearCue* Cue() {
        for (GameObject* object : World::Instance().AllObjects())
            if (auto* cue = object->GetComponent<WearCue>(); cue && object->activeInHierarchy()) return cue;
        return nullptr;
    }
    static nlohmann::json State(const WearCue& cue) {
        nlohmann::json out;
        cue.Describe(out);
        return out;
    }
    static SpriteRenderer& Cape() { return *Body().Find("Clothes/Outer")->GetComponent<SpriteRenderer>(); }

    // The screen with the camera where it stands folded, as it may still glide between frames.
    static std::shared_ptr<Texture2D> StillScreen() {
        const StageFocus::HomeView still{*Camera::main()};
        Frame::Render();
        return Graphics::CaptureScreen();
    }

    // The screen pixels inside the worn slot that differ between two frames.
    static int Differing(const Texture2D& a, const Texture2D& b, const ScreenRect& area) {
        int count = 0;
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); y += 2)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); x += 2)
                count += !(a.GetPixel(x, a.height() - 1 - y) == b.GetPixel(x, b.height() - 1 - y));
        return count;
    }
    static ScreenRect OnScreen(const SpriteRenderer& renderer) {
        Vector2 min, max;
        renderer.WorldBounds(min, max);
        const Vector3 low = Camera::main()->WorldToScreenPoint({min.x, min.y, 0});
        const Vector3 high = Camera::main()->WorldToScreenPoint({max.x, max.y, 0});
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

TEST_F(WearCueTest, APropPutOnSparklesAndTheCueEndsByItself) {
    Wear("200001");
    WearCue* cue = Cue();
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(State(*cue)["Covering"], nlohmann::json::array());
    Frames(15);
    const auto sparkling = StillScreen();
    Vector2 min, max;
    ASSERT_TRUE(Body().Find("Clothes/Upper")->GetComponent<SpriteRenderer>()->WorldBounds(min, max));
    int sparkles = 0;
    for (const auto& star : cue->gameObject()->childList()) {
        const Vector3 at = star->position();
        EXPECT_TRUE(at.x >= min.x && at.x <= max.x && at.y >= min.y && at.y <= max.y) << "over the worn piece";
        sparkles += star->transform.localScale.x > 0;
    }
    EXPECT_GT(sparkles, 0) << "twinkling a quarter second on";
    Frames(60);
    EXPECT_EQ(Cue(), nullptr);
    const auto after = StillScreen();
    const StageFocus::HomeView still{*Camera::main()};
    const ScreenRect top = OnScreen(*Body().Find("Clothes/Upper")->GetComponent<SpriteRenderer>());
    EXPECT_GT(Differing(*sparkling, *after, top), 20) << "the sparkles were drawn";
}

TEST_F(WearCueTest, APieceThatGoesOnUnderAnotherShowsThroughIt) {
    struct Case {
        const char* over;
        const char* under;
        bool hidden;
    };
    // The tee disappears under the long cape; the blouse's sleeves show below the short capelet.
    for (const Case c : {Case{"240004", "200001", true}, Case{"240005", "200002", false}}) {
        SCOPED_TRACE(c.over);
        Wear(c.over);
        Frames(60);
        const std::string cape = Cape().color.ToHtml();
        Wear(c.under);
        WearCue* cue = Cue();
        ASSERT_NE(cue, nullptr);
        EXPECT_EQ(State(*cue)["Covering"], c.hidden ? nlohmann::json{"Outer"} : nlohmann::json::array());
        ScreenRect top;
        {
            const StageFocus::HomeView still{*Camera::main()};
            top = OnScreen(*Body().Find("Clothes/Upper")->GetComponent<SpriteRenderer>());
        }
        // The first showing at its clearest, against the stage once the cue is over.
        Frames(static_cast<int>(WearCue::ShowThroughSeconds / 4 * 60));
        for (const auto& part : cue->gameObject()->childList())
            if (part->name == "Sparkle") part->SetActive(false);
        const auto during = StillScreen();
        Frames(90);
        EXPECT_EQ(Cue(), nullptr);
        const auto after = StillScreen();
        // Sparkles aside, a piece in sight changes nothing more.
        const int changed = Differing(*during, *after, top);
        if (c.hidden) EXPECT_GT(changed, 2000) << "the tee shows through the cape";
        else EXPECT_EQ(changed, 0);
        EXPECT_EQ(Cape().color.ToHtml(), cape) << "the cape itself is left as it is";
    }
}

TEST_F(WearCueTest, APictureTakenDuringTheCueShowsTheStageAsItStays) {
    UIGame& game = *Screen().gameObject()->Find("GamePanel")->GetComponent<UIGame>();
    Wear("240004");
    Frames(60);
    Wear("200001");
    Frames(10);
    ASSERT_NE(Cue(), nullptr);
    const auto during = game.CaptureCamera(*Camera::main(), {0, 0, width, height});
    EXPECT_EQ(Cue(), nullptr);
    Frames(2);
    const auto after = game.CaptureCamera(*Camera::main(), {0, 0, width, height});
    int differing = 0;
    for (int y = 0; y < height; y += 4)
        for (int x = 0; x < width; x += 4) differing += !(during->GetPixel(x, y) == after->GetPixel(x, y));
    EXPECT_EQ(differing, 0);
}
}  // namespace

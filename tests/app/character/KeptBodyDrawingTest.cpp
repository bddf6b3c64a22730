// A dressed body that stands still is drawn from the drawing kept of it: on the shipped art it
// looks as the body drawn layer by layer, also moved, grown and turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CharacterFixture.h"
#include "platform/render/SortingGroup.h"
#include "support/PictureMatch.h"

namespace {
class KeptBodyDrawingTest : public CharacterFixture {
protected:
    // The frame, and how many of its copies were of the body's own pictures.
    static std::pair<std::shared_ptr<Texture2D>, std::size_t> Shot() {
        std::vector<DrawCall> log;
        Graphics::LogDraws(&log);
        Frame::Render();
        Graphics::LogDraws(nullptr);
        std::set<SDL_Texture*> own;
        for (const SpriteRenderer* part : Body().GetComponentsInChildren<SpriteRenderer>())
            if (part->sprite) own.insert(part->sprite->texture->Native());
        const auto copies =
            std::count_if(log.begin(), log.end(), [&own](const DrawCall& call) { return own.count(call.texture); });
        return {Graphics::CaptureScreen(), static_cast<std::size_t>(copies)};
    }
    static std::pair<std::shared_ptr<Texture2D>, std::size_t> LayerByLayer() {
        SortingGroup::keepDrawings = false;
        auto shot = Shot();
        SortingGroup::keepDrawings = true;
        return shot;
    }
};

TEST_F(KeptBodyDrawingTest, LooksAsTheBodyDrawnLayerByLayer) {
    Select(*Find(Data().DataProps.DressList, "sundress_lemon"));
    struct Pose {
        const char* name;
        Vector3 position;
        float scale, rotation;
    };
    const Transform standing = Body().transform;
    for (const Pose& pose : {Pose{"standing", standing.localPosition, standing.localScale.x, 0},
                             Pose{"moved", standing.localPosition + Vector3{0.37f, -0.21f, 0}, standing.localScale.x, 0},
                             Pose{"grown and turned", standing.localPosition, 0.95f, 18}}) {
        Body().transform = {pose.position, {pose.scale, pose.scale, 1}, pose.rotation};
        Frame::Render();
        const auto [kept, keptCopies] = Shot();
        const auto [layered, layeredCopies] = LayerByLayer();
        EXPECT_EQ(keptCopies, 0u) << pose.name;
        EXPECT_GT(layeredCopies, 20u) << pose.name;
        EXPECT_GE(AlikeShare(*kept, *layered), 0.99) << pose.name;
    }
}
}

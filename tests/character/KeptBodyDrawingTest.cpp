// A dressed body that stands still is drawn from the drawing kept of it: on the shipped art it
// looks as the body drawn layer by layer, also moved, grown and turned.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/render/SortingGroup.h"
#include "support/PictureMatch.h"

namespace {
class KeptBodyDrawingTest : public CharacterFixture {
protected:
    // The frame, and how many calls it sent to the screen.
    static std::pair<std::shared_ptr<Texture2D>, std::size_t> Shot() {
        std::vector<DrawCall> log;
        Graphics::LogDraws(&log);
        Frame::Render();
        Graphics::LogDraws(nullptr);
        return {Graphics::CaptureScreen(), log.size()};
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
        const auto [kept, keptCalls] = Shot();
        const auto [layered, layeredCalls] = LayerByLayer();
        EXPECT_LT(keptCalls + 20, layeredCalls) << pose.name;
        EXPECT_GE(AlikeShare(*kept, *layered), 0.99) << pose.name;
    }
}
}

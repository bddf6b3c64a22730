// Pinch and twist deltas from synthetic finger motion, and the desktop wheel.
#include <vector>

#include "platform/input/Gestures.h"
#include "support/EngineTest.h"

namespace {
class GestureTest : public EngineTest {
protected:
    std::vector<float> pinches, twists;
    // The gesture events are static and outlive a test, so leftover listeners are dropped before
    // this fixture adds its own. TearDown must remove them again, because both lambdas hold this.
    void SetUp() override {
        EngineTest::SetUp();
        Gestures::onPinch().RemoveAllListeners();
        Gestures::onTwist().RemoveAllListeners();
        Gestures::onPinch().AddListener([this](float d) { pinches.push_back(d); });
        Gestures::onTwist().AddListener([this](float d) { twists.push_back(d); });
    }
    void TearDown() override {
        Gestures::onPinch().RemoveAllListeners();
        Gestures::onTwist().RemoveAllListeners();
        EngineTest::TearDown();
    }
};

TEST_F(GestureTest, TwoFingersReportDistanceAndAngleChanges) {
    Input::PointerDown(0, {10, 50});
    Input::PointerMove(0, {5, 50});  // one finger alone makes no gesture
    EXPECT_TRUE(pinches.empty());
    Input::PointerDown(1, {45, 50});  // 40 apart, level
    Input::PointerMove(1, {65, 50});  // spread by 20
    Input::PointerMove(0, {15, 50});  // close by 10
    ASSERT_EQ(pinches.size(), 2u);
    // The distance runs 40, 60, 50, hence +20 and then -10. Both fingers stay level, so the angle
    // never changes and no twist is raised, not even one of zero.
    EXPECT_FLOAT_EQ(pinches[0], 20);
    EXPECT_FLOAT_EQ(pinches[1], -10);
    EXPECT_TRUE(twists.empty());

    pinches.clear();
    // The second finger circles the first: counter-clockwise (y up) is positive.
    Input::PointerMove(0, {0, 0});
    Input::PointerMove(1, {50, 0});
    // The two moves that set up the circle raise deltas of their own, which are thrown away here.
    twists.clear();
    pinches.clear();
    // Finger 1 stays 50 from finger 0 while its angle goes 0, 90, 180, 90. The constant distance
    // is why no pinch may appear.
    Input::PointerMove(1, {0, 50});
    Input::PointerMove(1, {-50, 0});
    Input::PointerMove(1, {0, 50});
    ASSERT_EQ(twists.size(), 3u);
    EXPECT_NEAR(twists[0], 90, 1e-3);
    EXPECT_NEAR(twists[1], 90, 1e-3);  // across the ±180 seam
    EXPECT_NEAR(twists[2], -90, 1e-3);
    EXPECT_TRUE(pinches.empty());

    Input::PointerUp(1, {0, 50});
    Input::PointerMove(0, {30, 30});
    // With one finger lifted, moving the other adds nothing to the three twists.
    EXPECT_EQ(twists.size(), 3u);
}

TEST_F(GestureTest, WheelPinchesAndShiftWheelTwists) {
    Input::Wheel(1, false);
    Input::Wheel(-2, true);
    ASSERT_EQ(pinches.size(), 1u);
    ASSERT_EQ(twists.size(), 1u);
    // Only the signs are checked, so the wheel's scale can change without breaking this.
    EXPECT_GT(pinches[0], 0);
    EXPECT_LT(twists[0], 0);
}
}

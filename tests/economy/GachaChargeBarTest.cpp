// The charge bar: 32-bit sums clamped into 0..1, ten charges of 0.1 fill it exactly, and its
// fill lives under "ChargeProgress".
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "data/DataDirFixture.h"
#include "data/PlayerSave.h"
#include "economy/gacha/ChargeBar.h"
#include "platform/core/GameObject.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

class GachaChargeBarTest : public DataDirFixture {
protected:
    // The store is cleared after the data manager has started, so nothing written during start-up
    // reaches the bar and each case begins with no progress key.
    void SetUp() override {
        DataDirFixture::SetUp();
        StartDataManager();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        DataDirFixture::TearDown();
    }
    // One change of the bar in a save of its own.
    static void Saved(const std::function<void(PlayerSave&)>& change) {
        // The bar's changes take a PlayerSave. Saving it here, before returning, lets the caller
        // compare the stored progress with the bar straight away.
        PlayerSave save("charge");
        change(save);
        save.Save();
    }
    ChargeBar& Make() {
        GameObject* object = GameObject::Create("ChargeBar");
        object->AddComponent<RectTransform>();
        auto* bar = object->AddComponent<ChargeBar>();
        GameObject* fill = GameObject::Create("ChargeFill", object);
        fill->AddComponent<RectTransform>();
        // The image must be assigned before the frame below runs, since the bar shows its starting
        // fill through it.
        bar->ChargeFill = fill->AddComponent<Image>();
        Frames(1);
        return *bar;
    }
};

TEST_F(GachaChargeBarTest, TenChargesFillItExactly) {
    ChargeBar& bar = Make();
    EXPECT_TRUE(PlayerPrefs::HasKey(ChargeBar::ProgressKey)) << "an absent progress is stored as 0";
    // In 32-bit floats nine additions of 0.1f give about 0.9000001 and the tenth about 1.0000001,
    // which the clamp turns into exactly 1. ChargeFull must therefore turn true at the tenth
    // charge and no earlier.
    for (int charge = 1; charge <= 10; ++charge) {
        Saved([&](PlayerSave& save) { bar.Charging(0.1f, save); });
        EXPECT_EQ(bar.ChargeFull, charge == 10) << charge;
        EXPECT_EQ(PlayerPrefs::GetFloat(ChargeBar::ProgressKey), bar.fill()) << charge;
        EXPECT_EQ(bar.ChargeFill->fillAmount, bar.fill());
    }
    EXPECT_EQ(bar.fill(), 1.0f);
    Saved([&](PlayerSave& save) { bar.Charging(0.1f, save); });
    EXPECT_EQ(bar.fill(), 1.0f) << "clamped";
    Saved([&](PlayerSave& save) { bar.ResetChargeBar(save); });
    EXPECT_EQ(bar.fill(), 0.0f);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetFloat(ChargeBar::ProgressKey, -1), 0.0f);
}

TEST_F(GachaChargeBarTest, StartsFromTheStoredProgressClamped) {
    // NaN fails every ordered comparison, so a plain range check could let it through; it has to
    // end as 0.
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {3.5f, 1.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [stored, shown] : cases) {
        // Removes the previous pass's bar, so the new one takes its fill from the store.
        World::Instance().Clear();
        PlayerPrefs::SetFloat(ChargeBar::ProgressKey, stored);
        ChargeBar& bar = Make();
        EXPECT_EQ(bar.fill(), shown) << stored;
        EXPECT_EQ(bar.ChargeFill->fillAmount, shown) << stored;
        EXPECT_FALSE(bar.ChargeFull) << "a full bar is not remembered across runs";
    }
}
}

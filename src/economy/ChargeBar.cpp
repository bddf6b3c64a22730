/*
 * Keeps a charge between 0 and 1, shown as an image's fill and stored under ProgressKey. Every
 * change goes through Show, which clamps the value before Charging or ResetChargeBar stores it.
 */
#include "economy/ChargeBar.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/io/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace {
// A stored value from outside the range (or not a number) shows as the nearest end.
float Clamped(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
}

void ChargeBar::Start() {
    if (!PlayerPrefs::HasKey(ProgressKey)) PlayerPrefs::SetFloat(ProgressKey, 0.0f);
    else Show(PlayerPrefs::GetFloat(ProgressKey));
}

void ChargeBar::Charging(float value) {
    Show(progress + value);
    // The exact comparison works because clamping yields exactly 1: 0.75 plus 0.5 gives 1.25,
    // which becomes 1.
    if (progress == 1.0f) ChargeFull = true;
    PlayerPrefs::SetFloat(ProgressKey, progress);
}

void ChargeBar::ResetChargeBar() {
    Show(0.0f);
    PlayerPrefs::SetFloat(ProgressKey, progress);
}

void ChargeBar::Show(float value) {
    progress = Clamped(value);
    // Progress is kept even when there is no image to fill.
    if (Image* image = ChargeFill.Get()) image->fillAmount = progress;
}

void ChargeBar::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["fill"] = progress;
    out["ChargeFull"] = ChargeFull;
}

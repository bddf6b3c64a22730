/*
 * Keeps the charge bar's fill between 0 and 1, on the screen and in the stored preferences.
 * Charging and resetting both go through Fill, which shows the new value and adds it to the
 * caller's save.
 */
#include "economy/gacha/ChargeBar.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "data/PlayerSave.h"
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

void ChargeBar::Charging(float value, PlayerSave& save) { Fill(progress + value, save); }

void ChargeBar::ResetChargeBar(PlayerSave& save) { Fill(0.0f, save); }

void ChargeBar::Fill(float value, PlayerSave& save) {
    Ref<ChargeBar> self = this;
    // Registered before anything changes, with the old values copied in; the Ref covers a bar
    // destroyed before the undo runs.
    save.OnPutBack([self, before = progress, wasFull = ChargeFull] {
        if (ChargeBar* bar = self.Get()) {
            bar->Show(before);
            bar->ChargeFull = wasFull;
        }
    });
    Show(value);
    // The exact comparison relies on the clamp in Show: 0.95 plus 0.1 is cut to exactly 1.
    ChargeFull = progress == 1.0f;
    save.Set({ProgressKey, progress});
}

void ChargeBar::Show(float value) {
    progress = Clamped(value);
    if (Image* image = ChargeFill.Get()) image->fillAmount = progress;
}

void ChargeBar::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["fill"] = progress;
    out["ChargeFull"] = ChargeFull;
}

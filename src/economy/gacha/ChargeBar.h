#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class PlayerSave;

// Ten charged draws fill it; a full bar releases one bonus draw. Its fill is kept under
// "ChargeProgress" across runs.
class ChargeBar : public Component {
public:
    static constexpr const char* ProgressKey = "ChargeProgress";

    Ref<Image> ChargeFill;
    bool ChargeFull = false;

    // Adds in 32-bit floats and clamps into 0..1, so ten charges of 0.1 give exactly 1. The
    // fill is stored with `save`; a save that fails takes the charge back.
    void Charging(float value, PlayerSave& save);
    void ResetChargeBar(PlayerSave& save);
    float fill() const { return progress; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    void Show(float value);
    void Fill(float value, PlayerSave& save);

    float progress = 0;
};

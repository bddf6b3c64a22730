#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Image;
class UIGacha;

// The prize popup: shows the drawn prize, grants and saves it, and closes at the first touch
// after two seconds. A full charge bar then releases the bonus draw.
class UIGachaItemPopupBox : public Component {
public:
    static constexpr float CloseGuardSeconds = 2;
    // The popup's own opening animation, played each time it shows, when it has one.
    static constexpr const char* OpenState = "Open";

    Ref<Image> PropImage;
    Ref<Image> NewPropImage;
    Ref<GameObject> ExtraBox;
    Ref<UIGacha> uiGacha;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Close();
    void ShowPicture(const std::string& id);

    RoutineHandle closeRoutine;
};

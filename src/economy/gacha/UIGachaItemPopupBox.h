#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

class GameObject;
class Image;
class Text;
class UIGacha;

// The prize popup: shows the drawn prize, grants and saves it, and closes at the first touch
// after two seconds. A full charge bar then releases the bonus draw.
class UIGachaItemPopupBox : public Component {
public:
    static constexpr float CloseGuardSeconds = 2;
    // The popup's own opening animation, played each time it shows, when it has one.
    static constexpr const char* OpenState = "Open";

    // A prize picture whose diagonal is longer than this is scaled down to it, so that it fits the
    // plate's circle; a smaller one keeps its own size. 0: every picture keeps its size.
    float PictureRoom = 0;

    Ref<Image> PropImage;
    Ref<Image> NewPropImage;
    // Where the prize is found in the menus: "Clothes › Tops".
    Ref<Text> PlaceText;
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
    // The localised first-level tab and category of a prize id.
    static std::string FoundIn(const std::string& id);

    RoutineHandle closeRoutine;
};

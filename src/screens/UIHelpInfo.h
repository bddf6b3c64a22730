// The guide: a strip of pages that two arrows move one page at a time. Ending it puts the strip
// back; the first time, the daily sign-in opens after it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Button;
class RectTransform;

class UIHelpInfo : public Component {
public:
    static constexpr const char* SigninPanelPath = "GamePanel/SigninPanel";

    Ref<GameObject> GuidePanel;
    Ref<Button> EndGuideBtn;
    Ref<Button> LeftArrowBtn;
    Ref<Button> RightArrowBtn;
    float offset = 720;
    float speed = 8;
    float accuracy = 3;

    // 1 or more moves the strip right (an earlier page), 0 or less left (a later page).
    void OnDirArrowBtnClick(int dir);
    void OnEndGuideBtnClick();

    int Factor() const { return factor; }
    bool IsMoving() const { return moving; }
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void SetArrowsInteractable(bool interactable);

    Ref<RectTransform> rectTran;
    Vector3 initalPos;
    int factor = 4;
    bool moving = false;
    float targetX = 0;
};

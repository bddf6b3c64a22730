// The guide: a strip of pages that two arrows move one page at a time. Ending it puts the strip
// back; the first time, the daily sign-in opens after it. A row of dots shows which page is
// shown, and an arrow with no page left on its side is disabled.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"

class Button;
class Image;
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
    // One dot a page, in page order; the shown page's has the first colour.
    std::vector<Ref<Image>> PageDots;
    Color ShownDotColor = Color::White();
    Color DotColor = Color::White();

    // 1 or more moves the strip right (an earlier page), 0 or less left (a later page).
    void OnDirArrowBtnClick(int dir);
    void OnEndGuideBtnClick();

    int Factor() const { return factor; }
    // From 0, the page the strip shows or moves to.
    int Page() const { return MaxFactor - factor; }
    bool IsMoving() const { return moving; }
    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    static constexpr int MaxFactor = 4;

    void SetArrowsInteractable(bool interactable);
    // Each arrow usable when there is a page on its side, and the dots.
    void ShowPage();
    void ShowDots();

    Ref<RectTransform> rectTran;
    Vector3 initalPos;
    int factor = 4;
    bool moving = false;
    float targetX = 0;
};

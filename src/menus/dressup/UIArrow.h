// The fold arrow's picture: pointing up while the menus are folded in, down while they are out.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

class Button;
class Image;

class UIArrow : public Component {
public:
    static inline UIArrow* Instance = nullptr;

    std::shared_ptr<Sprite> ArrowUp;
    std::shared_ptr<Sprite> ArrowUpPressed;
    std::shared_ptr<Sprite> ArrowDown;
    std::shared_ptr<Sprite> ArrowDownPressed;
    // True while the menus are folded in.
    bool IsUp = false;

    // "up" or "down"; any other value changes nothing.
    void ChangeSpriteTo(const std::string& dir);

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<Image> image;
    Ref<Button> button;
};

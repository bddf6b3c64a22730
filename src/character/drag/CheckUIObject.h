// On the object named "Canvas": while a colour box is open, a press outside it (on no object
// whose name contains `CheckStr`) closes the box.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"

class CheckUIObject : public Component {
public:
    Ref<Canvas> CanvasUI;
    Ref<GameObject> TargetObj;
    std::string CheckStr;

    // The user-interface objects under a screen point, front-most first.
    std::vector<GameObject*> GetUIObject(Vector2 position) const;

    void Describe(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool hasTarget = false;
    // The check was switched on by a box that a press of this frame opened.
    bool openedByPress = false;
};

// Base of the visible user-interface elements (images, texts): a colour, and whether pointer
// ray casts stop on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Color.h"

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    virtual void Draw() = 0;
    void Describe(nlohmann::json& out) const override;
};

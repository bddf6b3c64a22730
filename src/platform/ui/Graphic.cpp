/*
 * Looks up the rectangle anew on each call and adds the colour to the component's description.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["color"] = color.ToHtml();
}

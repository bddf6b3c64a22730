// Holds one body's live outfit and dresses the body when it starts: the design-time body in
// the last outfit of the previous run, an added body in the initial outfit.
#pragma once

#include "data/PlayerRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class BodyDecorator : public Component {
public:
    Ref<GameObject> Body;
    Template BodyTemplate;
    bool IsInitial = false;

    // Dresses the current body in the outfit, with its background, and keeps a copy of what is
    // worn; the stage's background becomes the body controller's CurrentBackground.
    void LoadTemplate(const Template& outfit);
    // BodyTemplate is an outfit the body was dressed in, not the empty one before its start.
    bool IsDressed() const { return dressed; }

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    bool dressed = false;
};

// The trash area: a finger that pressed a body or decoration enlarges the trash icon while
// over it; released over it, the last pressed decoration is destroyed or the body removed.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

class DeleteTrigger : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    static inline DeleteTrigger* Instance = nullptr;

    Ref<GameObject> TargetObject;
    int BodyPointerId = 0;
    Ref<GameObject> trashImage;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// The trash area: a finger that pressed a body or decoration enlarges the trash icon while
// over it; released over the trash while it is shown, the decoration dropped there is
// destroyed or the body removed.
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
    // Out for the hold of `BodyPointerId`'s finger: a drop deletes only then. The offer ends
    // with the drop, when that finger is up, and when the trash slides away under it.
    bool Shown = false;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

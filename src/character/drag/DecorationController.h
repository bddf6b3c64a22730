// Puts decorations on the stage at a random spot near their category's layer origin, each
// drawn above the ones before it (boxes stay at the bottom), and clears them all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "character/drag/IDecorationSpawner.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class DecorationController : public Component, public IDecorationSpawner {
public:
    static inline DecorationController* Instance = nullptr;
    // The box decorations' second-level menu index: they are always drawn at the bottom.
    static constexpr int BoxIndex = 3;

    // Object template paths and parent layers, one per decoration category by second-level index.
    std::vector<std::string> DecorationBlueprints;
    std::vector<Ref<GameObject>> ParentTrans;

    void SpawnDecoration(int index, std::shared_ptr<Sprite> sprite) override;
    void ClearDecoration();

    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int counter = 1;
};

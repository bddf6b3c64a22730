// The start screen: loads the game scene in the background, opens the social pages and the
// parent guide.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class StartUIController : public Component {
public:
    Ref<GameObject> LoadingPanel;

    void OnStartBtnClick();
    void OnFbBtnClick();
    void OnTwitterBtnClick();
    void OnParentGuideBtnClick();

    void Describe(nlohmann::json& out) const override;

private:
    Routine LoadGame();
    bool loading = false;
};

// The panel shown after every screenshot: share the picture, save it to the gallery (the game
// screen's button) or close. Closing asks for a rating the first time ever, then every sixth time.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIGame;

class UIShare : public Component {
public:
    static constexpr const char* CounterKey = "CommentPanelCounter";
    static constexpr int CounterMax = 5;

    Ref<GameObject> CommentPanel;
    Ref<UIGame> uiGame;

    void OnShareBtnClick();
    void OnCancelBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;

private:
    int commentPanelCounter = 0;
    std::string imageFileName;
};

// The settings panel: music and sound switches (for this run only), the version, the social
// pages, the privacy policy and the three support mails.
#pragma once

#include "menus/ScalablePanel.h"
#include "platform/core/Ref.h"

class Text;
class Toggle;

class UISetting : public ScalablePanel {
public:
    Ref<Toggle> BgmToggle;
    Ref<Toggle> EffectToggle;
    Ref<Text> VersionText;

    void OnFbBtnClick();
    void OnTwitterBtnClick();
    void OnCloseBtnClick();
    void OnPrivacyPolicyBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
};

/*
 * Fills in the version and passes the switches on to the audio manager and the buttons on to the
 * social pages.
 */
#include "screens/settings/UISetting.h"

#include <nlohmann/json.hpp>

#include "NativeSettings.h"
#include "data/AudioManager.h"
#include "platform/io/Application.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/bridges/SocialPages.h"

void UISetting::Start() {
    if (VersionText) VersionText->text = "v" + Application::version();
    // The listener runs on a change only, so the switch's first state is not sent to the audio
    // manager. The manager is looked up at each change, and without one the switch moves but has
    // no effect.
    if (BgmToggle)
        BgmToggle->onValueChanged.AddListener([](bool isOn) {
            if (AudioManager::Instance) AudioManager::Instance->SwitchBgm(isOn);
        });
    if (EffectToggle)
        EffectToggle->onValueChanged.AddListener([](bool isOn) {
            if (AudioManager::Instance) AudioManager::Instance->EffectEnabled = isOn;
        });
}

void UISetting::OnFbBtnClick() { SocialPages::OpenFirstNetwork(); }

void UISetting::OnTwitterBtnClick() { SocialPages::OpenSecondNetwork(); }

void UISetting::OnCloseBtnClick() { Hide(); }

void UISetting::OnPrivacyPolicyBtnClick() { SocialPages::OpenWebPage(NativeSettings::PrivacyLink); }

void UISetting::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    // With no version text the state reports an empty string.
    out["version"] = VersionText ? VersionText->text : "";
}

/*
 * Builds the settings panel from top to bottom and connects its controls to two receivers.
 * UISetting, on the panel, handles the social pages, the privacy policy and closing, while the
 * three mail buttons call the game screen directly. The two switches get no listeners here:
 * UISetting adds them in its Start, through the toggle fields filled below.
 */
#include "screens/settings/SettingsLayout.h"

#include <string>

#include "localisation/LocalisedWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/ScreenParts.h"
#include "screens/game/UIGame.h"
#include "screens/settings/UISetting.h"

using namespace ScreenParts;
using namespace UiParts;

namespace {
// Builds one row: an icon, a label and a switch. `name` goes to the label, with the switch as its
// child and the checkmark below that, so the switch's x of 330 is relative to the label and not to
// the box.
Toggle* Switch(const char* name, GameObject* box, const char* icon, const char* langKey, float y) {
    Picture("Icon", box, std::string("UI/Screens/") + icon, {-300, y});
    Text* label = Label(name, box, langKey, {-60, y}, {320, 90}, 46);
    label->alignment = TextAnchor::MiddleLeft;
    Image* off = Picture("Switch", label->gameObject(), "UI/Screens/ToggleOff", {330, 0});
    // The off picture is the toggle's target graphic and has to receive the touches.
    off->raycastTarget = true;
    Image* on = Picture("Checkmark", off->gameObject(), "UI/Screens/ToggleOn", {0, 0});
    auto* toggle = off->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = off;
    // The on picture lies at the centre of the off picture and is the graphic the toggle shows for
    // its on state.
    toggle->graphic = on;
    // Both switches start on, and setting that without notifying keeps the building of the panel
    // from counting as a change by the player.
    toggle->SetIsOnWithoutNotify(true);
    return toggle;
}
}  // namespace

GameObject* BuildSettings(UIGame& game, GameObject* gamePanel) {
    GameObject* panel = PanelWithPlate("SettingPanel", gamePanel, "SettingPlate", "setting_title");
    GameObject* box = panel->Find("BacBox");
    auto* setting = panel->AddComponent<UISetting>();
    setting->BgmToggle = Switch("Music", box, "Music", "setting_music", 400);
    setting->EffectToggle = Switch("Sound", box, "Sound", "setting_sound", 270);

    Label("FollowUs", box, "setting_follow", {0, 150}, {700, 70}, 40);
    MakeButton(Picture("FbBtn", box, "UI/Start/FacebookButton", {-90, 50}))
        ->onClick.AddListener(*setting, &UISetting::OnFbBtnClick);
    MakeButton(Picture("TwitterBtn", box, "UI/Start/TwitterButton", {90, 50}))
        ->onClick.AddListener(*setting, &UISetting::OnTwitterBtnClick);

    // One group for the three support mails, each saying what it sends, in the order they work.
    Fitted(Label("Support", box, "setting_contact", {0, -60}, {700, 70}, 40));
    UIGame* screen = &game;
    // Ties a button's name and text key to the UIGame method it calls, so that one loop can build
    // the three rows.
    struct Mail {
        const char* name;
        const char* langKey;
        void (UIGame::*handler)();
    };
    const Mail mails[] = {{"Email1Btn", "setting_mail_save", &UIGame::OnEmail1BtnClick},
                          {"Email2Btn", "setting_mail_record", &UIGame::OnEmail2BtnClick},
                          {"Email3Btn", "setting_mail_outfits", &UIGame::OnEmail3BtnClick}};
    for (int k = 0; k < 3; ++k) {
        // The rows go down in steps of 110: -150, -260 and -370.
        Button* mail = MakeButton(Picture(mails[k].name, box, "UI/Screens/MailRow", {0, -150 - k * 110.0f}));
        Fitted(Label("Text", mail->gameObject(), mails[k].langKey, {45, 2}, {480, 76}, 38));
        // The listener belongs to the game screen, not to `setting`, because the handlers are
        // UIGame's.
        mail->onClick.AddListener(*screen, mails[k].handler);
        // The game screen keeps a reference to the second button only, which is index 1 here;
        // reordering the table would hand it another one.
        if (k == 1) game.Email2Btn = mail;
    }

    PlateButton("PrivacyPolicyBtn", box, "CancelBtn", "setting_privacy", {0, -495})
        ->onClick.AddListener(*setting, &UISetting::OnPrivacyPolicyBtnClick);
    // The version is filled in by UISetting::Start.
    setting->VersionText = Label("VersionText", box, "", {0, -598}, {400, 56}, 34);
    Close(box, *setting, &UISetting::OnCloseBtnClick);
    return panel;
}

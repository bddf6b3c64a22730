// The game screen's own buttons around the menus: the coin balance, the edit switch with its
// clear, help and comment buttons, full-screen mode, adding bodies, the timed coin gift, the
// gacha and settings buttons, the screenshot with its share panel and the gallery, and the
// three support mails.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/coins/EconomyManager.h"
#include "economy/coins/IRefreshCoin.h"
#include "economy/gifts/IGiftButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/BandedPicture.h"

class Button;
class Camera;
class Text;
class Texture2D;
class Tween;
class UIController;
struct PixelRect;

class UIGame : public Component, public IRefreshCoin, public IGiftButton {
public:
    static constexpr int MaxBodies = 5;
    static constexpr float BodyStep = 0.3f;
    static constexpr const char* AvatarImagePath = "ShareFrame/AvatarImage";

    Ref<Tween> ClearBtnTween;
    Ref<Tween> HelpBtnTween;
    Ref<Tween> CommentBtnTween;
    // Object template path of a new body.
    std::string BodyBlueprint;
    Ref<GameObject> GuidePanel;
    Ref<GameObject> SharePanel;
    Ref<GameObject> Menus;
    Ref<GameObject> FadeBtns;
    Ref<GameObject> GiftBoxBtn;
    Ref<GameObject> FullScreenBtns;
    Ref<GameObject> Character;
    std::string SharedImagFileName;
    Ref<Text> CoinText;
    std::string EncodedImg;
    std::string filePath;
    // The last HD picture's file name beside the screenshot's.
    std::string HdImgFileName;
    bool editSwitch = false;
    // The very list of the game-screen state; null until the screen starts. Read it through
    // LiveBodyList(), which is null once the state it belongs to is gone.
    std::vector<Ref<GameObject>>* BodyList = nullptr;
    std::string cipher;
    // The readable save's mail waits for the save file's: shown disabled until that was sent.
    Ref<Button> Email2Btn;

    void RefreshCoin() override;

    void OnEditBtnClick();
    void OnClearBodyBtnClick();
    void OnHelpBtnClick();
    void OnSetBtnClick();
    void OnEnterFullScreenBtnClick();
    void OnExitFullScreenBtnClick();
    void OnAddBtnClick();
    void OnCoinGiftBtnClick();
    void OnGachaBtnClick();
    void OnScreenshotBtnClick();
    void OnSaveToPhotoAlbumBtnClick();
    // Draws the stage again at twice the screen's size from the 2x art, keeps it beside the last
    // screenshot as "<its name>@2x.png" and copies it into the gallery as the save button does.
    void OnSaveHdBtnClick();
    void OnEmail1BtnClick();
    void OnEmail2BtnClick();
    void OnEmail3BtnClick();

    void OnTimerTextStartTime();
    void RecoverOrStartTextTimer() override;
    void OnTimerTextTimeOut();

    // Draws what the camera sees (the stage background and the world) into a picture of the
    // area's size, keeps it as PNG in EncodedImg and in a file named after the local time.
    std::shared_ptr<Texture2D> CaptureCamera(Camera& camera, const PixelRect& rect);
    // Keeps the picture as the last screenshot: its PNG in EncodedImg and in the file.
    void KeepScreenshot(const Texture2D& picture);
    // What the camera sees, drawn at twice its size, as PNG: the pictures under `sharpFolder` (all
    // a body wears) from the 2x art, the rest enlarged. Throws std::runtime_error when it cannot be made.
    static constexpr const char* StageArt = "Props/";
    static BandedPicture::Png CaptureCameraHd(Camera& camera, const std::string& sharpFolder = StageArt);
    // Whether this build makes HD pictures (the browser build does not).
    static bool OffersHd();
    static constexpr int HdScale = 2;
    // The HD picture's name beside a screenshot's: "Lumidoll...@2x.png".
    static std::string HdFileName(const std::string& screenshot);
    // "Lumidoll" and the local time's year, month, day, hour, minute and second, no leading zeros.
    static std::string ScreenshotFileName();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Ref<GameObject>>* LiveBodyList() const { return bodyListOwner ? BodyList : nullptr; }
    Ref<UIController> bodyListOwner;
    CoinRegistration coinDisplay;  // from Start to OnDestroy
    void SetGiftUsable(bool usable);
    // The stage as a picture shows it, into the current target.
    static void DrawStage(Camera& camera);
    void SaveToGallery(const std::string& path, const std::string& name, const std::string& encoded);
    void MailFile(const std::string& text);
};

/*
 * Answers the game screen's buttons and countdown events, and keeps the last screenshot and save
 * text between presses. BuildGameScreen supplies many of the references; Start borrows the body
 * list from UIController and registers for coin refreshes until OnDestroy. A screenshot press runs
 * CaptureCamera and then KeepScreenshot, which sets EncodedImg, SharedImagFileName and filePath as
 * one set. Both gallery saves depend on that set and do nothing before the first screenshot. The
 * mails are linked too: the first stores the file's text in cipher, and the second decrypts that
 * stored copy.
 */
#include "screens/game/UIGame.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "character/BodyController.h"
#include "character/WearCue.h"
#include "character/drag/DecorationController.h"
#include "data/DataManager.h"
#include "data/Misc.h"
#include "data/ResourcesManager.h"
#include "economy/coins/EconomyManager.h"
#include "economy/gifts/GiftManager.h"
#include "localisation/LocalisedToast.h"
#include "localisation/LocialManager.h"
#include "menus/UIController.h"
#include "menus/dressup/MenuSounds.h"
#include "menus/dressup/StageFocus.h"
#include "platform/animation/Tween.h"
#include "platform/core/Clock.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Singleton.h"
#include "platform/io/Application.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/HdArt.h"
#include "platform/render/PngRows.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/services/NativeSide.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ControlLook.h"
#include "screens/bridges/JcManager.h"
#include "screens/bridges/OcManager.h"

namespace {
// When the tween is gone nothing plays and onComplete is dropped, so a caller cannot count on the
// callback running.
void Play(const Ref<Tween>& tween, bool forward, std::function<void()> onComplete = {}) {
    Tween* running = tween.Get();
    if (!running) return;
    if (forward) running->PlayForward(std::move(onComplete));
    else running->PlayBackward(std::move(onComplete));
}

Tween* TweenOf(const Ref<GameObject>& object) { return object ? object->GetComponent<Tween>() : nullptr; }

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

NativeSide::Contract Speaks() { return NativeSide::ContractOf(Application::platform()); }

// Every platform value other than LinuxPlayer counts as a phone here.
bool OnPhone() { return Application::platform() != RuntimePlatform::LinuxPlayer; }

int SortingOrderOf(const GameObject& body) {
    auto* group = body.GetComponent<SortingGroup>();
    return group ? group->sortingOrder : 0;
}
}  // namespace

void UIGame::Start() {
    if (UIController* screen = UIController::Instance) {
        // This is a raw pointer into the controller, so its owner is stored beside it:
        // LiveBodyList gives null once that reference is empty.
        BodyList = &screen->BodyList;
        bodyListOwner = screen;
    }
    // The label is built with empty text, so the balance is written once here without waiting for
    // a refresh.
    RefreshCoin();
    coinDisplay = EconomyManager::Register(*this);
    Singleton<GiftManager>::Instance()->StartSpawnTimer();
    ControlLook::SetUsable(Email2Btn.Get(), !cipher.empty());
}

void UIGame::OnDestroy() { coinDisplay.Reset(); }

void UIGame::RefreshCoin() {
    if (CoinText && DataManager::Instance) CoinText->text = std::to_string(DataManager::Instance->DataUser.GachaCoin);
}

// The switch starts false, so the first press plays all three slides forward and the next one
// plays them back.
void UIGame::OnEditBtnClick() {
    editSwitch = !editSwitch;
    for (const Ref<Tween>* tween : {&ClearBtnTween, &HelpBtnTween, &CommentBtnTween}) Play(*tween, editSwitch);
    MenuSounds::Play("effect_button");
}

void UIGame::OnClearBodyBtnClick() {
    MenuSounds::Play("effect_button");
    if (UIController* screen = UIController::Instance) screen->ResetBody();
    if (DecorationController* decorations = DecorationController::Instance) decorations->ClearDecoration();
}

void UIGame::OnHelpBtnClick() {
    SetActive(GuidePanel, true);
    MenuSounds::Play("effect_button");
}

void UIGame::OnSetBtnClick() { MenuSounds::Play("effect_button"); }

// Only a finished slide out hides the menus: the slide back must not hide them again.
void UIGame::OnEnterFullScreenBtnClick() {
    if (UIController* screen = UIController::Instance) screen->IsFullScreenMode = true;
    // The callbacks hold copies of the references and not this, so they stay valid if the
    // component is destroyed during the slide. SetActive then skips any object that is gone.
    Ref<GameObject> menus = Menus, fadeBtns = FadeBtns, fullScreenBtns = FullScreenBtns;
    if (Tween* tween = TweenOf(Menus))
        tween->PlayForward([menus, fullScreenBtns] {
            SetActive(menus, false);
            SetActive(fullScreenBtns, true);
        });
    if (Tween* tween = TweenOf(FadeBtns)) tween->PlayForward([fadeBtns] { SetActive(fadeBtns, false); });
    MenuSounds::Play("effect_button");
}

void UIGame::OnExitFullScreenBtnClick() {
    if (UIController* screen = UIController::Instance) screen->IsFullScreenMode = false;
    // Both layers are shown before their slides play back, so that the return is visible.
    SetActive(Menus, true);
    SetActive(FadeBtns, true);
    SetActive(FullScreenBtns, false);
    if (Tween* tween = TweenOf(Menus)) tween->PlayBackward();
    if (Tween* tween = TweenOf(FadeBtns)) tween->PlayBackward();
    MenuSounds::Play("effect_button");
}

void UIGame::OnAddBtnClick() {
    auto* bodies = LiveBodyList();
    if (!bodies || !Character || bodies->empty()) return;
    // Destroyed bodies are dropped first, so they neither count towards MaxBodies nor leave back()
    // empty. The list is then tested again, because a surviving body is needed to place the new
    // one.
    std::erase_if(*bodies, [](const Ref<GameObject>& body) { return !body; });
    if (static_cast<int>(bodies->size()) >= MaxBodies || bodies->empty()) return;
    const GameObject& last = *bodies->back().Get();
    // Above every body already there, also when one in between was removed.
    int order = 0;
    // Takes the highest order plus one and not the count: bodies left with orders 0 and 2 give 3,
    // where the count would give 2 and tie with the upper one.
    for (const Ref<GameObject>& body : *bodies) order = std::max(order, SortingOrderOf(*body) + 1);
    GameObject* body = Prefab::Instantiate(BodyBlueprint, Character.Get());
    Vector3 position = last.transform.localPosition;
    // Steps to the right until the last body is past 1, then back: a last body at 0.9 puts the new
    // one at 1.2, and one at 1.2 puts it at 0.9.
    position.x += position.x > 1 ? -BodyStep : BodyStep;
    body->transform.localPosition = position;
    if (auto* group = body->GetComponent<SortingGroup>()) group->sortingOrder = order;
    bodies->emplace_back(body);
    // The new body becomes the one that BodyController works on.
    if (BodyController* controller = BodyController::Instance) controller->Body = body;
    MenuSounds::Play("effect_add");
}

void UIGame::OnCoinGiftBtnClick() {
    auto blueprint = Singleton<ResourcesManager>::Instance()->AdPopupBoxBlueprint();
    if (!blueprint) {
        Debug::LogError("no coin gift popup to open");
        return;
    }
    // Placed under the root object and not under this panel, so the popup is no child of the game
    // screen.
    Prefab::Instantiate(*blueprint, gameObject()->root());
}

void UIGame::OnGachaBtnClick() { MenuSounds::Play("effect_add"); }

// Switches the click and the "GiftKira" picture together, so the picture shows only while the gift
// can be taken.
void UIGame::SetGiftUsable(bool usable) {
    if (!GiftBoxBtn) return;
    if (auto* button = GiftBoxBtn->GetComponent<Button>()) button->SetInteractable(usable);
    if (GameObject* kira = GiftBoxBtn->Find("GiftKira")) kira->SetActive(usable);
}

void UIGame::OnTimerTextStartTime() { SetGiftUsable(false); }

// Showing the clock is enough: that starts the countdown, whose start event then disables the gift
// through OnTimerTextStartTime.
void UIGame::RecoverOrStartTextTimer() {
    if (GiftBoxBtn)
        if (GameObject* clock = GiftBoxBtn->Find("ClockBox")) clock->SetActive(true);
}

void UIGame::OnTimerTextTimeOut() {
    SetGiftUsable(true);
    // Hiding the clock here is what lets RecoverOrStartTextTimer start a new countdown by showing
    // it again.
    if (GiftBoxBtn)
        if (GameObject* clock = GiftBoxBtn->Find("ClockBox")) clock->SetActive(false);
}

std::string UIGame::ScreenshotFileName() {
    const LocalTime now = Clock::LocalNow();
    // The numbers are not padded: year 2024, month 3, day 5, 9 hours, 7 minutes and 3 seconds give
    // the digits 202435973.
    return "Lumidoll" + std::to_string(now.year) + std::to_string(now.month) + std::to_string(now.day) +
           std::to_string(now.hour) + std::to_string(now.minute) + std::to_string(now.second) + ".png";
}

std::shared_ptr<Texture2D> UIGame::CaptureCamera(Camera& camera, const PixelRect& rect) {
    // The picture frames the whole stage, wherever the menus had the camera look, with no cue
    // of the last prop put on.
    const StageFocus::HomeView stage{camera};
    // The view guard above is a named local so that it lasts for the whole capture; an unnamed
    // temporary would end before anything was drawn.
    WearCue::Finish();
    auto target = std::make_unique<RenderTexture>(rect.width, rect.height);
    Graphics::SetTarget(target.get());
    DrawStage(camera);
    Graphics::SetTarget(nullptr);
    auto picture = std::make_shared<Texture2D>(rect.width, rect.height, TextureFormat::RGB24);
    picture->ReadPixels(*target);
    // The pixels are already copied into the picture, so the render target is released before the
    // PNG is encoded.
    target.reset();
    KeepScreenshot(*picture);
    return picture;
}

void UIGame::DrawStage(Camera& camera) {
    // The stage background is a canvas behind the world, so it goes in first, as on the screen.
    const Vector2 size = Graphics::targetSize();
    // The fill uses the size of the current target and not of the screen, because both the normal
    // and the HD capture draw through here.
    Graphics::Fill({0, 0, size.x, size.y}, camera.backgroundColor);
    Canvas::DrawAll(true);
    camera.Render();
}

BandedPicture::Png UIGame::CaptureCameraHd(Camera& camera, const std::string& sharpFolder) {
    const StageFocus::HomeView stage{camera};
    WearCue::Finish();
    HdArt art(sharpFolder);
    const Vector2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    // With HdScale at 2, a 1080 by 1920 screen gives a 2160 by 3840 picture. Each run of the
    // callback draws the whole stage and then lets art release what was drawn. The callback refers
    // to art and camera, which both outlive the Render call.
    return BandedPicture::Render(screen, HdScale, [&camera, &art] {
        DrawStage(camera);
        art.ReleaseDrawn();
    });
}

bool UIGame::OffersHd() { return PngRows::Available(); }

std::string UIGame::HdFileName(const std::string& screenshot) {
    const std::string_view png = ".png";
    const bool named = screenshot.ends_with(png);
    return screenshot.substr(0, screenshot.size() - (named ? png.size() : 0)) + "@2x.png";
}

void UIGame::KeepScreenshot(const Texture2D& picture) {
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // The text form is kept beside the file because the iOS album takes the picture as text, while
    // the other path copies the file.
    EncodedImg = Crypto::Base64Encode(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    SharedImagFileName = ScreenshotFileName();
    const std::string& folder = OnPhone() ? Application::temporaryCachePath() : Application::persistentDataPath();
    filePath = folder + "/" + SharedImagFileName;
    File::WriteAllBytes(filePath, std::vector<unsigned char>(png.begin(), png.end()));
}

void UIGame::OnScreenshotBtnClick() {
    // Phones ask for the storage permission on their native side; the capture goes on either way.
    Camera* camera = Camera::main();
    // With no camera, or when the capture throws, the share panel stays closed.
    if (!camera) {
        Debug::LogError("no main camera to take a screenshot with");
        return;
    }
    std::shared_ptr<Texture2D> picture;
    try {
        picture = CaptureCamera(*camera, {0, 0, Screen::width, Screen::height});
    } catch (const std::exception& error) {
        Debug::LogError(std::string("screenshot failed: ") + error.what());
        return;
    }
    if (GameObject* avatar = SharePanel ? SharePanel->Find(AvatarImagePath) : nullptr) {
        auto* rect = avatar->GetComponent<RectTransform>();
        auto* image = avatar->GetComponent<Image>();
        if (rect && Screen::height > 0) {
            const float h = rect->sizeDelta.y;
            const Vector2 before = rect->sizeDelta;
            // Keeps the height and fits the width to the screen: at 1080 by 1920 a height of 800
            // gives a width of 450. If the width was 600, the frame below shrinks by the same 150.
            // A second press on the same screen changes nothing, as the difference is then zero.
            rect->sizeDelta = {static_cast<float>(Screen::width) / static_cast<float>(Screen::height) * h, h};
            // The frame around the picture keeps its border whatever the screen's shape.
            if (auto* frame = avatar->parent() ? avatar->parent()->GetComponent<RectTransform>() : nullptr)
                frame->sizeDelta = frame->sizeDelta + (rect->sizeDelta - before);
        }
        if (image) {
            image->sprite = Sprite::Create(picture, {0, 0, picture->width(), picture->height()}, {0.5f, 0.5f});
            image->preserveAspect = true;
        }
    }
    SetActive(SharePanel, true);
    MenuSounds::Play("effect_kaca");
}

void UIGame::OnSaveToPhotoAlbumBtnClick() {
    if (SharedImagFileName.empty()) return;
    SaveToGallery(filePath, SharedImagFileName, EncodedImg);
}

void UIGame::OnSaveHdBtnClick() {
    // The HD file is named and placed after the last screenshot, so one must exist. The picture
    // itself shows the stage as it is at this press.
    if (SharedImagFileName.empty() || !OffersHd()) return;
    Camera* camera = Camera::main();
    if (!camera) {
        Debug::LogError("no main camera to take an HD picture with");
        return;
    }
    const std::string name = HdFileName(SharedImagFileName);
    // Cuts the file name off the path and keeps the slash: "/tmp/a.png" less the 5 characters of
    // "a.png" leaves "/tmp/". This relies on filePath ending in SharedImagFileName, as
    // KeepScreenshot writes them.
    const std::string path = filePath.substr(0, filePath.size() - SharedImagFileName.size()) + name;
    std::vector<std::uint8_t> png;
    try {
        png = CaptureCameraHd(*camera).bytes;
        File::WriteAllBytes(path, std::vector<unsigned char>(png.begin(), png.end()));
    } catch (const std::exception& error) {
        Debug::LogError(std::string("HD picture failed: ") + error.what());
        LocalisedToast::Show(LocalisedToast::GalleryFailed);
        return;
    }
    // Set only after the file was written, so a failed attempt leaves the previous name in place.
    HdImgFileName = name;
    // Only the iPhone's album takes the picture as text.
    const bool asText = Speaks() == NativeSide::Contract::Ios;
    SaveToGallery(path, name,
                  asText ? Crypto::Base64Encode(std::string_view(reinterpret_cast<const char*>(png.data()), png.size())) : "");
}

// Under the iOS contract only the encoded text is used, and elsewhere only the path and name. The
// caller therefore has to fill in whichever form its platform needs.
void UIGame::SaveToGallery(const std::string& path, const std::string& name, const std::string& encoded) {
    if (Speaks() == NativeSide::Contract::Ios) {
        if (!encoded.empty()) Singleton<OcManager>::Instance()->SaveImgToAlbum(encoded);
        return;
    }
    JcManager* jc = JcManager::Instance;
    if (!jc) return;
    if (!jc->CopyToScreenshots(path, name)) {
        LocalisedToast::Show(LocalisedToast::GalleryFailed);
        return;
    }
    auto text = Singleton<LocialManager>::Instance()->GetLocialLang("image_saved");
    // Falls back to the key itself when there is no translation.
    jc->ShowToast(text.value_or("image_saved"));
}

void UIGame::MailFile(const std::string& text) {
    if (JcManager* jc = JcManager::Instance) jc->ContactUsByEmail(text);
}

namespace {
// The text of a player file for a support mail; none when it cannot be read, which the player is told.
std::optional<std::string> MailableFile(const std::string& path) {
    try {
        // A missing file is thrown so that it shares the log line and the toast with a failed
        // read. The read is given MaxPlayerFileBytes as its limit.
        if (!File::Exists(path)) throw IOError(path + " does not exist");
        return File::ReadAllText(path, DataManager::MaxPlayerFileBytes);
    } catch (const std::exception& error) {
        Debug::LogWarning(std::string("no support mail: ") + error.what());
        LocalisedToast::Show(LocalisedToast::MailFailed);
        return std::nullopt;
    }
}
}  // namespace

void UIGame::OnEmail1BtnClick() {
    if (!DataManager::Instance) return;
    if (auto text = MailableFile(DataManager::Instance->UserDataPath)) {
        cipher = *text;
        MailFile(cipher);
    }
    // A failed read leaves an earlier cipher in place, so the second button stays usable if a
    // previous press succeeded.
    ControlLook::SetUsable(Email2Btn.Get(), !cipher.empty());
}

void UIGame::OnEmail2BtnClick() {
    if (cipher.empty()) return;
    std::string plain;
    try {
        // Works on the text stored by the first mail and does not read the file again, so both
        // mails describe the same save.
        plain = Misc::AesDecrypt(cipher);
    } catch (const std::exception& error) {
        Debug::LogWarning(std::string("cannot decrypt the player file: ") + error.what());
        LocalisedToast::Show(LocalisedToast::MailFailed);
        return;
    }
    if (!plain.empty()) MailFile(plain);
}

void UIGame::OnEmail3BtnClick() {
    if (!DataManager::Instance) return;
    // An unreadable file has already been reported by MailableFile; an empty one is skipped
    // without a message.
    if (auto text = MailableFile(DataManager::Instance->TemplateLibraryPath); text && !text->empty()) MailFile(*text);
}

void UIGame::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["editSwitch"] = editSwitch;
    out["SharedImagFileName"] = SharedImagFileName;
    out["filePath"] = filePath;
    out["HdImgFileName"] = HdImgFileName;
    // Only the length of the picture text is written, and for cipher further down only whether
    // there is one, which keeps the contents out of the description.
    out["EncodedImgLength"] = EncodedImg.size();
    const auto* bodies = LiveBodyList();
    out["BodyCount"] = bodies ? bodies->size() : 0;
    out["HasCipher"] = !cipher.empty();
}

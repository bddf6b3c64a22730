#include "localisation/Locializer.h"

#include <nlohmann/json.hpp>

#include "localisation/LocialManager.h"
#include "platform/core/Singleton.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Locializer::Awake() {
    locialText = GetComponent<Text>();
    locialImg = GetComponent<Image>();
}

void Locializer::OnEnable() {
    manager = Singleton<LocialManager>::Instance();
    manager->RegisterLocializer(this, [this] { OnLocialize(); });
}

void Locializer::Start() { OnLocialize(); }

void Locializer::OnDisable() {
    // When a scene is torn down the manager may go first; nothing is left to unregister from.
    if (LocialManager* registered = manager.Get()) registered->UnregisterLocializer(this);
}

void Locializer::OnLocialize() {
    const auto value = Singleton<LocialManager>::Instance()->GetLocialLang(LangKey);
    if (LangKey.find("img_") != std::string::npos) {
        // Sprite paths are resolved inside the resource root only.
        if (locialImg) locialImg->sprite = value ? Sprite::Load(*value) : nullptr;
    } else if (locialText) {
        locialText->text = value.value_or("");
    }
}

void Locializer::Describe(nlohmann::json& out) const {
    Component::Describe(out);
    out["LangKey"] = LangKey;
}

#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class LocialManager;
class Text;

// Shows the phone language's entry for `LangKey` on its object's text, or, for an "img_" key,
// the sprite at the entry's resource path on its object's image.
class Locializer : public Component {
public:
    std::string LangKey;

    void OnLocialize();
    void Describe(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Text* locialText = nullptr;
    Image* locialImg = nullptr;
    Ref<LocialManager> manager;
};

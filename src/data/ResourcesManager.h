#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/ResType.h"
#include "platform/core/Component.h"
#include "platform/render/SpriteAtlas.h"

// Shared look-ups of the screens, reached through Singleton: the red-dot template and the
// atlases are set with the scene; the popup templates and the two bundles are found on first
// request and kept for the run.
class ResourcesManager : public Component {
public:
    // Template path of the "new" red dot put on menu items.
    std::string RedDotBlueprint;
    std::shared_ptr<SpriteAtlas> PropsAtlas;
    std::shared_ptr<SpriteAtlas> IconAtlas;
    std::shared_ptr<SpriteAtlas> BacAtlas;

    // Template paths of the unlock popups; none while the template is not registered.
    std::optional<std::string> PaymentConfirmPopupBoxBlueprint();
    std::optional<std::string> InsufficientHintPopupBoxBlueprint();
    std::optional<std::string> AdPopupBoxBlueprint();

    // The bundles "Icons" and "Props" of the streaming-assets folder; null when missing.
    std::shared_ptr<SpriteAtlas> IconAB();
    std::shared_ptr<SpriteAtlas> PropAB();

private:
    static std::optional<std::string> Template(std::optional<std::string>& kept, const char* path);
    static std::shared_ptr<SpriteAtlas> Bundle(std::shared_ptr<SpriteAtlas>& kept, const char* name);

    std::optional<std::string> paymentConfirmPopup;
    std::optional<std::string> insufficientHintPopup;
    std::optional<std::string> adPopup;
    std::shared_ptr<SpriteAtlas> iconAB;
    std::shared_ptr<SpriteAtlas> propAB;
};

#pragma once

#include <string>

#include "NativeSettings.h"
#include "platform/core/Component.h"

// Starts the attribution SDK with the developer key and the bundle identifier. Lives across scene loads.
class AttributionManager : public Component {
public:
    std::string _key = NativeSettings::AttributionKey;

protected:
    void Awake() override;
    void Start() override;
};

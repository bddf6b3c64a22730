// A prop day's popup: shows the prop; closing it (its close control, or Escape) grants the
// prop and signs the day.
#pragma once

#include "data/CatalogueRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;

class UIGetItemPopupBox : public Component {
public:
    ::SignItem SignItem;
    int SigninDay = 0;

    void OnCloseBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<Image> itemImage;
    bool closing = false;
};

// A prop day's popup: shows the prop; closing it (its close control, or Escape) grants the
// prop and signs the day. A popup torn down with the game grants nothing: the next showing of
// the calendar arms the day again.
#pragma once

#include <string>

#include "data/CatalogueRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;

class UIGetItemPopupBox : public Component {
public:
    ::SignItem SignItem;
    int SigninDay = 0;
    // The local date the day's slot was tapped: the day this popup signs.
    std::string TapDate;

    void OnCloseBtnClick();

    void Describe(nlohmann::json& out) const override;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Image> itemImage;
    bool closing = false;
};

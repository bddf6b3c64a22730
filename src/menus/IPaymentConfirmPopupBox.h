// What the prop menu needs of the payment confirmation popup. The popup itself belongs to the
// coin economy, a layer above the menus; its component implements this and the menu finds it
// on the popup it creates.
#pragma once

#include <memory>

#include "data/Models.h"
#include "platform/core/Ref.h"

class GameObject;

class IPaymentConfirmPopupBox {
public:
    // The lock to hide once the prop is bought.
    Ref<GameObject> LockedMaskObj;
    std::shared_ptr<BaseModel> BaseProp;

    // Shows the prop's icon and price.
    virtual void ShowData(const std::shared_ptr<BaseModel>& baseProp) = 0;

protected:
    ~IPaymentConfirmPopupBox() = default;
};

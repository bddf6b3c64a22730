#pragma once

#include "menus/ScalablePanel.h"

// The notice shown instead of the payment confirmation when the balance is below the price.
class UIInsufficientHintPopupBox : public ScalablePanel {
public:
    void OnCancelBtnClick();
};

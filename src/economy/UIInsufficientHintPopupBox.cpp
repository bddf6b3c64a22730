/*
 * Cancelling the hint does nothing more than hide the popup.
 */
#include "economy/UIInsufficientHintPopupBox.h"

void UIInsufficientHintPopupBox::OnCancelBtnClick() { Hide(); }

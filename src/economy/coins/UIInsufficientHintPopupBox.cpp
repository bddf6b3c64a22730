/*
 * Closes the notice through the panel's Hide when its button is pressed.
 */
#include "economy/coins/UIInsufficientHintPopupBox.h"

void UIInsufficientHintPopupBox::OnCancelBtnClick() { Hide(); }

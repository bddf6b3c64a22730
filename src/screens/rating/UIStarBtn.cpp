/*
 * Listens to the button on its own object and looks up the box at each click, not once at the
 * start.
 */
#include "screens/rating/UIStarBtn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "screens/rating/UIStarBox.h"

void UIStarBtn::Start() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    button->onClick.AddListener(*this, [this] {
        if (auto* box = gameObject()->GetComponentInParent<UIStarBox>()) box->DisplayStar(gameObject()->GetSiblingIndex());
    });
}

/*
 * Pops a panel open when enabled and shrinks it away before switching it off. Both act on the
 * first child, found in Awake.
 */
#include "menus/ScalablePanel.h"

#include "menus/dressup/MenuSounds.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"

namespace {
constexpr float PopSeconds = 0.2f;
constexpr Vector3 Half{0.5f, 0.5f, 1}, Full{1, 1, 1};
}

void ScalablePanel::Awake() {
    if (gameObject()->childCount() > 0) box = gameObject()->GetChild(0);
}

void ScalablePanel::OnEnable() {
    GameObject* panel = box.Get();
    if (!panel) return;
    panel->transform.localScale = Half;
    Tween::ScaleTo(*panel, Full, PopSeconds, Ease::OutBack);
}

void ScalablePanel::Hide() {
    MenuSounds::Play("effect_choose");
    GameObject* panel = box.Get();
    if (!panel) {
        gameObject()->SetActive(false);
        return;
    }
    Ref<GameObject> self = gameObject();
    // The object is switched off only once the shrink ends; the Ref covers its being destroyed
    // meanwhile.
    Tween::ScaleTo(*panel, Half, PopSeconds, Ease::InBack, [self] {
        if (GameObject* object = self.Get()) object->SetActive(false);
    });
}

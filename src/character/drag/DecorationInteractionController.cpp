/*
 * Gives a decoration a hit box that fits its sprite, then turns a press into a hold.
 * OnPointerDown() locks it and offers it to the trash; LetGo() undoes both.
 */
#include "character/drag/DecorationInteractionController.h"

#include "platform/core/GameObject.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

void DecorationInteractionController::Start() {
    InteractionController::Start();
    // Pointers reach the decoration through a box over its picture.
    auto* collider = gameObject()->GetComponent<BoxCollider2D>();
    if (!collider) collider = gameObject()->AddComponent<BoxCollider2D>();
    if (auto* renderer = GetComponent<SpriteRenderer>(); renderer && renderer->sprite) {
        const auto& sprite = *renderer->sprite;
        collider->size = sprite.bounds();
        // A centred pivot gives no offset; a pivot at the bottom edge (y = 0) moves the box up by
        // half its height.
        collider->offset = {(0.5f - sprite.pivot.x) * collider->size.x, (0.5f - sprite.pivot.y) * collider->size.y};
    }
}

void DecorationInteractionController::OnPointerDown(PointerEventData& eventData) {
    if (!TakeHold() || AnyColorBoxEnabled()) return;
    Locked = true;
    OfferTrash(eventData.pointerId, gameObject());
}

void DecorationInteractionController::LetGo(bool dropping) {
    // DeleteTrigger spares a target that is still Locked, so a drop can delete only after this.
    Locked = false;
    HideTrash(dropping);
}

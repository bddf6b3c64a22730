/*
 * Ties a box to the check found on an object named "Canvas". Awake() looks it up; showing the box
 * then makes it the check's target and enables the check, and hiding it disables the check.
 * Without a check, both handlers do nothing.
 */
#include "character/drag/ColorboxTrigger.h"

#include "character/drag/CheckUIObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

void ColorboxTrigger::Awake() {
    for (GameObject* object : World::Instance().AllObjects())
        if (object->name == "Canvas")
            if (auto* check = object->GetComponent<CheckUIObject>()) {
                checkUIObject = check;
                return;
            }
}

void ColorboxTrigger::OnEnable() {
    if (!checkUIObject) return;
    checkUIObject->TargetObj = gameObject();
    checkUIObject->SetEnabled(true);
}

void ColorboxTrigger::OnDisable() {
    // Another box may have been shown first; its check stays on.
    if (checkUIObject && checkUIObject->TargetObj == gameObject()) checkUIObject->SetEnabled(false);
}

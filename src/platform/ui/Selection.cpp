#include "platform/ui/Selection.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace {
Ref<GameObject>& Selected() {
    static Ref<GameObject> selected;
    return selected;
}
}  // namespace

GameObject* Selection::current() { return Selected().Get(); }
void Selection::Set(GameObject* selected) { Selected() = selected; }

/*
 * Reads and writes the one selection in UiState, through a shared reference.
 */
#include "platform/ui/Selection.h"

#include "platform/ui/UiState.h"

namespace {
Ref<GameObject>& Selected() { return UiState::Get().selected; }
}  // namespace

GameObject* Selection::current() { return Selected().Get(); }
void Selection::Set(GameObject* selected) { Selected() = selected; }

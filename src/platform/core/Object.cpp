/*
 * Tracks which objects are alive in one table of slot generations. Construction copies a slot's
 * generation into the object's handle, and destruction raises it, so older handles stop matching.
 */
#include "platform/core/Object.h"

#include <vector>

namespace {
int nextInstanceId = 1;

// Slot 0 is never used, so a default handle is never alive. Only the main thread makes objects.
struct LifeTable {
    std::vector<std::uint32_t> generations{1};
    std::vector<std::uint32_t> freeSlots;
};

LifeTable& Table() {
    static LifeTable table;
    return table;
}
}

bool LifeHandle::Alive() const {
    const auto& generations = Table().generations;
    return slot != 0 && slot < generations.size() && generations[slot] == generation;
}

Object::Object() : instanceId(nextInstanceId++) {
    auto& table = Table();
    if (table.freeSlots.empty()) {
        life = {static_cast<std::uint32_t>(table.generations.size()), 1};
        table.generations.push_back(1);
    } else {
        life.slot = table.freeSlots.back();
        table.freeSlots.pop_back();
        life.generation = table.generations[life.slot];
    }
}

Object::~Object() {
    auto& table = Table();
    // If slot 5 goes from generation 1 to 2, its next owner gets (5, 2) and the old handle (5, 1)
    // stays dead.
    ++table.generations[life.slot];
    table.freeSlots.push_back(life.slot);
}

#pragma once

#include "data/EUnlockType.h"
#include "platform/io/Nullable.h"

// One colour entry: a swatch of a category palette or a colour variant of a prop.
struct LumpRes {
    NullableString Id;
    NullableString Name;
    NullableString IconPath;
    NullableString ResPath;
    EUnlockType UnlockType = EUnlockType::Free;
    int UnlockValue = 0;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Name", self.Name);
        field("IconPath", self.IconPath);
        field("ResPath", self.ResPath);
        field("UnlockType", self.UnlockType);
        field("UnlockValue", self.UnlockValue);
    }
};

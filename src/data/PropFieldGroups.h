#pragma once

#include "data/EUnlockType.h"
#include "platform/io/Nullable.h"

// What every prop is, alike in the catalogue's summary entries and in the models.
struct PropFields {
    NullableString Id;
    NullableString Name;
    int Index = 0;
    NullableString Category;
    NullableString IconPath;
    NullableString ResType;
    EUnlockType UnlockType = EUnlockType::Free;
    int UnlockValue = 0;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("Id", self.Id);
        field("Name", self.Name);
        field("Index", self.Index);
        field("Category", self.Category);
        field("IconPath", self.IconPath);
        field("ResType", self.ResType);
        field("UnlockType", self.UnlockType);
        field("UnlockValue", self.UnlockValue);
    }
};

// The fields an eye prop adds to a prop, alike in the catalogue's summary entries and in the models.
struct EyeFields {
    NullableString LeftEyePath;
    NullableString RightEyePath;
    NullableString LeftColor;
    NullableString RightColor;
    bool SingleColor = false;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("LeftEyePath", self.LeftEyePath);
        field("RightEyePath", self.RightEyePath);
        field("LeftColor", self.LeftColor);
        field("RightColor", self.RightColor);
        field("SingleColor", self.SingleColor);
    }
};

// The field outer wear adds: its arm pose.
struct OuterFields {
    NullableString PosePath;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        field("PosePath", self.PosePath);
    }
};

#pragma once

#include <nlohmann/json_fwd.hpp>

#include "data/EUnlockType.h"
#include "data/LumpRes.h"
#include "data/Nullable.h"

// Prop models: the elements of the catalogue's prop lists and the slots of an outfit.
// Each class lists its stored fields once in `Visit` (base fields first); the JSON
// reader and writer both walk that list. `ToJson` writes a model with the fields of its
// actual class, so a derived model kept behind a base pointer loses nothing.

struct BaseModel {
    NullableString Id;
    NullableString Name;
    int Index = 0;
    NullableString Category;
    NullableString IconPath;
    NullableString ResType;
    EUnlockType UnlockType = EUnlockType::Free;
    int UnlockValue = 0;

    virtual ~BaseModel() = default;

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

    virtual nlohmann::ordered_json ToJson() const;
};

struct UniqueModel : BaseModel {};

struct UnitModel : UniqueModel {
    NullableString ResPath;
    NullableString Color;
    NullableString ColorType;
    NullableList<LumpRes> ColorResList = std::vector<LumpRes>{};

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        BaseModel::Visit(self, field);
        field("ResPath", self.ResPath);
        field("Color", self.Color);
        field("ColorType", self.ColorType);
        field("ColorResList", self.ColorResList);
    }

    nlohmann::ordered_json ToJson() const override;
};

struct SkinModel : UnitModel {};
struct HairModel : UnitModel {};
struct UpperModel : UnitModel {};
struct LowerModel : UnitModel {};
struct PantsModel : UnitModel {};
struct DressModel : UnitModel {};
struct BackgroundModel : UnitModel {};

struct EyeModel : UnitModel {
    NullableString LeftEyePath;
    NullableString RightEyePath;
    NullableString LeftColor;
    NullableString RightColor;
    bool SingleColor = false;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        UnitModel::Visit(self, field);
        field("LeftEyePath", self.LeftEyePath);
        field("RightEyePath", self.RightEyePath);
        field("LeftColor", self.LeftColor);
        field("RightColor", self.RightColor);
        field("SingleColor", self.SingleColor);
    }

    nlohmann::ordered_json ToJson() const override;
};

struct OuterModel : UnitModel {
    NullableString PosePath;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        UnitModel::Visit(self, field);
        field("PosePath", self.PosePath);
    }

    nlohmann::ordered_json ToJson() const override;
};

struct RepeatableModel : BaseModel {};

struct DecorationModel : RepeatableModel {
    NullableString ResPath;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        BaseModel::Visit(self, field);
        field("ResPath", self.ResPath);
    }

    nlohmann::ordered_json ToJson() const override;
};

#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "data/EUnlockType.h"
#include "data/LumpRes.h"
#include "data/PropFieldGroups.h"
#include "platform/io/Nullable.h"

// Prop models: the elements of the catalogue's prop lists and the slots of an outfit.
// Each class lists its stored fields once in `Visit` (base fields first); the JSON
// reader and writer both walk that list. `ToJson` writes a model with the fields of its
// actual class, so a derived model kept behind a base pointer loses nothing.
// The operations that put a model on a body forward to the installed `ModelBehaviour`; the
// models never change themselves, so every operation is const.

class GameObject;
struct Template;

struct BaseModel : PropFields {
    virtual ~BaseModel() = default;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        PropFields::Visit(self, field);
    }

    virtual nlohmann::ordered_json ToJson() const;
};

struct UniqueModel : BaseModel {
    virtual void Load(GameObject& body) const = 0;
    virtual void Unload(GameObject& body) const = 0;
};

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

    void Load(GameObject& body) const override;
    void Unload(GameObject& body) const override;
    // A shallow copy of the model's own class.
    virtual std::shared_ptr<UnitModel> Clone() const { return std::make_shared<UnitModel>(*this); }
    virtual void AddToTemplate(Template& tmpl) const;
    virtual void RemoveFromTemplate(Template& tmpl) const;
    virtual void Record(const std::string& category, int index) const;
};

// The overrides every model class with its own outfit field declares.
#define LUMIDOLL_MODEL_OVERRIDES(Class)                                                          \
    std::shared_ptr<UnitModel> Clone() const override { return std::make_shared<Class>(*this); } \
    void Load(GameObject& body) const override;                                                  \
    void Unload(GameObject& body) const override;                                                \
    void AddToTemplate(Template& tmpl) const override;                                           \
    void RemoveFromTemplate(Template& tmpl) const override;

struct SkinModel : UnitModel {
    LUMIDOLL_MODEL_OVERRIDES(SkinModel)
};

// Bangs, back hair or other hair, told apart by the icon path.
struct HairModel : UnitModel {
    enum class Kind { None, Bang, Back, Other };
    Kind HairKind() const;

    LUMIDOLL_MODEL_OVERRIDES(HairModel)
};

struct UpperModel : UnitModel {
    LUMIDOLL_MODEL_OVERRIDES(UpperModel)
};

struct LowerModel : UnitModel {
    LUMIDOLL_MODEL_OVERRIDES(LowerModel)
};

struct PantsModel : UnitModel {
    LUMIDOLL_MODEL_OVERRIDES(PantsModel)
};

struct DressModel : UnitModel {
    LUMIDOLL_MODEL_OVERRIDES(DressModel)
};

// The stage background; Load takes the background image instead of a body.
struct BackgroundModel : UnitModel {
    std::shared_ptr<UnitModel> Clone() const override { return std::make_shared<BackgroundModel>(*this); }
    void Load(GameObject& image) const override;
    void Unload(GameObject& image) const override;
    void AddToTemplate(Template& tmpl) const override;
    // Every body's outfit gets its own copy of this background.
    void AddToAllTemplate() const;
};

struct EyeModel : UnitModel, EyeFields {
    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        UnitModel::Visit(self, field);
        EyeFields::Visit(self, field);
    }

    nlohmann::ordered_json ToJson() const override;

    LUMIDOLL_MODEL_OVERRIDES(EyeModel)
};

struct OuterModel : UnitModel, OuterFields {
    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        UnitModel::Visit(self, field);
        OuterFields::Visit(self, field);
    }

    nlohmann::ordered_json ToJson() const override;

    LUMIDOLL_MODEL_OVERRIDES(OuterModel)
    // The garment and its arm pose, leaving the arms' colours as they are.
    void LoadWithoutSkin(GameObject& body) const;
    // Takes any outer wear off the body and puts the arms back in the normal pose, uncoloured.
    void UnloadFromTemplate(GameObject& body) const;
};

#undef LUMIDOLL_MODEL_OVERRIDES

struct RepeatableModel : BaseModel {
    virtual void Spawn() const = 0;
};

struct DecorationModel : RepeatableModel {
    NullableString ResPath;

    template <class Self, class Field>
    static void Visit(Self& self, Field&& field) {
        BaseModel::Visit(self, field);
        field("ResPath", self.ResPath);
    }

    nlohmann::ordered_json ToJson() const override;

    void Spawn() const override;
};

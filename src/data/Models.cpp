/*
 * Gives the model records their operations without tying the data layer to the character code.
 * Each call goes through ModelBehaviour::Of to the installed implementation, passing the model
 * itself, so Install has to run before a model is first used. Writing to JSON and telling the hair
 * kind from its icon path need no installed behaviour.
 */
#include "data/Models.h"

#include <stdexcept>

#include "data/ModelBehaviour.h"
#include "data/PlayerRecords.h"
#include "platform/io/JsonRecord.h"

namespace {
// Borrowed, not owned: Install neither copies the behaviour nor deletes the one it replaces.
const ModelBehaviour* installed = nullptr;
}

const ModelBehaviour& ModelBehaviour::Of() {
    if (!installed) throw std::logic_error("no prop behaviour is installed");
    return *installed;
}

void ModelBehaviour::Install(const ModelBehaviour* behaviour) { installed = behaviour; }

// The bodies look alike, but *this has a different static type in each, and that type is what
// WriteValue receives. Sharing the BaseModel version would hand over a UnitModel as a plain
// BaseModel.
nlohmann::ordered_json BaseModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json UnitModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json EyeModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json OuterModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }
nlohmann::ordered_json DecorationModel::ToJson() const { return JsonRecord::detail::WriteValue(*this); }

// The tests run in order and the first match wins, so a path holding both "back" and "other" is
// Back. A missing path is None and must be ruled out before it is searched.
HairModel::Kind HairModel::HairKind() const {
    if (!IconPath) return Kind::None;
    if (IconPath->find("bangs") != std::string::npos) return Kind::Bang;
    if (IconPath->find("back") != std::string::npos) return Kind::Back;
    if (IconPath->find("other") != std::string::npos) return Kind::Other;
    return Kind::None;
}

// The type of *this picks the matching overload in ModelBehaviour. A new wearable class therefore
// needs its line in LUMIDOLL_PROP_BEHAVIOUR as well as one below.
#define LUMIDOLL_FORWARD_WEARABLE(Model)                                                                 \
    void Model::Load(GameObject& body) const { ModelBehaviour::Of().Load(*this, body); }                 \
    void Model::Unload(GameObject& body) const { ModelBehaviour::Of().Unload(*this, body); }             \
    void Model::AddToTemplate(Template& tmpl) const { ModelBehaviour::Of().AddToTemplate(*this, tmpl); } \
    void Model::RemoveFromTemplate(Template& tmpl) const { ModelBehaviour::Of().RemoveFromTemplate(*this, tmpl); }

// BackgroundModel and DecorationModel stay out of this list because their sets of operations
// differ; they are forwarded by hand further down.
LUMIDOLL_FORWARD_WEARABLE(UnitModel)
LUMIDOLL_FORWARD_WEARABLE(SkinModel)
LUMIDOLL_FORWARD_WEARABLE(HairModel)
LUMIDOLL_FORWARD_WEARABLE(UpperModel)
LUMIDOLL_FORWARD_WEARABLE(LowerModel)
LUMIDOLL_FORWARD_WEARABLE(PantsModel)
LUMIDOLL_FORWARD_WEARABLE(DressModel)
LUMIDOLL_FORWARD_WEARABLE(EyeModel)
LUMIDOLL_FORWARD_WEARABLE(OuterModel)

#undef LUMIDOLL_FORWARD_WEARABLE

void UnitModel::Record(const std::string& category, int index) const { ModelBehaviour::Of().Record(*this, category, index); }
void OuterModel::LoadWithoutSkin(GameObject& body) const { ModelBehaviour::Of().LoadWithoutSkin(*this, body); }
// Takes the body, not a Template as the name might suggest.
void OuterModel::UnloadFromTemplate(GameObject& body) const { ModelBehaviour::Of().UnloadFromTemplate(*this, body); }
// Here the target is the background image object rather than a body.
void BackgroundModel::Load(GameObject& image) const { ModelBehaviour::Of().Load(*this, image); }
void BackgroundModel::Unload(GameObject& image) const { ModelBehaviour::Of().Unload(*this, image); }
void BackgroundModel::AddToTemplate(Template& tmpl) const { ModelBehaviour::Of().AddToTemplate(*this, tmpl); }
void BackgroundModel::AddToAllTemplate() const { ModelBehaviour::Of().AddToAllTemplate(*this); }
void DecorationModel::Spawn() const { ModelBehaviour::Of().Spawn(*this); }

// Passes the whole outfit on and returns the Template the behaviour answers with; this outfit is
// const and stays as it is. A null backgroundImage is handed over unchanged.
Template Template::Load(GameObject& body, GameObject* backgroundImage) const {
    return ModelBehaviour::Of().Load(*this, body, backgroundImage);
}

// What the prop models do to a body, an outfit or the stage. The models are records of the data
// layer, but dressing a body needs the character's controllers, so each model operation forwards
// here and the character installs the one implementation when the game starts.
#pragma once

#include <string>

#include "data/Models.h"

class GameObject;
struct Template;

// The operations of one model class that has its own outfit field.
#define LUMIDOLL_WEARABLE_BEHAVIOUR(Model, Kind)                               \
    virtual void Load(const Model& model, GameObject& body) const Kind;        \
    virtual void Unload(const Model& model, GameObject& body) const Kind;      \
    virtual void AddToTemplate(const Model& model, Template& tmpl) const Kind; \
    virtual void RemoveFromTemplate(const Model& model, Template& tmpl) const Kind;

// Every operation once: `= 0` in the interface, `override` in its implementation.
#define LUMIDOLL_PROP_BEHAVIOUR(Kind)                                                               \
    LUMIDOLL_WEARABLE_BEHAVIOUR(UnitModel, Kind)                                                    \
    virtual void Record(const UnitModel& model, const std::string& category, int index) const Kind; \
    LUMIDOLL_WEARABLE_BEHAVIOUR(SkinModel, Kind)                                                    \
    LUMIDOLL_WEARABLE_BEHAVIOUR(HairModel, Kind)                                                    \
    LUMIDOLL_WEARABLE_BEHAVIOUR(UpperModel, Kind)                                                   \
    LUMIDOLL_WEARABLE_BEHAVIOUR(LowerModel, Kind)                                                   \
    LUMIDOLL_WEARABLE_BEHAVIOUR(PantsModel, Kind)                                                   \
    LUMIDOLL_WEARABLE_BEHAVIOUR(DressModel, Kind)                                                   \
    LUMIDOLL_WEARABLE_BEHAVIOUR(EyeModel, Kind)                                                     \
    LUMIDOLL_WEARABLE_BEHAVIOUR(OuterModel, Kind)                                                   \
    virtual void LoadWithoutSkin(const OuterModel& model, GameObject& body) const Kind;             \
    virtual void UnloadFromTemplate(const OuterModel& model, GameObject& body) const Kind;          \
    virtual void Load(const BackgroundModel& model, GameObject& image) const Kind;                  \
    virtual void Unload(const BackgroundModel& model, GameObject& image) const Kind;                \
    virtual void AddToTemplate(const BackgroundModel& model, Template& tmpl) const Kind;            \
    virtual void AddToAllTemplate(const BackgroundModel& model) const Kind;                         \
    virtual void Spawn(const DecorationModel& model) const Kind;                                    \
    virtual Template Load(const Template& outfit, GameObject& body, GameObject* backgroundImage) const Kind;

class ModelBehaviour {
public:
    virtual ~ModelBehaviour() = default;

    // The installed behaviour; a model used before one is installed is a logic error.
    static const ModelBehaviour& Of();
    // Null uninstalls; the behaviour must outlive every model call.
    static void Install(const ModelBehaviour* behaviour);

    LUMIDOLL_PROP_BEHAVIOUR(= 0)
};

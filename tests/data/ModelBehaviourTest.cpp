/*
 * Runs operations of the prop models and of an outfit while no behaviour is installed, and expects
 * each listed call to throw std::logic_error with one fixed message. The fixture removes the
 * behaviour before the test body, which then walks a table of named lambdas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "data/ModelBehaviour.h"
#include "data/PlayerRecords.h"
#include "platform/core/GameObject.h"
#include "support/WorldTest.h"

namespace {

// The data layer alone: no character code has installed the dressing.
class ModelBehaviourTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Comes after the base set-up, so the null is the last setting before the test body runs.
        ModelBehaviour::Install(nullptr);
    }
};

TEST_F(ModelBehaviourTest, EveryOperationWithoutABehaviourIsALogicError) {
    GameObject* body = GameObject::Create("Body");
    Template outfit;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"unit load", [&] { UnitModel().Load(*body); }},
        {"dress unload", [&] { DressModel().Unload(*body); }},
        {"skin into an outfit", [&] { SkinModel().AddToTemplate(outfit); }},
        {"hair out of an outfit", [&] { HairModel().RemoveFromTemplate(outfit); }},
        {"outer without skin", [&] { OuterModel().LoadWithoutSkin(*body); }},
        {"background everywhere", [&] { BackgroundModel().AddToAllTemplate(); }},
        {"decoration", [&] { DecorationModel().Spawn(); }},
        {"outfit", [&] { outfit.Load(*body, nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        // Adds the row's name to a failure, since the rows share the same checks.
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "no prop behaviour is installed");
        }
    }
}

}  // namespace

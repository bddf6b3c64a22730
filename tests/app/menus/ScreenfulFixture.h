// The game scene at one screen shape in one language: the cases of the labels' pixel checks,
// 9:16, 9:20 and 3:4 in the four languages, each named like "540x960_Japanese".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/menus/MenuFixture.h"
#include "localisation/LocialManager.h"
#include "platform/render/Font.h"

struct Screenful {
    int width, height;
};

class ScreenfulFixture : public MenuFixture, public ::testing::WithParamInterface<std::tuple<Screenful, const char*>> {
protected:
    ScreenfulFixture() {
        width = std::get<0>(GetParam()).width;
        height = std::get<0>(GetParam()).height;
        LocialManager::OverridePhoneLanguage(std::get<1>(GetParam()));
        Font::Open();
    }

public:
    static auto Cases() {
        return ::testing::Combine(::testing::Values(Screenful{540, 960}, Screenful{540, 1200}, Screenful{720, 960}),
                                  ::testing::Values("English", "Japanese", "Korean", "ChineseSimplified"));
    }
    static std::string CaseName(const ::testing::TestParamInfo<ParamType>& info) {
        const Screenful screen = std::get<0>(info.param);
        return std::to_string(screen.width) + "x" + std::to_string(screen.height) + "_" + std::get<1>(info.param);
    }
};

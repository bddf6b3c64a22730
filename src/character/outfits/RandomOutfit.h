// A random outfit from what the player may wear: one piece in each category that keeps one, a
// dress or an upper with a bottom, and each other category worn with its chance below. A new
// piece takes one of its colours or keeps its own; the hair pieces share the bangs' colour where
// they offer it. Pinned categories keep what is worn.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "data/PlayerRecords.h"

namespace RandomOutfit {
struct Chance {
    std::string_view code;
    int percent;
};

// How often each category without a kept piece is worn; a category missing here is left off.
inline constexpr std::array<Chance, 14> WornChances{{{"04", 20},
                                                     {"05", 40},
                                                     {"06", 15},
                                                     {"11", 70},
                                                     {"12", 35},
                                                     {"24", 30},
                                                     {"25", 50},
                                                     {"26", 80},
                                                     {"30", 25},
                                                     {"31", 35},
                                                     {"32", 30},
                                                     {"33", 20},
                                                     {"34", 10},
                                                     {"35", 10}}};
// A dress rather than an upper with a bottom.
inline constexpr int DressPercent = 40;
// A new piece in another of its colours rather than its own.
inline constexpr int NewColourPercent = 60;
// The right eye in another colour than the left.
inline constexpr int OddEyesPercent = 10;

// `worn` is what the body wears now; `pinned` says which category codes keep their piece.
Template Roll(const Template& worn, const std::function<bool(std::string_view)>& pinned);
}

// Sprite names from resource paths, as the atlases name them.
#include <gtest/gtest.h>

#include "data/Misc.h"

namespace {

struct PathCase {
    const char* path;
    const char* icon;
    const char* prop;
};

// The icon name is what follows the last slash. In these cases the prop name gains its folder, as
// in Upper_coat3a, when it ends in a or R, but not in 3 or A, nor under initial or initialHair.
// Without a slash both equal the path.
TEST(MiscPaths, TrimIconAndPropPaths) {
    const PathCase cases[] = {
        {"Props/Upper/coat3a", "coat3a", "Upper_coat3a"},
        {"Props/Upper/coat3", "coat3", "coat3"},
        {"Props/initial/skinL", "skinL", "skinL"},
        {"Props/Hair/bangR", "bangR", "Hair_bangR"},
        {"Props/Hair/bangA", "bangA", "bangA"},
        {"Props/initialHair/cap_z", "cap_z", "cap_z"},
        {"coat3a", "coat3a", "coat3a"},
        {"/coat3a", "coat3a", "_coat3a"},
        {"Props/Upper/", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Misc::TrimIconPath(c.path), c.icon) << c.path;
        EXPECT_EQ(Misc::TrimPropPath(c.path), c.prop) << c.path;
    }
}

}  // namespace

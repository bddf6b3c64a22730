// Red dots on the first- and second-level tabs that lead to a new prize, so a prize won at the
// gacha or the sign-in can be found from the bar: a tab shows one while any category it opens
// holds a prize whose own red dot was not taken yet. Redrawn whenever the key-value store
// changes or another first-level tab fills the second level.
#pragma once

#include <string>

#include "platform/core/Component.h"

class FirMenu;
class GameObject;

class TabDots : public Component {
public:
    // Whether the category holds a prize the player has not chosen since winning it.
    static bool HasNewPrize(const std::string& code);
    // Puts the red dot on a tab or item (made the first time), or hides it.
    static void ShowRedDot(GameObject& on, bool shown);

protected:
    void Update() override;

private:
    void Redraw(const FirMenu& first);
    // A tab's dot stands in its top left corner: the open tab's tick and a pinned category's
    // mark hold the top right one.
    static void ShowTabDot(GameObject& tab, bool shown);

    unsigned drawnRevision = 0;
    int drawnFor = -1;  // the first-level tab whose categories the second-level tabs show
    bool drawn = false;
};

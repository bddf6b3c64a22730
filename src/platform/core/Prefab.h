// Object templates: named factories that build a fresh tree, served by path ("Prefabs/AdPopupBox").
#pragma once

#include <functional>
#include <string>
#include <string_view>

class GameObject;

class Prefab {
public:
    // Fills the template's root, which is named after the last part of the path.
    using Builder = std::function<void(GameObject& root)>;

    static void Register(std::string path, Builder build);
    static bool Exists(std::string_view path);

    // With worldPositionStays false the template's placement is local to `parent`; with true it
    // is a world placement. The new tree wakes after it is whole.
    static GameObject* Instantiate(std::string_view path, GameObject* parent, bool worldPositionStays = false);
};

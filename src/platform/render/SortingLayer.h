// The named drawing layers in their fixed order, back to front. A name not in the list draws
// on the first layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SortingLayer {
public:
    static void Define(std::vector<std::string> backToFront);
    static const std::vector<std::string>& layers();
    static int IndexOf(std::string_view name);
};

// A model's copy, typed as the outfit field it goes into.
#pragma once

#include <memory>

template <class Model>
std::shared_ptr<Model> CopyOf(const Model& model) {
    return std::static_pointer_cast<Model>(model.Clone());
}

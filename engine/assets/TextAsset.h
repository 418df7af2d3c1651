#pragma once
// A text kept as content in a bundle, whole.

#include "engine/assets/DataAsset.h"

#include <string>

namespace Engine {

class TextAsset final : public DataAsset {
public:
    std::string text;
};

} // namespace Engine

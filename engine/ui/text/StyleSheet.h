#pragma once
// A set of named rich-text styles kept as content: each name with its opening and closing markup.
// The game hands them to the text renderer's style table when it starts.

#include "engine/assets/DataAsset.h"

#include <string>
#include <vector>

namespace Engine {

class StyleSheet final : public DataAsset {
public:
    struct Style {
        std::string name;
        std::string opening;
        std::string closing;
    };

    std::vector<Style> styles;

    // Registers every style with RichTextStyleSheet (a name registered before is replaced).
    void RegisterAll() const;
};

} // namespace Engine

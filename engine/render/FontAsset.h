#pragma once
// A font as the content names it: the name texts ask for and the font files behind it. Reading
// one from a bundle registers it with the renderer's fonts, so that texts find it by name.

#include "engine/assets/DataAsset.h"

#include <string>

namespace Engine {

class FontAsset final : public DataAsset {
public:
    std::string fontName;
    std::string regularFile;
    // Empty: bold is drawn from the regular face.
    std::string boldFile;

    // Registers the font under fontName.
    void Register() const;
};

} // namespace Engine

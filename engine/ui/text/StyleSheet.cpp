/*
 * Copies an asset's styles into the shared table in list order; the last duplicate wins.
 */
#include "engine/ui/text/StyleSheet.h"

#include "engine/ui/text/RichTextStyleSheet.h"

namespace Engine {

void StyleSheet::RegisterAll() const {
    for (const auto& style : styles) RichTextStyleSheet::Register(style.name, style.opening, style.closing);
}

} // namespace Engine

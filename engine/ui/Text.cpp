#include "engine/ui/Text.h"

namespace Engine {

TextDrawData Text::ToDrawData(float alpha) const {
    TextDrawData d = _data;
    d.color.a *= alpha;
    return d;
}

} // namespace Engine

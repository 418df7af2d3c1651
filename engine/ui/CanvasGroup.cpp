/*
 * Clamps a group's alpha on entry, so 1.5 is kept as 1.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/math/Mathf.h"

namespace Engine {

void CanvasGroup::SetAlpha(float value) { _alpha = Mathf::Clamp01(value); }

} // namespace Engine

#pragma once
// The canned messages of the in-match chat; one message is one value. The lobby carries them as
// 32-bit values.

#include "base/types/Enum.h"

#include <cstdint>

namespace Vexlings {

VX_FLAGS_ENUM(IngameChatMessages, std::int32_t, (None, 0), (Ahahah, 1), (HurryUp, 2), (Damn, 4), (Wtf, 8), (WellPlayed, 16),
              (Ouch, 32), (LikeIt, 64), (TakeThis, 128));

} // namespace Vexlings

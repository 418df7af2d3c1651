/*
 * Computes a fortress's win ratio and registers the rating, match and sales counters in a type
 * descriptor.
 */
#include "models/fortress/FortressRatings.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

float FortressRatings::WinPercentage() const noexcept {
    // Avoids 0 / 0, which would give a value that is not a number; an unplayed fortress ranks as
    // even.
    if (GamesPlayed == 0) return 0.5f;
    // The result is a fraction, not a number up to 100. The casts prevent integer division: 3 won
    // of 4 gives 0.75, not 0.
    return static_cast<float>(GamesWon) / static_cast<float>(GamesPlayed);
}

const TypeDescriptor& FortressRatings::Describe() {
    using R = FortressRatings;
    // WinPercentage is not registered, as it follows from GamesPlayed and GamesWon.
    static const TypeDescriptor descriptor = TypeDescriptor::For<R>("FortressRatings")
                                                 .Field("FortressId", &R::FortressId)
                                                 .Field("EffectivenessRating", &R::EffectivenessRating)
                                                 .Field("StyleRating", &R::StyleRating)
                                                 .Field("FunRating", &R::FunRating)
                                                 .Field("GamesPlayed", &R::GamesPlayed)
                                                 .Field("GamesWon", &R::GamesWon)
                                                 .Field("SoldItemsAmount", &R::SoldItemsAmount)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models

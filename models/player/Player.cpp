#include "models/player/Player.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

void Player::CopyDataFrom(const Player& other) {
    if (&other == this) return;
    for (const MemberDescriptor* member : Describe().Members()) {
        if (member->IsReadOnly()) continue;
        ValueHolder value(member->Type());
        member->CopyTo(&other, value.Get());
        member->Assign(this, value.Get());
    }
}

const TypeDescriptor& Player::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<Player>("Player")
                                                 .Base<VexlingsEntity>()
                                                 .Field("ExperiencePoints", &Player::ExperiencePoints)
                                                 .Field("PortraitId", &Player::PortraitId)
                                                 .Field("MainColor", &Player::MainColor)
                                                 .Field("SecondaryColor", &Player::SecondaryColor)
                                                 .Field("BannerId", &Player::BannerId)
                                                 .Field("BannerPole", &Player::BannerPole)
                                                 .Field("AchievementSeason", &Player::AchievementSeason)
                                                 .Field("AchievementYear", &Player::AchievementYear)
                                                 .Field("AchievementDivision", &Player::AchievementDivision)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models

#include "models/staticdata/DamageDistribution.h"

#include <cmath>

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

namespace {

[[noreturn]] void ThrowUnsupported(DamageType type) {
    throw vx::NotSupportedException(vx::Format("Damage type {0} is not supported", type));
}

} // namespace

float& DamageDistribution::operator[](DamageType type) {
    switch (type) {
    case DamageType::Impact: return Impact;
    case DamageType::Fire: return Fire;
    case DamageType::Electric: return Electric;
    case DamageType::Explosion: return Explosion;
    case DamageType::Heal: return Heal;
    }
    ThrowUnsupported(type);
}

float DamageDistribution::operator[](DamageType type) const {
    return const_cast<DamageDistribution&>(*this)[type];
}

float DamageDistribution::TotalPower() const noexcept {
    return Impact + Fire + Electric + Explosion + Heal;
}

DamageType DamageDistribution::MainDamageType() const noexcept {
    DamageType best = DamageType::Fire;
    float bestValue = Fire;
    const std::pair<DamageType, float> others[] = {
        {DamageType::Electric, Electric}, {DamageType::Explosion, Explosion}, {DamageType::Impact, Impact}, {DamageType::Heal, Heal}};
    for (const auto& [type, value] : others) {
        if (std::fabs(value) > bestValue) {
            best = type;
            bestValue = std::fabs(value);
        }
    }
    return best;
}

void DamageDistribution::Reset() noexcept {
    Impact = Fire = Electric = Explosion = Heal = 0;
}

const TypeDescriptor& DamageDistribution::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<DamageDistribution>("DamageDistribution")
                                                 .Field("Impact", &DamageDistribution::Impact)
                                                 .Field("Fire", &DamageDistribution::Fire)
                                                 .Field("Electric", &DamageDistribution::Electric)
                                                 .Field("Explosion", &DamageDistribution::Explosion)
                                                 .Field("Heal", &DamageDistribution::Heal)
                                                 .Property("TotalPower", &DamageDistribution::TotalPower)
                                                 .Property("MainDamageType", &DamageDistribution::MainDamageType)
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models

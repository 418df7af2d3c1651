#include "models/staticdata/Material.h"

#include "models/json/TypeDescriptor.h"

namespace Vexlings::Models {

float Material::GetValuePerUnit() const {
    float value = ValueModifier;
    for (DamageType type : vx::GetValues<DamageType>()) {
        if (type == DamageType::Heal) continue;
        value *= ValueModifierPerResistance(type);
    }
    return value * DurabilityModifier * Density;
}

float Material::ValueModifierPerResistance(DamageType resistanceType) const {
    const auto found = Resistances.find(resistanceType);
    return found == Resistances.end() ? 1.0f : found->second * 0.5f + 0.5f;
}

const TypeDescriptor& Material::Describe() {
    static const TypeDescriptor descriptor = TypeDescriptor::For<Material>("Material")
                                                 .Base<VexlingsEntity>()
                                                 .Field("Type", &Material::Type)
                                                 .Field("Density", &Material::Density)
                                                 .Field("Restitution", &Material::Restitution)
                                                 .Field("Friction", &Material::Friction)
                                                 .Field("DurabilityModifier", &Material::DurabilityModifier)
                                                 .Field("Resistances", &Material::Resistances)
                                                 .Field("ValueModifier", &Material::ValueModifier)
                                                 .Base<IVersioned>()
                                                 .Build();
    return descriptor;
}

} // namespace Vexlings::Models

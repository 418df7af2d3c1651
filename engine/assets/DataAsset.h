#pragma once
// Base of the data assets that bundles hold beside pictures, sounds and templates (sound sets,
// staged block looks, offsets tables, ...): a named object that releasing its bundle destroys.

#include "engine/core/IDestroyable.h"

#include "base/types/Object.h"

#include <string>

namespace Engine {

class DataAsset : public vx::Object, public IDestroyable {
public:
    // The asset's name: its file name without extension.
    std::string name;

    void DestroyNow() override { MarkDestroyed(); }
};

} // namespace Engine

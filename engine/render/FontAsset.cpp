/*
 * Hands the asset's name and its two font files to the shared renderer's font registry.
 */
#include "engine/render/FontAsset.h"

#include "engine/render/FontRegistry.h"
#include "engine/render/RenderServer.h"
#include "engine/render/Renderer.h"

namespace Engine {

void FontAsset::Register() const { Renderer::server().fonts().Register(fontName, regularFile, boldFile); }

} // namespace Engine

#pragma once
// Loads an image file into a texture through a routine: the file is read or downloaded and decoded
// on a worker while the routine waits, and the texture is its result. A missing or unreadable file,
// or a download that fails, fails the handler with a FileNotFoundException, or, when the reader is
// told not to throw, ends with no texture.

#include "runtime/routines/Coroutine.h"

#include "base/types/ObjectRef.h"

#include <memory>
#include <string>

namespace Engine { class Texture2D; }

namespace Vexlings::Game::Utils {

class TextureReader {
public:
    using TextureCallbacks = std::shared_ptr<Battlefield::GUI::Callbacks<vx::ObjectRef<Engine::Texture2D>>>;
    using Routine = std::shared_ptr<Coroutines::Coroutine<std::string, vx::ObjectRef<Engine::Texture2D>>>;

    explicit TextureReader(bool throwIfNotFound) : _throwIfNotFound(throwIfNotFound) {}

    // Starts the loading routine in the frame-update segment. `path` is a file path, a "file:" URI or
    // an https URL (plain http only from this machine); other schemes count as a file not found.
    Routine LoadAsync(std::string path, TextureCallbacks callbacks) const;

private:
    bool _throwIfNotFound;
};

} // namespace Vexlings::Game::Utils

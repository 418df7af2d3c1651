/*
 * Turns a font name and style into an open SDL_ttf face in two steps: a table of names gives the
 * file, then a cache keyed by file, style and size gives the face. Registering a name again
 * changes only later lookups; faces already open stay cached until the registry is destroyed, so a
 * returned pointer must not be used after that.
 */
#include "engine/render/FontRegistry.h"

#include "engine/core/Debug.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

namespace Engine {

namespace {
struct Faces {
    std::string regular;
    std::string bold;
};
} // namespace

struct FontRegistry::Impl {
    bool ttfReady = false;
    Faces defaults{kDefaultRegularFile, kDefaultBoldFile};
    std::map<std::string, Faces> names;
    // (file, synthetic bold, italic, size) -> face
    std::map<std::tuple<std::string, bool, bool, int>, TTF_Font*> open;
    std::set<std::string> failedFiles;
};

FontRegistry::FontRegistry() : _impl(std::make_unique<Impl>()) {
    // TTF_Init counts its callers, so every registry can pair it with its own TTF_Quit.
    _impl->ttfReady = TTF_Init() == 0;
    if (!_impl->ttfReady) Debug::LogError(std::string("Font rendering is unavailable: ") + TTF_GetError());
}

FontRegistry::~FontRegistry() {
    // Faces have to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    // Failed opens left null entries.
    for (auto& entry : _impl->open)
        if (entry.second) TTF_CloseFont(entry.second);
    if (_impl->ttfReady) TTF_Quit();
}

void FontRegistry::Register(const std::string& name, const std::string& regularFile, const std::string& boldFile) {
    _impl->names[name] = Faces{regularFile, boldFile};
}

void FontRegistry::SetDefault(const std::string& regularFile, const std::string& boldFile) {
    _impl->defaults = Faces{regularFile, boldFile};
}

bool FontRegistry::IsRegistered(const std::string& name) const { return _impl->names.count(name) != 0; }

std::string FontRegistry::Resolve(const std::string& name, bool bold) const {
    auto it = _impl->names.find(name);
    const Faces& faces = it != _impl->names.end() ? it->second : _impl->defaults;
    return bold && !faces.bold.empty() ? faces.bold : faces.regular;
}

_TTF_Font* FontRegistry::Open(const std::string& name, bool bold, bool italic, int pixelSize) {
    if (!_impl->ttfReady || pixelSize <= 0) return nullptr;
    std::string file = Resolve(name, bold);
    // True when both weights resolve to the same file, so the bold look must come from a style
    // flag.
    bool syntheticBold = bold && file == Resolve(name, false);
    auto key = std::make_tuple(file, syntheticBold, italic, pixelSize);
    auto it = _impl->open.find(key);
    if (it != _impl->open.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (_impl->failedFiles.insert(file).second)
            Debug::LogError("Could not open font '" + file + "': " + TTF_GetError());
    } else {
        int style = (syntheticBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(font, style);
    }
    // Failures are stored as null too, so the same key is not tried on disk again.
    _impl->open.emplace(key, font);
    return font;
}

} // namespace Engine

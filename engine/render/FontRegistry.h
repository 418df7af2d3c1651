#pragma once
// Maps the font names the system asks for to font files and keeps the opened faces per pixel size.
// Unknown names fall back to the default face (DejaVu Sans, the placeholder font). Main thread only.

#include <memory>
#include <string>

struct _TTF_Font;

namespace Engine {

class FontRegistry {
public:
    static constexpr const char* kDefaultRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // `boldFile` empty: bold is synthesised from the regular face.
    void Register(const std::string& name, const std::string& regularFile, const std::string& boldFile = {});
    void SetDefault(const std::string& regularFile, const std::string& boldFile = {});
    bool IsRegistered(const std::string& name) const;
    // The file a name resolves to.
    std::string Resolve(const std::string& name, bool bold) const;

    // The face for a name, style and pixel size, opened on first use; null when the file can't be
    // opened (logged once per file).
    _TTF_Font* Open(const std::string& name, bool bold, bool italic, int pixelSize);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine

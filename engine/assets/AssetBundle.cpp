#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetTypes.h"
#include "engine/assets/TemplateReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/IDestroyable.h"
#include "engine/core/Loop.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include "base/errors/Exception.h"
#include "base/io/FileDescriptor.h"
#include "base/io/TextFile.h"
#include "base/text/InvariantText.h"
#include "base/types/TypeName.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Engine {

namespace {

std::map<std::string, vx::ObjectRef<AssetBundle>>& OpenBundles() {
    static std::map<std::string, vx::ObjectRef<AssetBundle>> open;
    return open;
}

const bool g_resetHooked = (Loop::AddResetHook([] { AssetBundle::UnloadAllAssetBundles(true); }), true);

// The key of a file in the table of open bundles.
std::string FileKey(const std::string& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

// A bundle file's bytes as read from disk.
struct FileBytes {
    std::shared_ptr<const std::uint8_t[]> data;
    std::size_t size = 0;
};

// The whole file in one read into a buffer of its size, left uninitialised until the read fills
// it: a bundle is read once when opened, and reading it in blocks would copy it again as a buffer
// grows. The file is opened once and asked its kind and size through the open descriptor (no
// stream, no look-ups of the path by name again). A file that changes while it is read is read
// again the plain way, as it is then.
std::optional<FileBytes> ReadFile(const std::string& path) {
    // Not blocking: a named pipe given as a bundle is refused below instead of waited on.
    const vx::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.IsOpen()) return std::nullopt;
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const auto size = static_cast<std::size_t>(info.st_size);
    // One byte more than the size asks for the end of the file in the same read: a regular file's
    // read comes back short only at its end, so a file still of its size reads exactly `size`.
    auto data = std::make_unique_for_overwrite<std::uint8_t[]>(size + 1);
    std::size_t got = 0;
    while (got <= size) {
        const std::size_t wanted = size + 1 - got;
        const ::ssize_t n = ::read(file.Get(), data.get() + got, wanted);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < wanted) break;
    }
    if (got == size) return FileBytes{std::move(data), size};
    try {
        auto bytes = std::make_shared<const std::vector<std::uint8_t>>(vx::TextFile::ReadAllBytes(path));
        return FileBytes{std::shared_ptr<const std::uint8_t[]>(bytes, bytes->data()), bytes->size()};
    } catch (const vx::Exception&) {
        return std::nullopt;
    }
}

std::string_view FileName(std::string_view path) { return AssetBundleFile::FileName(path); }
std::string_view BareName(std::string_view path) { return AssetBundleFile::BareName(path); }

// A bundle name inside a link may only name a file of the same folder.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void DestroyLoaded(vx::Object& object) {
    if (object.IsDestroyed()) return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) DestroyImmediate(sceneObject);
    else if (auto* destroyable = dynamic_cast<IDestroyable*>(&object)) destroyable->DestroyNow();
}

// Texture settings: how the picture is sampled and, for pictures that are also sprites, the sprite.
std::vector<vx::ObjectRef<vx::Object>> DecodeTexture(std::span<const std::uint8_t> content, const std::string& name,
                                                     IAssetReadContext& context) {
    const auto [settings, png] = AssetBundleFile::UnpackTexture(content);
    auto texture = vx::MakeObject<Texture2D>(1, 1);
    if (!texture->LoadImage(png))
        throw vx::FormatException("The picture of '" + name + "' cannot be decoded");
    texture->name = name;
    std::vector<vx::ObjectRef<vx::Object>> objects{texture};

    AssetFields fields(settings, context, name);
    fields.Read("filter", [&](const AssetField& f) {
        const std::string& mode = f.AsString();
        if (mode == "Point") texture->filterMode = FilterMode::Point;
        else if (mode == "Bilinear") texture->filterMode = FilterMode::Bilinear;
        else if (mode == "Trilinear") texture->filterMode = FilterMode::Trilinear;
        else f.Fail("'" + mode + "' is not a filter mode");
    });
    fields.Read("wrap", [&](const AssetField& f) {
        const std::string& mode = f.AsString();
        if (mode == "Repeat") texture->wrapMode = TextureWrapMode::Repeat;
        else if (mode == "Clamp") texture->wrapMode = TextureWrapMode::Clamp;
        else f.Fail("'" + mode + "' is not a wrap mode");
    });
    fields.Read("sprite", [&](const AssetField& f) {
        AssetFields sprite = f.AsFields();
        Rect rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        Vector2 pivot(0.5f, 0.5f);
        float pixelsPerUnit = 100.0f;
        SpriteBorder border;
        sprite.Read("rect", [&](const AssetField& v) { rect = v.AsRect(); });
        sprite.Read("pivot", [&](const AssetField& v) { pivot = v.AsVector2(); });
        sprite.Read("pixelsPerUnit", [&](const AssetField& v) { pixelsPerUnit = v.AsFloat(); });
        sprite.Read("border", [&](const AssetField& v) {
            const Rect b = v.AsRect();
            border = SpriteBorder{b.x, b.y, b.width, b.height};
        });
        vx::ObjectRef<Sprite> made;
        try {
            made = Sprite::Create(texture, rect, pivot, pixelsPerUnit, border);
        } catch (const vx::Exception& e) {
            f.Fail(e.Message());
        }
        made->name = name;
        objects.push_back(made);
    });
    return objects;
}

} // namespace

// The objects made from the bundle's entries, and which entries are being made (a link back to one
// of those is circular).
struct AssetBundle::Loaded {
    enum class State : std::uint8_t { NotLoaded, Loading, Loaded, Failed };
    std::vector<State> states;
    std::vector<std::vector<vx::ObjectRef<vx::Object>>> objects;
    // The bundles this one's links have opened, by bundle name, kept while both stay open. An open
    // bundle is what its file held when it was opened, read once; where its links lead is part of
    // that and is not looked up again (a walk of every folder of the path) at each link. A linked
    // bundle closed since is looked up afresh; this bundle's closing forgets them all.
    std::map<std::string, vx::ObjectRef<AssetBundle>, std::less<>> linked;
};

// The reading of one entry: links to other assets go through the bundle.
class AssetBundle::Reading final : public IAssetReadContext {
public:
    Reading(AssetBundle& bundle, std::string owner) : _bundle(bundle), _owner(std::move(owner)) {}

    vx::ObjectRef<vx::Object> LoadLinked(const AssetLink& link, AssetTypeQuery type) override {
        return _bundle.LoadLinked(link, type);
    }
    void Defer(const ObjectLink&, AssetTypeQuery, std::function<void(vx::ObjectRef<vx::Object>)>) override {
        throw vx::FormatException("Links to template objects exist only inside templates");
    }
    void Report(std::string problem) override { _bundle.Problem("'" + _owner + "' in " + _bundle._name + ": " + problem); }

private:
    AssetBundle& _bundle;
    std::string _owner;
};

AssetBundle::AssetBundle(std::string path, AssetBundleFile file)
    : _path(std::move(path)), _name(FileName(_path)), _file(std::move(file)), _loaded(std::make_unique<Loaded>()) {
    const auto& entries = _file.entries();
    _loaded->states.assign(entries.size(), Loaded::State::NotLoaded);
    _loaded->objects.resize(entries.size());
}

AssetBundle::~AssetBundle() = default;

vx::ObjectRef<AssetBundle> AssetBundle::Register(const std::string& key, AssetBundleFile file) {
    vx::ObjectRef<AssetBundle> bundle(new AssetBundle(key, std::move(file)));
    bundle->_key = key;
    OpenBundles()[key] = bundle;
    return bundle;
}

vx::ObjectRef<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) { return Open(FileKey(path), path); }

vx::ObjectRef<AssetBundle> AssetBundle::LoadFromCanonicalFile(const std::string& canonicalPath) {
    return Open(canonicalPath, canonicalPath);
}

vx::ObjectRef<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    return OpenAsync(FileKey(path), path);
}

vx::ObjectRef<AssetBundleCreateRequest> AssetBundle::LoadFromCanonicalFileAsync(const std::string& canonicalPath) {
    return OpenAsync(canonicalPath, canonicalPath);
}

vx::ObjectRef<AssetBundle> AssetBundle::Open(const std::string& key, const std::string& path) {
    if (const auto open = OpenBundles().find(key); open != OpenBundles().end()) return open->second;
    const auto bytes = ReadFile(key);
    if (!bytes) return {};
    try {
        return Register(key, AssetBundleFile::Parse(bytes->data, bytes->size));
    } catch (const vx::Exception& e) {
        Debug::LogError("The asset bundle '" + path + "' cannot be opened: " + e.Message());
        return {};
    }
}

vx::ObjectRef<AssetBundleCreateRequest> AssetBundle::OpenAsync(const std::string& key, const std::string& path) {
    vx::ObjectRef<AssetBundleCreateRequest> request(new AssetBundleCreateRequest());
    auto finish = [request, key, path](const std::optional<FileBytes>& bytes) {
        // Opened meanwhile by a synchronous load: that bundle is the one.
        if (const auto open = OpenBundles().find(key); open != OpenBundles().end()) request->_bundle = open->second;
        else if (bytes) {
            try {
                request->_bundle = Register(key, AssetBundleFile::Parse(bytes->data, bytes->size));
            } catch (const vx::Exception& e) {
                Debug::LogError("The asset bundle '" + path + "' cannot be opened: " + e.Message());
            }
        }
        request->Complete();
    };
    // The file is read in the next frame's main-thread turn: a frame later whatever the machine, so
    // that routines waiting on it behave the same in every run.
    MainThreadDispatcher::Enqueue([finish, key] { finish(ReadFile(key)); });
    return request;
}

std::vector<vx::ObjectRef<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<vx::ObjectRef<AssetBundle>> bundles;
    for (const auto& [key, bundle] : OpenBundles()) bundles.push_back(bundle);
    return bundles;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    for (const auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllObjects);
}

bool AssetBundle::Contains(std::string_view assetName) const { return !Candidates(assetName).empty(); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(_file.entries().size());
    for (const auto& entry : _file.entries()) names.push_back(vx::ToLowerAscii(entry.path));
    return names;
}

std::vector<std::size_t> AssetBundle::Candidates(std::string_view assetName) const {
    // The entries whose bare name is the name, and those whose bare name is the name's bare name:
    // two runs of the table, each in the bundle's order.
    // Whatever answers to a name has that name, or the name's own bare name, as its bare name: a
    // lookup compares the few entries of those two keys.
    using NamedEntry = AssetBundleFile::NamedEntry;
    const auto& table = _file.byBareName();
    const auto run = [&table](std::uint64_t key) {
        return std::equal_range(table.begin(), table.end(), NamedEntry{key, 0},
                                [](const NamedEntry& a, const NamedEntry& b) { return a.key < b.key; });
    };
    const std::uint64_t key = AssetBundleFile::NameKey(assetName);
    const std::uint64_t bareKey = AssetBundleFile::NameKey(BareName(assetName));
    const auto named = run(key);
    const auto bare = bareKey != key ? run(bareKey) : std::make_pair(table.end(), table.end());
    // A full path first, then a file name, then a bare name; within each, the bundle's order.
    const auto& entries = _file.entries();
    std::vector<std::size_t> found;
    for (std::string_view (*part)(std::string_view) : {+[](std::string_view path) { return path; }, &FileName, &BareName}) {
        auto a = named.first, b = bare.first;
        while (a != named.second || b != bare.second) {
            const bool fromA = b == bare.second || (a != named.second && a->entry < b->entry);
            const std::size_t index = (fromA ? a++ : b++)->entry;
            if (vx::EqualsIgnoreCase(part(entries[index].path), assetName) &&
                std::find(found.begin(), found.end(), index) == found.end())
                found.push_back(index);
        }
    }
    return found;
}

vx::ObjectRef<vx::Object> AssetBundle::LoadAsset(std::string_view assetName, AssetTypeQuery type) {
    if (_unloaded) return {};
    for (std::size_t index : Candidates(assetName))
        for (const auto& object : Objects(index))
            if (type.accepts(*object)) return object;
    return {};
}

vx::ObjectRef<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, AssetTypeQuery type) {
    vx::ObjectRef<AssetBundleRequest> request(new AssetBundleRequest());
    vx::ObjectRef<AssetBundle> self(this);
    MainThreadDispatcher::Enqueue([self, request, name = std::string(assetName), type] {
        request->_asset = self->LoadAsset(name, type);
        request->Complete();
    });
    return request;
}

std::vector<vx::ObjectRef<vx::Object>> AssetBundle::LoadAllAssets() {
    std::vector<vx::ObjectRef<vx::Object>> all;
    if (_unloaded) return all;
    for (std::size_t i = 0; i < _file.entries().size(); ++i)
        if (const auto& objects = Objects(i); !objects.empty()) all.push_back(objects.front());
    return all;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (_unloaded) return;
    _unloaded = true;
    vx::ObjectRef<AssetBundle> keep(this);
    if (const auto open = OpenBundles().find(_key); open != OpenBundles().end() && open->second.get() == this)
        OpenBundles().erase(open);
    _loaded->linked.clear();
    if (!unloadAllLoadedObjects) return;
    for (auto& objects : _loaded->objects) {
        for (auto& object : objects) DestroyLoaded(*object);
        objects.clear();
    }
}

const std::vector<vx::ObjectRef<vx::Object>>& AssetBundle::Objects(std::size_t index) {
    auto& state = _loaded->states[index];
    if (state == Loaded::State::Loading)
        throw vx::FormatException("'" + std::string(_file.entries()[index].path) + "' links back to itself");
    if (state != Loaded::State::NotLoaded) return _loaded->objects[index];
    state = Loaded::State::Loading;
    try {
        _loaded->objects[index] = Decode(index);
        state = Loaded::State::Loaded;
    } catch (const std::exception& e) {
        state = Loaded::State::Failed;
        const std::string message = "'" + std::string(_file.entries()[index].path) + "' in " + _name + " cannot be read: " + e.what();
        Problem(message);
        Debug::LogError(message);
    }
    return _loaded->objects[index];
}

std::vector<vx::ObjectRef<vx::Object>> AssetBundle::Decode(std::size_t index) {
    const AssetBundleEntry& entry = _file.entries()[index];
    // A raw entry is read where it lies in the file's bytes, which the bundle keeps.
    std::vector<std::uint8_t> inflated;
    const std::span<const std::uint8_t> content = _file.Content(index, inflated);
    const std::string name(BareName(entry.path));
    Reading reading(*this, std::string(entry.path));
    if (entry.type == "Texture2D") return DecodeTexture(content, name, reading);
    if (entry.type == "AudioClip") return {AudioClip::LoadWav(content, name)};
    if (entry.type == "Prefab") return {TemplateReader::Read(AssetValue::Decode(content), name, reading)};
    const auto* type = AssetTypes::FindData(entry.type);
    if (!type) throw vx::FormatException("the asset type '" + std::string(entry.type) + "' is not known");
    const AssetValue values = AssetValue::Decode(content);
    vx::ObjectRef<vx::Object> asset = type->create(name);
    AssetFields fields(values, reading, std::string(entry.type));
    type->read(*asset, fields);
    return {asset};
}

vx::ObjectRef<vx::Object> AssetBundle::LoadLinked(const AssetLink& link, AssetTypeQuery type) {
    vx::ObjectRef<vx::Object> found;
    const std::string wanted = link.bundle.empty() ? _name : link.bundle;
    if (wanted == _name) {
        for (std::size_t index : Candidates(link.path)) {
            for (const auto& object : Objects(index))
                if (type.accepts(*object)) {
                    found = object;
                    break;
                }
            if (found) break;
        }
    } else {
        if (!IsPlainFileName(wanted)) throw vx::FormatException("'" + wanted + "' is not a bundle name");
        auto& linked = _loaded->linked;
        auto other = linked[wanted];
        if (!other.alive() || other->isUnloaded()) {
            const auto folder = std::filesystem::path(_path).parent_path();
            other = LoadFromFile((folder / wanted).string());
            if (other) linked[wanted] = other;
            else linked.erase(wanted);
        }
        if (other) found = other->LoadAsset(link.path, type);
    }
    if (!found)
        throw vx::FormatException("the linked asset '" + wanted + ":" + link.path + "' is missing or is not a " +
                                  vx::ShortTypeName(*type.type));
    return found;
}

void AssetBundle::Problem(std::string text) { _problems.push_back(std::move(text)); }

} // namespace Engine

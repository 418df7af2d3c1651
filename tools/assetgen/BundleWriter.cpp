/*
 * Turns the described assets of one bundle into the items of its bundle file. Write passes each
 * asset in order to Make, which checks the keys, settles the one kind and builds the payload
 * through PlaceholderPainter, ToneWriter or ToValue. ToValue calls itself down through lists and
 * objects and turns link objects into link values. Faults are thrown where they are found, and
 * Write catches them once to put the asset's place in front of the message.
 */
#include "tools/assetgen/BundleWriter.h"

#include "tools/assetgen/PlaceholderPainter.h"
#include "tools/assetgen/ToneWriter.h"

#include "engine/assets/AssetBundleFile.h"

#include <set>
#include <stdexcept>

namespace Vexlings::Tools::AssetGen {

namespace {

using Engine::AssetValue;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

Engine::AssetBundleFile::Item Make(const AssetSource& asset) {
    const Json& d = asset.description;
    const std::set<std::string> keys{"path", "prefab", "picture", "sprite", "filter", "wrap", "sound", "type", "fields"};
    for (const auto& [key, value] : d.items())
        if (!keys.contains(key)) Fail("unknown key '" + key + "'");
    // Each contains gives a bool, so the sum counts the kinds: a picture with a sound gives 2, a
    // lone path gives 0, and both fail. The branches below rely on exactly one being present.
    const int kinds = d.contains("prefab") + d.contains("picture") + d.contains("sound") + d.contains("type");
    if (kinds != 1) Fail("an asset is exactly one of a prefab, a picture, a sound or a typed data asset");

    if (d.contains("prefab")) {
        if (!d["prefab"].is_object()) Fail("a prefab is an object");
        return {asset.path, "Prefab", BundleWriter::ToValue(d["prefab"]).Encode(), true};
    }
    if (d.contains("picture")) {
        const auto texture = PlaceholderPainter::Paint(d["picture"]);
        AssetValue settings;
        if (d.contains("filter")) settings.Set("filter", BundleWriter::ToValue(d["filter"]));
        if (d.contains("wrap")) settings.Set("wrap", BundleWriter::ToValue(d["wrap"]));
        if (d.contains("sprite") && d["sprite"] != false) {
            // A sprite given as an object may bring its own pixelsPerUnit; one given as true
            // starts as an empty map and takes the scale the picture was painted at.
            AssetValue sprite = d["sprite"].is_object() ? BundleWriter::ToValue(d["sprite"]) : AssetValue(AssetValue::Map{});
            if (!sprite.Find("pixelsPerUnit"))
                sprite.Set("pixelsPerUnit", static_cast<double>(PlaceholderPainter::PixelsPerUnit(d["picture"])));
            settings.Set("sprite", sprite);
        }
        // With no filter, wrap or sprite nothing was set and the value is still null; the texture
        // is packed with an empty map instead.
        if (settings.isNull()) settings = AssetValue(AssetValue::Map{});
        return {asset.path, "Texture2D", Engine::AssetBundleFile::PackTexture(settings, texture->EncodeToPNG()), false};
    }
    // Sounds are stored raw, as pictures are: the tones shrink by a quarter to a third at best, and
    // inflating them at every load costs far more than reading those bytes from the file does.
    if (d.contains("sound")) return {asset.path, "AudioClip", ToneWriter::Write(d["sound"]), false};
    // The other three kinds have returned, so "type" must be present here. That matters because
    // the const operator[] is undefined for a missing key.
    if (!d["type"].is_string()) Fail("\"type\" names a data asset type");
    return {asset.path, d["type"].get<std::string>(), BundleWriter::ToValue(d.value("fields", Json::object())).Encode(), true};
}

} // namespace

AssetValue BundleWriter::ToValue(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null: return AssetValue();
    case Json::value_t::boolean: return AssetValue(value.get<bool>());
    // Whole numbers become 64-bit integers whether signed or not, while 5.0 is parsed as a float
    // and stays a double.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return AssetValue(value.get<std::int64_t>());
    case Json::value_t::number_float: return AssetValue(value.get<double>());
    case Json::value_t::string: return AssetValue(value.get<std::string>());
    case Json::value_t::array: {
        AssetValue::List list;
        for (const auto& item : value) list.push_back(ToValue(item));
        return AssetValue(std::move(list));
    }
    case Json::value_t::object: {
        if (value.contains("$asset")) {
            if (value.size() != 1 || !value["$asset"].is_string()) Fail("an asset link is {\"$asset\": \"bundle:path\"}");
            const std::string text = value["$asset"].get<std::string>();
            // The first colon splits the link: "ui:icons/a" gives bundle "ui" and path "icons/a".
            // Without a colon the bundle stays empty, which stands for the same bundle.
            const auto colon = text.find(':');
            if (colon == std::string::npos) return AssetValue(Engine::AssetLink{"", text});
            return AssetValue(Engine::AssetLink{text.substr(0, colon), text.substr(colon + 1)});
        }
        if (value.contains("$object")) {
            if (value.size() != 1 || !value["$object"].is_string()) Fail("an object link is {\"$object\": \"Path#Component\"}");
            const std::string text = value["$object"].get<std::string>();
            const auto hash = text.find('#');
            if (hash == std::string::npos) return AssetValue(Engine::ObjectLink{text, ""});
            return AssetValue(Engine::ObjectLink{text.substr(0, hash), text.substr(hash + 1)});
        }
        AssetValue::Map map;
        for (const auto& [key, item] : value.items()) {
            // A misspelt link key such as "$aset" stops here instead of being stored as an
            // ordinary field.
            if (key.starts_with("$")) Fail("'" + key + "' is not a known link");
            map.push_back({key, ToValue(item)});
        }
        return AssetValue(std::move(map));
    }
    default: Fail("values are null, booleans, numbers, texts, lists and objects");
    }
}

std::vector<std::uint8_t> BundleWriter::Write(const BundleSource& bundle) {
    std::vector<Engine::AssetBundleFile::Item> items;
    items.reserve(bundle.assets.size());
    for (const auto& asset : bundle.assets) {
        try {
            items.push_back(Make(asset));
        } catch (const std::exception& e) {
            // The text becomes "origin: bundle:path: reason", so a fault deep inside a shape or a
            // nested value still leads back to its source.
            Fail(asset.origin + ": " + bundle.name + ":" + asset.path + ": " + e.what());
        }
    }
    return Engine::AssetBundleFile::Write(items);
}

} // namespace Vexlings::Tools::AssetGen

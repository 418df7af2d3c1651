#include "models/json/JsonSettings.h"

#include "models/player/PlayerDeserializer.h"
#include "models/json/ValueType.h"

namespace Vexlings::Models::Extensions {

namespace {

const std::shared_ptr<Game::Data::PlayerDeserializer>& SharedPlayerConverter() {
    static const auto converter = std::make_shared<Game::Data::PlayerDeserializer>();
    return converter;
}

} // namespace

const JsonConverter* JsonSettings::FindConverter(const ValueType& type) const noexcept {
    for (const auto& converter : Converters)
        if (converter->CanConvert(type)) return converter.get();
    return nullptr;
}

const JsonSettings& JsonSettings::Shared() {
    static const JsonSettings settings = [] {
        JsonSettings built;
        built.Converters.push_back(SharedPlayerConverter());
        return built;
    }();
    return settings;
}

Game::Data::PlayerDeserializer& JsonSettings::SharedPlayerDeserializer() {
    return *SharedPlayerConverter();
}

} // namespace Vexlings::Models::Extensions

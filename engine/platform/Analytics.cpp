/*
 * Screens each event by flag, name and size, then hands it to the log, which does the storing and
 * writing. User details travel the same path as records of kind "user", but their result codes are
 * dropped.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/Application.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/ServiceSlot.h"


namespace Engine {

LocalAnalytics::LocalAnalytics(std::filesystem::path eventsFile, bool enabled)
    : _log(std::move(eventsFile)), _enabled(enabled) {}

// Affects later events only: lines already queued in the log are still written.
void LocalAnalytics::SetEnabled(bool enabled) { _enabled = enabled; }

AnalyticsResult LocalAnalytics::Record(const char* kind, std::string_view name, const AnalyticsData& data) {
    if (!_enabled) return AnalyticsResult::AnalyticsDisabled;
    if (name.empty()) return AnalyticsResult::InvalidData;
    _log.Append(AnalyticsRecord{kind, std::string(name), data});
    return AnalyticsResult::Ok;
}

AnalyticsResult LocalAnalytics::StandardEvent(std::string_view name, const AnalyticsData& data) {
    return Record("standard", name, data);
}

AnalyticsResult LocalAnalytics::CustomEvent(std::string_view name, const AnalyticsData& data) {
    // Ten values pass and eleven are refused, before the enabled flag or the name is looked at.
    if (data.size() > kMaxCustomEventValues) return AnalyticsResult::TooManyItems;
    return Record("custom", name, data);
}

void LocalAnalytics::SetUserGender(AnalyticsGender gender) {
    const char* text = gender == AnalyticsGender::Male ? "male" : gender == AnalyticsGender::Female ? "female" : "unknown";
    Record("user", "gender", AnalyticsData{{"gender", std::string(text)}});
}

void LocalAnalytics::SetUserBirthYear(int year) {
    Record("user", "birth_year", AnalyticsData{{"birth_year", static_cast<std::int64_t>(year)}});
}

namespace {

std::shared_ptr<Analytics> FromSettings() {
    // An absolute path in the setting replaces the persistent data folder, as path's operator/
    // does.
    const std::filesystem::path file = std::filesystem::path(Application::persistentDataPath()) /
                                       BuildSettings::Get("AnalyticsEventsFile", "AnalyticsEvents.jsonl");
    // Only the exact text "false" switches recording off; "False" or "0" leaves it on.
    return std::make_shared<LocalAnalytics>(file, BuildSettings::Get("AnalyticsEnabled", "true") != "false");
}

ServiceSlot<Analytics> g_instance(&FromSettings);

} // namespace

std::shared_ptr<Analytics> Analytics::Instance() { return g_instance.Get(); }

void Analytics::SetInstance(std::shared_ptr<Analytics> analytics) { g_instance.Set(std::move(analytics)); }

} // namespace Engine

/*
 * Turns game events into calls on two back ends: the engine's analytics, which takes named values,
 * and a second SDK, which takes colon-separated design ids and typed events. Log names the
 * positional parameters and uses the event's number as an index into a constant table; the row's
 * function reads the parameters, sends the calls and stores the engine's answer through a
 * reference. Exceptions raised on that path end in one error line. LogSingleValue skips the table
 * for frequent single numbers. The marketing SDK's start and the user attributes stand apart from
 * this path.
 */
#include "utils/analytics/AnalyticsExtensions.h"

#include "runtime/LoggedInPlayer.h"
#include "utils/analytics/IapDetails.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/player/PlayerFull.h"
#include "utils/exceptions/AnalyticsDataException.h"
#include "utils/settings/CurrencySpentDetails.h"
#include "utils/settings/ItemTransactionDetails.h"

#include "base/errors/Exception.h"
#include "base/text/Concat.h"
#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "base/text/Parse.h"
#include "engine/core/Debug.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/MarketingSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <string_view>
#include <typeinfo>

#include <cxxabi.h>

namespace Vexlings::Game::Utils {

namespace analytics_detail {

// Gives the type names shown in the conversion warnings and errors. Built-in types get fixed
// names, others their demangled name without the namespace.
std::string TypeName(const std::type_info& type) {
    if (type == typeid(bool)) return "Boolean";
    if (type == typeid(std::int8_t) || type == typeid(char)) return "SByte";
    if (type == typeid(std::uint8_t)) return "Byte";
    if (type == typeid(std::int16_t)) return "Int16";
    if (type == typeid(std::uint16_t)) return "UInt16";
    if (type == typeid(std::int32_t)) return "Int32";
    if (type == typeid(std::uint32_t)) return "UInt32";
    // std::int64_t is long on some platforms and long long on others, and the two are distinct
    // types to typeid; naming both covers either case. The unsigned line below does the same.
    if (type == typeid(std::int64_t) || type == typeid(long long)) return "Int64";
    if (type == typeid(std::uint64_t) || type == typeid(unsigned long long)) return "UInt64";
    if (type == typeid(float)) return "Single";
    if (type == typeid(double) || type == typeid(long double)) return "Double";
    if (type == typeid(std::string)) return "String";
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free and not
    // with delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "A::B::Item" becomes "Item". A template name is left whole, because its last "::" may lie
    // inside the angle brackets: cutting "A::List<B::Item>" there would leave "Item>".
    if (name.find('<') == std::string::npos) {
        if (const auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
    }
    return name;
}

} // namespace analytics_detail

namespace {

using Engine::AnalyticsData;
using Engine::AnalyticsResult;
using Engine::AnalyticsValue;
using Category = AnalyticsExtensions::AnalyticsDesignCategory;
using Event = VexlingsAnalyticsEvent;
namespace Names = Engine::AnalyticsStandardEvent;

constexpr std::string_view kSocialNetwork = "facebook";

// The ad network named with ad events, a setting of the build.
std::string AdNetwork() { return Engine::BuildSettings::Get("AnalyticsAdNetwork", "local_ads"); }

// A text of exactly one character among the letters, the digits and - _ . , ( ) ! ?
bool _allowedDesignIdCharacters(char c) {
    // The limit of 0x80 keeps this to ASCII whatever the locale says, so the bytes of a multi-byte
    // UTF-8 character are refused one by one.
    if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) return true;
    return std::string_view("-_.,()!?").find(c) != std::string_view::npos;
}

bool IsBlank(std::string_view text) { return vx::TrimWhiteSpace(text).empty(); }

std::string Trim(std::string_view text) { return std::string(vx::TrimWhiteSpace(text)); }

// The days, with their fraction, since the logged-in player registered; 0 when nobody is logged in.
double TotalDaysSinceRegistration() {
    const auto player = Utils::LoggedInPlayer::Get();
    if (player == nullptr) return 0.0;
    return ModelsExtensions::GetTimeSinceRegistration(player.get()).TotalDays();
}

// Drops the characters a design id does not allow instead of replacing them: "Fire Axe:2" becomes
// "FireAxe2". The colon has to go because it separates the parts of an id. An empty or blank text
// comes back unchanged, and a text made only of refused characters comes back empty.
std::string SanitizeDesignId(const std::string& id) {
    if (id.empty() || IsBlank(id)) return id;
    std::string result;
    for (char c : id)
        if (_allowedDesignIdCharacters(c)) result += c;
    return result;
}

// Builds the parameter part of Log's error line, for example "a: 1, b: 2". It accepts null, since
// the failure being reported may be that there were no parameters. Absent values are left to
// ToString.
std::string EntriesToString(const AnalyticsParameters* parameters) {
    if (!parameters) return "No parameters provided";
    std::string text;
    for (const auto& [key, value] : *parameters) text += vx::Format("{0}: {1}, ", key, value.ToString());
    while (!text.empty() && (text.back() == ',' || text.back() == ' ')) text.pop_back();
    return text;
}

template <class T>
std::string RequestedTypeName() {
    // Reflected enumerations carry their own name; other types go through the type information.
    if constexpr (vx::ReflectedEnum<T>) return std::string(vx::EnumTraits<T>::Name());
    else return analytics_detail::TypeName(typeid(T));
}

// The standard conversion of a value to T: numbers between numeric types (integers rounded half to
// even, out of range an overflow), texts parsed, anything to text; other conversions are invalid.
template <class T>
T Convert(const AnalyticsParameter& parameter) {
    if constexpr (std::is_same_v<T, std::string>) {
        return parameter.ToString();
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        // A value without a numeric form gets a second chance as text; if it is not a text either,
        // the cast is invalid.
        std::optional<long double> number = parameter.ToNumber();
        if (!number) {
            const std::string* text = parameter.As<std::string>();
            if (!text) throw vx::InvalidCastException(vx::Format("Invalid cast from '{0}' to '{1}'.", parameter.TypeName(),
                                                             RequestedTypeName<T>()));
            const std::string trimmed = Trim(*text);
            // A reflected enumeration is looked up from its text and returned at once, without
            // passing through the numeric steps below.
            if constexpr (vx::ReflectedEnum<T>) {
                T parsed{};
                if (!vx::TryParseEnum<T>(trimmed, parsed)) throw vx::FormatException();
                return parsed;
            } else {
                double parsed = 0.0;
                // Text is held to a stricter rule than numbers: for an integer target the text
                // "3.5" is a format error, while the number 3.5 goes on to the rounding below and
                // becomes 4.
                if (!vx::TryParse(trimmed, parsed) || (std::is_integral_v<T> && parsed != std::trunc(parsed)))
                    throw vx::FormatException("Input string was not in a correct format.");
                number = parsed;
            }
        }
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(*number);
        } else {
            using Integer = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>;
            using I = typename Integer::type;
            // With the default rounding mode, ties go to the even neighbour: 2.5 gives 2 and 3.5
            // gives 4.
            const long double rounded = std::nearbyint(*number);
            // The range is tested before the cast, because casting an out-of-range floating value
            // to an integer is undefined. For a 16-bit target the limit is 32767, so 40000 throws.
            // NaN and the infinities are caught by the first test.
            if (!std::isfinite(rounded) || rounded < static_cast<long double>(std::numeric_limits<I>::min()) ||
                rounded > static_cast<long double>(std::numeric_limits<I>::max()))
                throw vx::OverflowException(
                    vx::Format("Value was either too large or too small for an {0}.", RequestedTypeName<T>()));
            return static_cast<T>(static_cast<I>(rounded));
        }
    } else {
        // Records end here: they can be read only when the stored type is exactly the requested
        // one, which GetParameter tries before converting.
        throw vx::InvalidCastException(
            vx::Format("Invalid cast from '{0}' to '{1}'.", parameter.TypeName(), RequestedTypeName<T>()));
    }
}

// The present value named "Param_" and the index.
const AnalyticsParameter& FindParameter(const AnalyticsParameters* parameters, int parameterIndex) {
    // This must match the names the list-taking overload of Log gives: its first value is
    // "Param_0". A caller that passes its own names to the other overload cannot be served by
    // index unless it uses the same pattern.
    const std::string key = "Param_" + std::to_string(parameterIndex);
    if (!parameters) throw AnalyticsDataException("Parameters is null");
    const auto found = std::find_if(parameters->begin(), parameters->end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found == parameters->end()) {
        // The error lists the names that were present, joined as "a|b|c", so a misnamed parameter
        // can be spotted from the log alone.
        std::string keys;
        for (const auto& entry : *parameters) keys += (keys.empty() ? "" : "|") + entry.first;
        throw AnalyticsDataException("Cannot find a parameter named '" + key + "' in parameters (" + keys + ")");
    }
    if (!found->second.HasValue()) throw AnalyticsDataException("The parameter named '" + key + "' is null");
    return found->second;
}

// Reads one parameter as T. An exact type match is returned silently; anything else logs a warning
// and is converted, so an int 5 read as a 16-bit integer gives 5 plus a warning. A missing or null
// parameter, or an impossible conversion, throws, which makes Log give up the rest of the event.
template <class T>
T GetParameter(const AnalyticsParameters* parameters, int parameterIndex = 0) {
    const AnalyticsParameter& parameter = FindParameter(parameters, parameterIndex);
    if (const T* value = parameter.As<T>()) return *value;
    Engine::Debug::LogWarning(vx::Format(
        "Analyitcs - GetParameter: result ({0}, {1}) is not of requested type ({2}). Trying to convert it anyway...",
        parameter.ToString(), parameter.TypeName(), RequestedTypeName<T>()));
    return Convert<T>(parameter);
}

// Pairs the values with new names by position and ignores the old names, unlike GetParameter,
// which searches by name. The count must match exactly: one value too many or too few throws, so a
// wrong call is not sent under shifted names.
AnalyticsParameters UseWithDifferentNames(const AnalyticsParameters* parameters,
                                          const std::vector<std::string>& newNames) {
    if (!parameters) throw AnalyticsDataException("'Parameters' is null");
    if (parameters->size() != newNames.size())
        throw AnalyticsDataException(
            vx::Format("parameter count {0} doesn't match new names ({1})", parameters->size(), newNames.size()));
    AnalyticsParameters renamed;
    renamed.reserve(newNames.size());
    for (std::size_t i = 0; i < newNames.size(); ++i) renamed.emplace_back(newNames[i], (*parameters)[i].second);
    return renamed;
}

// What the engine's analytics can carry of a value: yes/no, numbers and texts as they are,
// anything else (an enumeration, a record) as its text.
AnalyticsValue ToEngineValue(const AnalyticsParameter& parameter) {
    // An absent value stays absent for the engine and does not become an empty text or a zero.
    if (!parameter.HasValue()) return std::monostate{};
    if (const bool* flag = parameter.As<bool>()) return *flag;
    if (const std::string* text = parameter.As<std::string>()) return *text;
    // The floating types are all carried as double, the widest floating form the engine's value
    // takes here.
    if (parameter.As<float>() || parameter.As<double>() || parameter.As<long double>())
        return static_cast<double>(*parameter.ToNumber());
    // The comparison is by exact type, so an enumeration does not pass as its underlying integer
    // and falls through to its text.
    const auto& type = parameter.Value().type();
    const bool integral = type == typeid(std::int8_t) || type == typeid(std::uint8_t) || type == typeid(char) ||
                          type == typeid(std::int16_t) || type == typeid(std::uint16_t) ||
                          type == typeid(std::int32_t) || type == typeid(std::uint32_t) ||
                          type == typeid(std::int64_t) || type == typeid(std::uint64_t) ||
                          type == typeid(long long) || type == typeid(unsigned long long);
    // Integers of each listed width travel as one signed 64-bit form.
    if (integral) return static_cast<std::int64_t>(*parameter.ToNumber());
    return parameter.ToString();
}

AnalyticsData ToEngineData(const AnalyticsParameters& parameters) {
    AnalyticsData data;
    data.reserve(parameters.size());
    for (const auto& [key, value] : parameters) data.emplace_back(key, ToEngineValue(value));
    return data;
}

// Keeps "no text" apart from an empty text: the former is sent as an absent value.
AnalyticsValue OptionalText(const std::optional<std::string>& text) {
    if (text) return *text;
    return std::monostate{};
}

// Joins the parts with colons: "A", "B" and "c" give "A:B:c". A missing, empty or blank third part
// is left out together with its colon, giving "A:B" and not "A:B:".
std::string DesignId(std::string_view categoryName, std::string_view eventName, const std::optional<std::string>& thirdPart) {
    if (thirdPart && !thirdPart->empty() && !IsBlank(*thirdPart))
        return vx::Concat({categoryName, ":", eventName, ":", *thirdPart});
    return vx::Concat({categoryName, ":", eventName});
}

std::string DesignId(Category category, Event eventType, const std::optional<std::string>& thirdPart) {
    return DesignId(ToString(category), ToString(eventType), thirdPart);
}

void TrackDesignEvent(Category category, Event eventType, const std::optional<std::string>& thirdPart = std::nullopt,
                      std::optional<double> value = std::nullopt) {
    const std::string id = DesignId(category, eventType, thirdPart);
    // An event without a value uses the SDK's own call for that, so it is not recorded as a value
    // of 0.
    if (value) Engine::AnalyticsSdk::Instance()->AddDesignEvent(id, *value);
    else Engine::AnalyticsSdk::Instance()->AddDesignEvent(id);
}

// This form builds the id from the category and the given sections alone; the event's name does
// not appear in it. Category "A" with the sections "x" and "y" gives "A:x:y".
void TrackDesignEvent(Category category, double amount, const std::vector<std::string>& sections) {
    std::string id = ToString(category);
    for (const auto& section : sections) id += ":" + section;
    Engine::AnalyticsSdk::Instance()->AddDesignEvent(id, amount);
}

// One design event per entry: a number as the value of the key's event, a text appended to the key.
void TrackDesignEvent(Category category, Event eventType, const AnalyticsParameters* parameters) {
    if (!parameters) throw AnalyticsDataException("Parameters is null");
    for (const auto& [key, value] : *parameters) {
        // The check runs entry by entry, so the entries ahead of a null one have already been sent
        // when this throws.
        if (!value.HasValue()) throw AnalyticsDataException("The value of '" + key + "' is null");
        const std::string text = value.ToString();
        const std::string trimmed = Trim(text);
        float number = 0.0f;
        // The text decides, not the stored type, so the text "12" counts as a number too. For
        // category A and event B, kills = 3 gives "A:B:kills" with the value 3, and map = "Ice
        // Cave" gives "A:B:map:IceCave" without a value.
        if (vx::TryParse(trimmed, number))
            TrackDesignEvent(category, eventType, key, static_cast<double>(number));
        else
            TrackDesignEvent(category, eventType, key + ":" + SanitizeDesignId(text));
    }
}

// Names the build's ad network with each event and takes rewarded video as the type unless told
// otherwise.
void TrackAdEvent(Engine::AnalyticsAdAction action, const std::string& placementId,
                  Engine::AnalyticsAdType adType = Engine::AnalyticsAdType::RewardedVideo) {
    Engine::AnalyticsSdk::Instance()->AddAdEvent(action, adType, AdNetwork(), placementId);
}

AnalyticsResult Standard(std::string_view name, const AnalyticsData& data = {}) {
    return Engine::Analytics::Instance()->StandardEvent(name, data);
}

AnalyticsResult Custom(const std::string& name, const AnalyticsData& data = {}) {
    return Engine::Analytics::Instance()->CustomEvent(name, data);
}

// The standard ad events: rewarded, from the game's ad network, with the caller's two values.
AnalyticsResult StandardAdEvent(std::string_view name, const AnalyticsParameters& renamed) {
    // The two fixed entries come first and the caller's renamed values follow in their own order.
    AnalyticsData data{{"rewarded", true}, {"network", AdNetwork()}};
    for (auto& entry : ToEngineData(renamed)) data.push_back(std::move(entry));
    return Standard(name, data);
}

// The transaction id is optional and is sent as an absent value when there is none; the amount is
// widened to double for the engine.
AnalyticsData ItemTransactionData(const ItemTransactionDetails& details) {
    return {{"currency_type", std::string("soft")},
            {"transaction_context", details.Cause},
            {"amount", static_cast<double>(details.Quantity)},
            {"item_id", details.Id},
            {"item_type", ToString(details.ItemType)},
            {"transaction_id", OptionalText(details.TransactionId)}};
}

// Used for events outside the table and for single values. For events in the table a result other
// than Ok is only returned to the caller, without a log line.
void LogUnexpectedResult(const std::string& eventName, AnalyticsResult result) {
    if (result != AnalyticsResult::Ok)
        Engine::Debug::LogWarning(vx::Format("Unable to log event '({0})' to Analytics: {1}", eventName,
                                             Engine::ToString(result)));
}

// One event being reported: its parameters, and the engine's answer so far, which the error line
// shows when a later call of the same event fails.
struct EventReport {
    Event event;
    const AnalyticsParameters* parameters;
    // Refers to the local result in Log, so an answer stored here survives an exception thrown
    // later in the same handler. A handler should therefore assign it before it makes the next
    // call that may fail.
    AnalyticsResult& result;

    template <class T>
    T Parameter(int index) const {
        return GetParameter<T>(parameters, index);
    }
    std::string Text(int index) const { return Parameter<std::string>(index); }
};

// The engine call and the second SDK's call of one event.
using Reporter = void (*)(EventReport&);

// The handler is a plain function pointer, which lets the table be a compile-time constant; its
// lambdas must stay without captures, or they would no longer convert.
struct EventRow {
    Event event;
    Reporter report;
};

// Serves both directions of an item's movement. Acquiring is a source and any other event a sink,
// so this handler must stay tied to the two item rows of the table.
void ReportItemTransaction(EventReport& r) {
    const auto details = r.Parameter<ItemTransactionDetails>(0);
    const bool acquired = r.event == Event::ItemAcquired;
    r.result = Standard(acquired ? Names::ItemAcquired : Names::ItemSpent, ItemTransactionData(details));
    Engine::AnalyticsSdk::Instance()->AddResourceEvent(
        acquired ? Engine::AnalyticsResourceFlow::Source : Engine::AnalyticsResourceFlow::Sink,
        ToString(details.ItemType), details.Quantity, details.Cause, details.Id);
}

// The ad events: the standard event with the caller's two values renamed, and the second SDK's ad
// event where there is one.
void ReportAd(EventReport& r, std::string_view name, std::optional<Engine::AnalyticsAdAction> action) {
    // The renaming and the reading both come before the first send: with a wrong number of values,
    // or without a "Param_0", it throws here and neither back end hears of the ad. The order of
    // the two names is the order in which callers pass the values.
    const AnalyticsParameters renamed = UseWithDifferentNames(r.parameters, {"placement_id", "reward_boost"});
    const std::string placementId = r.Text(0);
    r.result = StandardAdEvent(name, renamed);
    // Skipped ads come without an action and are reported to the engine only.
    if (action) TrackAdEvent(*action, placementId);
}

void ReportChatMessage(EventReport& r) {
    r.result = Standard(Names::ChatMessageSent);
    TrackDesignEvent(Category::Chat, r.event);
}

// The engine gets one achievement event for both kinds and tells them apart by the id; the design
// event tells them apart by the event's name.
void ReportMissionCompleted(EventReport& r) {
    const bool daily = r.event == Event::DailyMissionCompleted;
    r.result = Standard(Names::AchievementUnlocked,
                        {{"achievement_id", std::string(daily ? "daily_mission" : "weekly_mission")}});
    TrackDesignEvent(Category::Missions, r.event);
}

// Shared by three events. Accepting an invitation has a standard event of its own, the other two
// are shares, and only a finished replay recording is marked as a video.
void ReportSocialShare(EventReport& r) {
    r.result = Standard(r.event == Event::AcceptFacebookInvite ? Names::SocialShareAccept : Names::SocialShare,
                        {{"share_type", std::string(r.event == Event::ReplayRecordingCompleted ? "video" : "invite")},
                         {"social_network", std::string(kSocialNetwork)}});
    TrackDesignEvent(Category::Social, r.event);
}

// Reported through LogSingleValue only.
void ReportNothing(EventReport&) {}

void ReportSelection(EventReport& r) {
    // The last branch takes whatever is not a race or a skin, so another event routed here would
    // be reported as a weapon.
    const char* name = r.event == Event::RaceSelected ? "race" : r.event == Event::SkinSelected ? "skin" : "weapon";
    const AnalyticsParameters renamed = UseWithDifferentNames(r.parameters, {name});
    const std::string selected = r.Text(0);
    // The engine gets the selection as a value under the new name, while the design event below
    // carries it as the third part of its id.
    r.result = Custom(ToString(r.event), ToEngineData(renamed));
    TrackDesignEvent(Category::MatchStats, r.event, selected);
}

// One row per event, in the order of the events.
constexpr EventRow kEventTable[] = {
    {Event::LevelUp,
     [](EventReport& r) {
         // Read as a 16-bit integer: a level stored in another numeric type is converted with a
         // warning, and one above 32767 throws before anything is sent.
         const auto level = r.Parameter<std::int16_t>(0);
         r.result = Standard(Names::LevelUp, {{"level_index", static_cast<std::int64_t>(level)}});
         // The level is part of the id and the value is the player's age in days. Level 7 reached
         // after two and a half days gives "Level:Level_7" with 2.5.
         Engine::AnalyticsSdk::Instance()->AddDesignEvent(vx::Format("Level:Level_{0}", level),
                                                          TotalDaysSinceRegistration());
     }},
    {Event::FirstInteraction, [](EventReport& r) { r.result = Standard(Names::FirstInteraction); }},
    {Event::TutorialStarted,
     [](EventReport& r) {
         r.result = Standard(Names::TutorialStart);
         TrackDesignEvent(Category::Tutorial, r.event, std::nullopt, TotalDaysSinceRegistration());
     }},
    {Event::TutorialStepCompleted,
     [](EventReport& r) {
         const auto step = r.Parameter<std::int32_t>(0);
         // Only the engine receives the step's index; the design event carries the days since
         // registration as its value.
         r.result = Standard(Names::TutorialStep, {{"step_index", static_cast<std::int64_t>(step)}});
         TrackDesignEvent(Category::Tutorial, r.event, std::nullopt, TotalDaysSinceRegistration());
     }},
    {Event::TutorialCompleted, [](EventReport& r) { r.result = Standard(Names::TutorialComplete); }},
    {Event::GemsStoreShown,
     [](EventReport& r) {
         r.result = Standard(Names::StoreOpened, {{"type", std::string("premium")}});
         TrackDesignEvent(Category::GemsShop, r.event);
     }},
    {Event::GemsPurchaseSelected,
     [](EventReport& r) {
         const std::string itemId = r.Text(0);
         r.result = Standard(Names::StoreItemClick, {{"type", std::string("premium")}, {"item_id", itemId}});
         TrackDesignEvent(Category::GemsShop, r.event, itemId);
     }},
    {Event::GemsPurchased,
     [](EventReport& r) {
         // The details are a record, so the caller must pass exactly this type: there is no
         // conversion to it from text or numbers.
         const auto details = r.Parameter<ApiProxy::IapDetails>(0);
         r.result = Standard(Names::IapTransaction, {{"transaction_context", details.Context},
                                                     {"price", static_cast<double>(details.LocalizedPrice)},
                                                     {"item_id", details.Item.Id},
                                                     {"item_type", details.ItemType},
                                                     {"transaction_id", details.TransactionId}});
         const float cents = details.LocalizedPrice * 100.0f;
         Engine::AnalyticsSdk::Instance()->AddBusinessEvent(details.CurrencyCode, static_cast<int>(cents),
                                                            details.ItemType, details.Item.Id, details.Context);
     }},
    {Event::UnlockPanelShown,
     [](EventReport& r) {
         // Both texts are read before the first send, so a missing name does not leave a lone
         // store-opened event behind.
         const std::string itemId = r.Text(0);
         const std::string itemName = r.Text(1);
         r.result = Standard(Names::StoreOpened, {{"type", std::string("soft")}});
         // The first answer is stored before the second call is made. If that call throws, the
         // error line still shows how the first one went; otherwise both answers are combined into
         // one.
         const AnalyticsResult opened = r.result;
         r.result = opened | Standard(Names::StoreItemClick,
                                      {{"type", std::string("soft")}, {"item_id", itemId}, {"item_name", itemName}});
     }},
    {Event::ItemAcquired, &ReportItemTransaction},
    {Event::ItemConsumed, &ReportItemTransaction},
    {Event::AdOffer, [](EventReport& r) { ReportAd(r, Names::AdOffer, Engine::AnalyticsAdAction::Request); }},
    {Event::AdStart, [](EventReport& r) { ReportAd(r, Names::AdStart, Engine::AnalyticsAdAction::Loaded); }},
    {Event::AdComplete, [](EventReport& r) { ReportAd(r, Names::AdComplete, Engine::AnalyticsAdAction::Show); }},
    {Event::AdSkip, [](EventReport& r) { ReportAd(r, Names::AdSkip, std::nullopt); }},
    {Event::AdRewarded,
     [](EventReport& r) {
         const std::string placementId = r.Text(0);
         r.result = Standard(Names::PostAdAction,
                             {{"rewarded", true}, {"network", AdNetwork()}, {"placement_id", placementId}});
         TrackAdEvent(Engine::AnalyticsAdAction::RewardReceived, placementId);
     }},
    {Event::PushNotificationClick,
     [](EventReport& r) {
         const std::string messageId = r.Text(0);
         const std::string notificationType = r.Text(1);
         r.result = Standard(Names::PushNotificationClick,
                             {{"message_id", messageId}, {"notification_type", notificationType}});
     }},
    {Event::VocalMessageSent, &ReportChatMessage},
    {Event::ChatMessageSent, &ReportChatMessage},
    {Event::DailyMissionCompleted, &ReportMissionCompleted},
    {Event::WeeklyMissionCompleted, &ReportMissionCompleted},
    {Event::ConnectedWithFacebook,
     [](EventReport& r) {
         r.result = Standard(Names::UserSignup, {{"authorization_network", std::string(kSocialNetwork)}});
         TrackDesignEvent(Category::Social, r.event);
     }},
    {Event::SendFacebookInvite, &ReportSocialShare},
    {Event::AcceptFacebookInvite, &ReportSocialShare},
    {Event::ReplayRecordingCancelled,
     [](EventReport& r) {
         r.result = Custom(ToString(r.event));
         TrackDesignEvent(Category::Social, r.event);
     }},
    {Event::ReplayRecordingCompleted, &ReportSocialShare},
    {Event::GameEnded,
     [](EventReport& r) {
         // The names given by the caller reach both back ends unchanged here, because this row
         // does not rename its parameters. The engine gets one event with all values, the second
         // SDK one design event per value.
         r.result = Custom(ToString(r.event), r.parameters ? ToEngineData(*r.parameters) : AnalyticsData{});
         TrackDesignEvent(Category::MatchStats, r.event, r.parameters);
     }},
    {Event::SpecialMoveDamageToVexlings, &ReportNothing},
    {Event::SpecialMoveDamageToFortress, &ReportNothing},
    {Event::WeaponDamageToVexlings, &ReportNothing},
    {Event::WeaponDamageToFortress, &ReportNothing},
    {Event::VideoBoost,
     [](EventReport& r) {
         // The two values are matched by position, outcome first and boost second, and go to the
         // engine alone.
         r.result = Custom(ToString(r.event), ToEngineData(UseWithDifferentNames(r.parameters, {"outcome", "boost"})));
     }},
    {Event::MatchFound,
     [](EventReport& r) {
         // The engine receives the values in their stored types under the new names. The typed
         // reads below serve the design event, which has the match type in its id and the waiting
         // time as its value.
         const AnalyticsParameters renamed = UseWithDifferentNames(r.parameters, {"matchtype", "waittime"});
         const std::string matchType = r.Text(0);
         const auto waitTime = r.Parameter<float>(1);
         r.result = Custom(ToString(r.event), ToEngineData(renamed));
         TrackDesignEvent(Category::Matchmaking, r.event, matchType, static_cast<double>(waitTime));
     }},
    {Event::RematchCount,
     [](EventReport& r) {
         const AnalyticsParameters renamed = UseWithDifferentNames(r.parameters, {"count"});
         const auto count = r.Parameter<std::int32_t>(0);
         r.result = Custom(ToString(r.event), ToEngineData(renamed));
         TrackDesignEvent(Category::MatchStats, r.event, std::nullopt, static_cast<double>(count));
     }},
    {Event::RankChanged,
     [](EventReport& r) {
         // The parameter is fetched without GetParameter, because the standing comes from the
         // value's own RankedStanding. A value that has none is refused with the same kind of
         // error as a failed conversion.
         const AnalyticsParameter& status = FindParameter(r.parameters, 0);
         const auto standing = status.RankedStanding();
         if (!standing)
             throw vx::InvalidCastException(
                 vx::Format("Invalid cast from '{0}' to 'RankedStatus'.", status.TypeName()));
         // Only the second SDK is told. Season and year form the first level, the rank the second
         // and the division the third; the points lose their fraction, 1234.9 being sent as 1234.
         Engine::AnalyticsSdk::Instance()->AddProgressionEvent(
             Engine::AnalyticsProgressionStatus::Complete, vx::Format("{0} {1}", standing->SeasonName, standing->Year),
             standing->RankName, std::to_string(standing->Division),
             static_cast<int>(std::trunc(standing->AbsoluteRankedPoints)));
     }},
    {Event::RaceSelected, &ReportSelection},
    {Event::SkinSelected, &ReportSelection},
    {Event::WeaponSelected, &ReportSelection},
    {Event::WorkshopTimeSpent,
     [](EventReport& r) {
         const AnalyticsParameters renamed = UseWithDifferentNames(r.parameters, {"minutes_spent"});
         const auto minutes = r.Parameter<float>(0);
         r.result = Custom(ToString(r.event), ToEngineData(renamed));
         TrackDesignEvent(Category::Workshop, r.event, std::nullopt, static_cast<double>(minutes));
     }},
    {Event::CurrencySpent,
     [](EventReport& r) {
         // Sent to the second SDK only: the price is the value, and the id runs from the category
         // through the currency and the item's type to the item's id.
         const auto details = r.Parameter<CurrencySpentDetails>(0);
         TrackDesignEvent(Category::CurrencySpent, static_cast<double>(details.Price),
                          {ToString(details.CurrencyType), details.UnlockedItemType, details.ItemId});
     }},
};

constexpr std::size_t kEventCount = std::size(kEventTable);

// Log picks a row by the event's number, so row i must belong to event number i. The check fails
// the build when a row is misplaced or left out in the middle. It cannot notice an event added at
// the end of the enumeration without a row; Log would report that one as uncategorized.
constexpr bool InEventOrder() {
    for (std::size_t i = 0; i < kEventCount; ++i)
        if (static_cast<std::size_t>(kEventTable[i].event) != i) return false;
    return true;
}
static_assert(InEventOrder(), "one row per event, in the order of the events");

} // namespace

std::string AnalyticsExtensions::MarketingAppId() {
    return Engine::BuildSettings::Get("MarketingAppId", "com.vexlings.game");
}

std::string AnalyticsExtensions::MarketingApiToken() { return Engine::BuildSettings::Get("MarketingApiToken"); }

// The SDK gets its identifier, token and log level before it is started, so the order of the two
// calls matters.
void AnalyticsExtensions::StartMarketingSdk() {
    auto sdk = Engine::MarketingSdk::Instance();
    sdk->Configure(MarketingAppId(), MarketingApiToken(), Engine::MarketingLogLevel::Warn);
    sdk->Start();
}

// Takes values without names and calls them "Param_0", "Param_1" and so on, the names the handlers
// look up. The values are moved out of the list, which is this function's own copy.
AnalyticsResult AnalyticsExtensions::Log(VexlingsAnalyticsEvent eventType, std::vector<AnalyticsParameter> parameters) {
    // An empty list is passed on as no parameters at all, so a handler that needs one fails with
    // the message for missing parameters.
    if (parameters.empty()) return Log(eventType, std::optional<AnalyticsParameters>());
    AnalyticsParameters named;
    named.reserve(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i)
        named.emplace_back("Param_" + std::to_string(i), std::move(parameters[i]));
    return Log(eventType, std::optional<AnalyticsParameters>(std::move(named)));
}

AnalyticsResult AnalyticsExtensions::Log(VexlingsAnalyticsEvent eventType,
                                         const std::optional<AnalyticsParameters>& parameters) {
    // The answer until a handler stores one. It is also what the caller gets back when a handler
    // fails before its engine call or makes none, so it does not show whether the second SDK was
    // reached.
    AnalyticsResult result = AnalyticsResult::InvalidData;
    const AnalyticsParameters* entries = parameters ? &*parameters : nullptr;
    try {
        // Guards the table access: an event numbered past the last row goes to the general branch
        // below.
        if (static_cast<std::size_t>(eventType) < kEventCount) {
            EventReport report{eventType, entries, result};
            kEventTable[static_cast<std::size_t>(eventType)].report(report);
        } else {
            // Without a row, the event's number serves as its name for the engine, and its design
            // events are filed as uncategorized. The parameters keep the names they arrived with.
            const std::string name = std::to_string(static_cast<int>(eventType));
            if (entries && !entries->empty()) {
                result = Custom(name, ToEngineData(*entries));
                TrackDesignEvent(Category::Uncategorized, eventType, entries);
            } else {
                result = Custom(name);
                TrackDesignEvent(Category::Uncategorized, eventType);
            }
            LogUnexpectedResult(name, result);
        }
    } catch (...) {
        // Failures stop here, so that reporting an event does not break the game code that
        // triggered it. The line shows the engine's answer as it stood, which tells whether the
        // failure came before or after the engine call.
        Engine::Debug::LogError(vx::Format(
            "Unable to properly send Analytics log to API. Event type: {0} | Result: {1} | Parameters: {2} | "
            "Exception: {3}",
            ToString(eventType), Engine::ToString(result), EntriesToString(entries),
            vx::DescribeException(std::current_exception())));
    }
    return result;
}

// Sends one number to both back ends without a table row or parameter list. Unlike Log it catches
// nothing, so an exception from either back end reaches the caller.
AnalyticsResult AnalyticsExtensions::LogSingleValue(VexlingsAnalyticsEvent eventType, float value,
                                                    AnalyticsDesignCategory designCategory,
                                                    const std::optional<std::string>& thirdStageIdentifier) {
    // A match's end sends dozens of these: each name is made once, and the texts are built in place.
    const std::string eventName = ToString(eventType);
    const std::string categoryName = ToString(designCategory);
    const bool hasThirdPart = thirdStageIdentifier && !thirdStageIdentifier->empty() && !IsBlank(*thirdStageIdentifier);
    AnalyticsData data;
    data.reserve(1);
    // The reference into the list stays valid because no second entry is added; the key is
    // completed in place on the next line.
    std::string& key = data.emplace_back(categoryName, static_cast<double>(value)).first;
    // The engine's key keeps the third part as given, while the design id gets the reduced form.
    // With category A, event B and "Fire Axe", the key is "A|Fire Axe" and the id "A:B:FireAxe".
    if (hasThirdPart) key.append(1, '|').append(*thirdStageIdentifier);
    const AnalyticsResult result = Custom(eventName, data);
    // The design event's third part keeps the characters a design id allows.
    const std::optional<std::string> designPart =
        hasThirdPart ? std::optional<std::string>(SanitizeDesignId(*thirdStageIdentifier)) : std::nullopt;
    // If the reduction leaves nothing of the third part, DesignId drops it and the number is filed
    // under category and event alone.
    Engine::AnalyticsSdk::Instance()->AddDesignEvent(DesignId(categoryName, eventName, designPart), static_cast<double>(value));
    LogUnexpectedResult(eventName, result);
    return result;
}

void AnalyticsExtensions::SetGender(Models::Extensions::Gender gender) {
    using Models::Extensions::Gender;
    // Not available is sent as unknown, which replaces a gender set earlier; a value outside the
    // three cases sends nothing and leaves the earlier one in place.
    switch (gender) {
    case Gender::NotAvailable: Engine::Analytics::Instance()->SetUserGender(Engine::AnalyticsGender::Unknown); break;
    case Gender::Male: Engine::Analytics::Instance()->SetUserGender(Engine::AnalyticsGender::Male); break;
    case Gender::Female: Engine::Analytics::Instance()->SetUserGender(Engine::AnalyticsGender::Female); break;
    default: break;
    }
}

void AnalyticsExtensions::SetUserBirthYear(int year) { Engine::Analytics::Instance()->SetUserBirthYear(year); }

void AnalyticsExtensions::SetFacebookId(const std::string& /*facebookId*/) {}

} // namespace Vexlings::Game::Utils

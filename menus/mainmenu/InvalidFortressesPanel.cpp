/*
 * Names the player's invalid fortresses in a message box and remembers which row versions were
 * named. ShowIfNeeded passes the cached fortresses and the stored history to ToNotify, and shows
 * the box if something is left. RecordNotified runs from the box's success handler and merges the
 * named row versions into the history. ReadHistory and WriteHistory translate between the
 * preference text and the map.
 */
#include "menus/mainmenu/InvalidFortressesPanel.h"

#include "data/Cache.h"
#include "models/extensions/ModelsExtensions.h"
#include "models/fortress/FortressFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "utils/prefs/Prefs.h"

#include "base/text/Format.h"
#include "engine/core/Debug.h"

#include <charconv>
#include <string_view>

namespace Vexlings::Game::Menu {

namespace {

// The whole text must be one number in the range of T: "12" passes, while "12x", " 12" and an
// empty text fail.
template <class T>
bool ReadNumber(std::string_view text, T& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

} // namespace

InvalidFortressesPanel::History InvalidFortressesPanel::ReadHistory(const std::string& stored) {
    std::vector<std::string_view> parts;
    std::string_view rest(stored);
    while (!rest.empty()) {
        const auto bar = rest.find('|');
        const std::string_view part = rest.substr(0, bar);
        if (!part.empty()) parts.push_back(part);
        // Needed to end the loop: npos + 1 wraps to 0, so without this remove_prefix would take
        // nothing off the last part.
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    History history;
    // Reads "12|5|40|7|" as 12 at version 5 and 40 at version 7. A last part without a partner is
    // left unread, and a repeated id keeps its later valid value.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::int32_t id = 0;
        std::int64_t rowVersion = 0;
        if (ReadNumber(parts[i], id) && ReadNumber(parts[i + 1], rowVersion)) history[id] = rowVersion;
        else Engine::Debug::LogWarning(vx::Format("Invalid fortresses history: '{0}|{1}' is not a fortress entry", parts[i], parts[i + 1]));
    }
    return history;
}

std::string InvalidFortressesPanel::WriteHistory(const History& history) {
    std::string text;
    // The map gives ascending ids, and the closing bar of the last entry yields no part when read
    // back.
    for (const auto& [id, rowVersion] : history) text += vx::Format("{0}|{1}|", id, rowVersion);
    return text;
}

std::vector<std::shared_ptr<Models::FortressFull>> InvalidFortressesPanel::ToNotify(
    const std::vector<std::shared_ptr<Models::FortressFull>>& fortresses, const History& history) {
    std::vector<std::shared_ptr<Models::FortressFull>> result;
    for (const auto& fortress : fortresses) {
        if (!fortress || !fortress->IsCreatedByLoggedInUser() || !Utils::ModelsExtensions::NeedsUserValidation(fortress.get()))
            continue;
        const auto seen = history.find(fortress->Id());
        // With version 5 in the history, a fortress at 5 or 4 is skipped and one at 6 is named
        // again.
        if (seen != history.end() && seen->second >= fortress->RowVersion()) continue;
        result.push_back(fortress);
    }
    return result;
}

void InvalidFortressesPanel::RecordNotified(const std::vector<std::shared_ptr<Models::FortressFull>>& fortresses) {
    using Utils::PrefString;
    // Read afresh and merged into, so entries of other fortresses stay. The loop below needs
    // pointers that are not null, which ToNotify's filter provides.
    History history = ReadHistory(Utils::Prefs::Get(PrefString::Workshop_InvalidFortressesNotificationHistory, std::string()));
    for (const auto& fortress : fortresses) history[fortress->Id()] = fortress->RowVersion();
    Utils::Prefs::Set(PrefString::Workshop_InvalidFortressesNotificationHistory, WriteHistory(history));
}

void InvalidFortressesPanel::ShowIfNeeded(Handler callbacks) {
    using Utils::PrefString;
    std::vector<std::shared_ptr<Models::FortressFull>> cached;
    // Without an initialised cache the list stays empty and the step succeeds at once.
    if (Models::Caching::Cache::IsInitialized()) cached = Models::Caching::Cache::Manager().GetAll<Models::FortressFull>();
    const auto toNotify =
        ToNotify(cached, ReadHistory(Utils::Prefs::Get(PrefString::Workshop_InvalidFortressesNotificationHistory, std::string())));
    if (toNotify.empty()) {
        Utils::CallbacksExtensions::Succeed(callbacks);
        return;
    }
    {
        std::string list;
        for (const auto& fortress : toNotify) list += vx::Format("\n- <style=EM>{0}</style>", fortress->Name().value_or("?"));
        // The box keeps the step open until it is closed; the fortresses count as named then.
        auto window = Utils::CallbacksExtensions::WrapNew(callbacks);
        // The list is captured by value because the handler runs after this method's locals are
        // gone.
        window->AddSuccessHandler([toNotify] { RecordNotified(toNotify); });
        ::Ostrel::PopupManager::Singleton()->ShowPopup("These fortresses need your attention in the workshop:" + list,
                                                       "Your fortresses became invalid", ::Ostrel::MessageBoxIcon::None,
                                                       std::nullopt, window);
    }
}

} // namespace Vexlings::Game::Menu

/*
 * Forwards the battle's prompt and banner calls to callbacks held in two function-local statics.
 * Registering replaces a whole struct, so a callback left empty in the new one is unset
 * afterwards. Each forwarding method tests its callback first and, without one, does nothing or
 * returns false, null or nullopt.
 */
#include "battle/core/MatchPrompts.h"

#include <utility>

namespace Vexlings::Game::Battlefield::Core {

namespace {

// Built on first use, so registering during static initialisation works in whatever order the
// files are initialised.
MatchPrompts::Answers& Registered() {
    static MatchPrompts::Answers answers;
    return answers;
}

MatchPrompts::TopBanner& RegisteredBanner() {
    static MatchPrompts::TopBanner banner;
    return banner;
}

} // namespace

void MatchPrompts::Register(Answers answers) { Registered() = std::move(answers); }

void MatchPrompts::RegisterTopBanner(TopBanner banner) { RegisteredBanner() = std::move(banner); }

bool MatchPrompts::ToggleTopBanner() {
    const auto& toggle = RegisteredBanner().Toggle;
    return toggle && toggle();
}

bool MatchPrompts::IsTopBannerVisible() {
    const auto& visible = RegisteredBanner().IsVisible;
    return visible && visible();
}

MatchPrompts::Sequence MatchPrompts::Raise(MatchPromptRequest request) {
    // A reference to the registered callback, not a copy: registering again from inside it would
    // destroy it while it runs.
    const auto& show = Registered().Show;
    return show ? show(std::move(request)) : nullptr;
}

MatchPrompts::Handler MatchPrompts::KeepOpenUntilDone(PromptAnswer answer, bool showErrorMessages, bool closeOnFailureAsWell) {
    const auto& keep = Registered().KeepOpenUntilDone;
    return keep ? keep(answer, showErrorMessages, closeOnFailureAsWell) : nullptr;
}

void MatchPrompts::Withdraw(MatchPrompt prompt) {
    if (const auto& withdraw = Registered().Withdraw) withdraw(prompt);
}

bool MatchPrompts::HoldsBackKey() {
    const auto& holds = Registered().HoldsBackKey;
    return holds && holds();
}

void MatchPrompts::BringToFront() {
    if (const auto& bring = Registered().BringToFront) bring();
}

std::optional<std::string> MatchPrompts::ShowSevereError(const std::exception_ptr& error, const std::string& text,
                                                         std::function<void()> quit) {
    const auto& show = Registered().ShowSevereError;
    // Without a callback, `quit` is dropped uncalled and nullopt is returned.
    return show ? show(error, text, std::move(quit)) : std::nullopt;
}

void MatchPrompts::NotifyBattleOpened() {
    if (const auto& opened = Registered().BattleOpened) opened();
}

} // namespace Vexlings::Game::Battlefield::Core

/*
 * Asks a player on a winning run to rate the app, through an advisor hint with three answers.
 * ShowIfNeeded starts the caller's handler and either succeeds it at once or leaves it with the
 * prompt. Each answer ends in Close, which succeeds the handler and destroys the prompt. Two
 * things hold back later prompts: the stored date of the next one and the viewed flag of the
 * hints.
 */
#include "menus/mainmenu/StoreRatingsPrompt.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "models/player/HintCollections.h"
#include "models/player/PlayerFull.h"
#include "runtime/callbacks/Callbacks.h"
#include "runtime/callbacks/CallbacksExtensions.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/Riruva.h"
#include "utils/platform/AppstoreHandler.h"
#include "utils/prefs/Prefs.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::StoreRatingsPrompt);

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::Hint;
using Battlefield::GUI::HintCollection;
using Battlefield::GUI::Riruva;
using Utils::CallbacksExtensions;
using MatchController = Battlefield::Core::Match;

constexpr const char* kIntro = "Intro";

vx::ObjectRef<Engine::SceneObject> BuildTemplate() {
    auto root = Engine::SceneObject::CreateTemplate("StoreRatingsPrompt");
    // Inactive from the start; ShowIfNeeded switches the prompt on once its hints agree to be
    // shown.
    root->SetActive(false);
    auto prompt = root->AddComponent<StoreRatingsPrompt>();
    auto hintsObject = Engine::SceneObject::Create("Hints", root.get());
    auto hints = hintsObject->AddComponent<HintCollection>();
    // The same flag that ShowIfNeeded looks up in the player's HintStatus, so the two must stay
    // equal.
    hints->Identifier = Models::HintCollections::StoreRatings;
    // Also the name of the hint's object below and the key InitializeOnAwake looks for; without a
    // match the answers are not added.
    hints->_introName = kIntro;
    auto hint = Engine::SceneObject::Create(kIntro, hintsObject.get())->AddComponent<Hint>();
    hint->Title = "Enjoying Vexlings?";
    hint->Message = "You're on a roll! Would you give us a few stars in the store? It helps the island grow.";
    hint->Type = Hint::HintType::Info;
    hint->BlockBackground = true;
    // Only an answer ends the prompt: the balloon itself leads nowhere.
    hint->ShowProceedButton = false;
    hint->ProceedOnBaloonClick = false;
    // Leaving the hint is no answer: only "never" marks the prompt as seen for good.
    hint->ConsiderCompletedAfterThisOne = false;
    prompt->_hints = hints;
    return root;
}

} // namespace

vx::DateTime StoreRatingsPrompt::NextPrompt() {
    // The default has to stick from the first reading: worked out anew each time, it would always
    // lie five days ahead and the prompt would never come due.
    return Utils::Prefs::Get(Utils::PrefDate::StoreRatingsPrompt_NextPrompt, vx::DateTime::Now().AddDays(5), true);
}

void StoreRatingsPrompt::SetNextPrompt(vx::DateTime value) { Utils::Prefs::Set(Utils::PrefDate::StoreRatingsPrompt_NextPrompt, value); }

void StoreRatingsPrompt::ShowIfNeeded(Handler callbacks) {
    // Started before any check, so each way out below ends a step that has begun.
    CallbacksExtensions::Start(callbacks);
    const auto player = ApiProxy::AuthenticationManager::LoggedInPlayer();
    // The count is tested before the division, which keeps zero matches out of it. The cast keeps
    // the fraction: 3 wins of 5 give 0.6 and pass, where whole numbers would give 0. With 2 of 5
    // the share is 0.4, so a streak of two alone is not enough.
    const bool winning = MatchController::CurrentWinningStreak >= 2 && MatchController::MatchesPlayedInThisSession > 0 &&
                         static_cast<double>(MatchController::MatchesWonInThisSession) / MatchController::MatchesPlayedInThisSession >= 0.5;
    if (ApiProxy::AuthenticationManager::IsLoggedIn() && player && !vx::HasFlag(player->HintStatus, Models::HintCollections::StoreRatings) &&
        NextPrompt() <= vx::DateTime::Now() && winning) {
        // The template has to be on offer before Singleton() asks for the prompt; an existing
        // instance needs none.
        if (!IsCurrentlyInstanced())
            Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                                [] { return BuildTemplate(); });
        StoreRatingsPrompt* prompt = Singleton();
        if (prompt->_hints.alive() && prompt->_hints->ShouldBeShown()) {
            prompt->gameObjectPtr()->SetActive(true);
            // Stored before the intro appears, so an answer finds the handler it has to succeed.
            prompt->_callbacks = callbacks;
            prompt->_hints->ShowIntro();
            return;
        }
        // The hints declined, so the unused prompt is removed and the step ends below as if
        // nothing had been due.
        Engine::Destroy(prompt->gameObject());
    }
    CallbacksExtensions::Succeed(callbacks);
}

void StoreRatingsPrompt::InitializeOnAwake() {
    if (!_hints.alive() || !_hints->HasSection(kIntro)) return;
    Hint* intro = (*_hints)[kIntro];
    vx::ObjectRef<StoreRatingsPrompt> self(this);
    // Appends a button and then fills its event in place. The delegate holds a checked reference,
    // so an answer arriving after the prompt has gone does nothing.
    const auto answer = [&intro, self](const char* label, void (StoreRatingsPrompt::*action)()) {
        intro->HintButtons.emplace_back(label, vx::Event<>());
        intro->HintButtons.back().second.Add(vx::Delegate<void()>::FromCallable(label, [self, action] {
            if (self.alive()) (self.get()->*action)();
        }));
    };
    // Buttons that came with the template are dropped, so the three answers appear once each and
    // in this order.
    intro->HintButtons.clear();
    answer("Rate it now", &StoreRatingsPrompt::OpenStoreRatings);
    answer("Later", &StoreRatingsPrompt::Postpone);
    answer("Never ask me", &StoreRatingsPrompt::NeverShowItAgain);
}

void StoreRatingsPrompt::ReleaseReferences() {
    SingletonBehaviour<StoreRatingsPrompt>::ReleaseReferences();
    _callbacks.reset();
}

void StoreRatingsPrompt::OpenStoreRatings() {
    // Rating counts as a final answer, so the prompt is marked as seen. Close has then already
    // given this object up for destruction, so the lines after it must not use its members.
    NeverShowItAgain();
    Engine::Debug::Log("Opening store ratings");
    Utils::AppstoreHandler::Singleton()->OpenAppInStore();
}

void StoreRatingsPrompt::Postpone() {
    Engine::Debug::Log("Postponing suggestion report");
    // Sets only the date, not the viewed flag: after seven days the player is asked again, if on a
    // winning run then.
    SetNextPrompt(vx::DateTime::Now().AddDays(7));
    Close();
}

void StoreRatingsPrompt::NeverShowItAgain() {
    Engine::Debug::Log("Dismissing StoreRatingsPrompt forever");
    if (_hints.alive()) _hints->SetAsViewed();
    Close();
}

void StoreRatingsPrompt::Close() {
    Riruva::Close();
    // The handler is taken out of the field before it is succeeded, so a second Close cannot end
    // the same step twice.
    CallbacksExtensions::Succeed(std::exchange(_callbacks, nullptr));
    Engine::Destroy(gameObject());
}

} // namespace Vexlings::Game::Menu

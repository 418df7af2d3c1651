/*
 * Builds the tutorial's texts in code as trees of scene objects: a collection object holds named
 * sections, and a section holds one child per message. Two entry points share the same section
 * builder. EnsureRegistered offers the interface element, whose introductions are linked to the
 * tutorial component, as a template for the interface bundle, while BuildBattleHints creates one
 * collection straight in the scene. Battle hints are asked for by section name, so a renamed
 * section needs its callers changed too, whereas messages can be reworded as long as their
 * numbered placeholders stay.
 */
#include "battle/presentation/TutorialTemplate.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetsDb.h"
#include "battle/presentation/Tutorial.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/HintCollection.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <utility>
#include <vector>

namespace Vexlings::Game::Battlefield {

namespace {

using Engine::SceneObject;
using GUI::Hint;
using GUI::HintCollection;

// A section of hints shown one after the other. None of them records its collection as viewed: the
// tutorial's matches do, once played to their end.
void Section(SceneObject* collection, const std::string& name, const std::vector<std::string>& messages) {
    // The section is an object of its own between the collection and its hints, so the order of
    // the messages becomes the order of its children.
    auto section = SceneObject::Create(name, collection);
    section->AddComponent<Engine::RectTransform>();
    int index = 0;
    for (const auto& message : messages) {
        // The counter is raised before use, so numbering starts at 1: a section
        // "FirstMatch_FirstTurn" with two messages gets "FirstMatch_FirstTurn_1" and
        // "FirstMatch_FirstTurn_2".
        auto hint = SceneObject::Create(name + "_" + std::to_string(++index), section.get())->AddComponent<Hint>();
        hint->Message = message;
        hint->ConsiderCompletedAfterThisOne = false;
        hint->HighlightTarget = false;
    }
}

// Makes an empty collection under the parent; the caller adds the sections afterwards. The minimum
// level is a parameter because the introductions use it to stay out of the ordinary hints.
vx::ObjectRef<HintCollection> Collection(SceneObject* parent, const std::string& name, Models::HintCollections identifier,
                                         int minLevelToShow) {
    auto object = SceneObject::Create(name, parent);
    object->AddComponent<Engine::RectTransform>();
    auto hints = object->AddComponent<HintCollection>();
    hints->Identifier = identifier;
    hints->_minLevelToShow = minLevelToShow;
    return hints;
}

// The introductions never stand for a scene's own hints, nor show by themselves.
constexpr int kNeverAsSceneHints = 1000;

vx::ObjectRef<vx::Object> BuildTemplate() {
    auto root = SceneObject::CreateTemplate(Tutorial::kGuiElement);
    auto tutorial = root->AddComponent<Tutorial>();
    const auto intro = [&](const char* name, Models::HintCollections identifier, std::vector<std::string> messages) {
        auto hints = Collection(root.get(), name, identifier, kNeverAsSceneHints);
        // The section takes its name from the collection's own intro name rather than from a
        // literal here, so the two can't drift apart. This needs the component to exist first,
        // hence the order of these two lines.
        Section(hints->gameObjectPtr(), hints->_introName, messages);
        return hints;
    };
    tutorial->_welcomeAndFirstMatchHints =
        intro("WelcomeAndFirstMatchHints", Models::HintCollections::TutorialFirstMatch,
              {"Welcome to Vexlings! I'm Riruva, and I'll be by your side in your first battles.",
               "Your animals guard their fortress: knock out the other side's animals before they knock out yours.",
               "Let's try it right away against the computer. Ready?"});
    // Carries the same identifier as the welcome introduction, since both lead into the first
    // match and belong to the same tutorial step; only the texts differ.
    tutorial->_retryFirstMatchHints =
        intro("RetryFirstMatchHints", Models::HintCollections::TutorialFirstMatch,
              {"Welcome back! Your training battle is still waiting for you.", "Let's play it again, I'll help you."});
    tutorial->_secondMatchHints =
        intro("SecondMatchHints", Models::HintCollections::TutorialSecondMatch,
              {"Well fought! Now you pick your own race, skin, fortress and weapons.",
               "One more battle against the computer and you're ready for real opponents."});
    return vx::ObjectRef<vx::Object>(root);
}

} // namespace

void TutorialTemplate::EnsureRegistered() {
    // The builder is handed over as a function together with the path, leaving it to the bundle
    // manager to use it when the shipped content has no such element.
    Utils::AssetBundleManager::AddTemplateUnlessShipped(AssetsDatabase::AssetsDb::GUI_ELEMENTS_BUNDLE, ASSET_PATH,
                                                        [] { return BuildTemplate(); });
}

vx::ObjectRef<HintCollection> TutorialTemplate::BuildBattleHints() {
    // Created without a parent, unlike the introductions, which hang below the template's root.
    auto root = SceneObject::Create("TutorialHints");
    root->AddComponent<Engine::RectTransform>();
    auto hints = root->AddComponent<HintCollection>();
    // Marked as no collection: the tutorial's steps are recorded by its matches' ends, and a
    // battle counts every collection but the replay booth's as viewed.
    hints->Identifier = Models::HintCollections::None;
    // Numbered placeholders stand for parameters given when a hint is shown. The first message of
    // FirstMatch_SecondTurn is nothing but {0}, so its whole text comes from the caller, and
    // SlowWeaponCharged takes two values, {0} and {1}, in that order.
    const std::pair<const char*, std::vector<std::string>> sections[] = {
        {"FirstMatch_FirstTurn",
         {"This is the battlefield: your animals stand on the left, the computer's on the right.",
          "Press and hold an animal's aiming icon, drag backwards to aim and let go to shoot!"}},
        {"FirstMatch_SecondTurn", {"{0}", "Now it's the computer's turn: let's see what it can do."}},
        {"FirstMatch_SpecialMoveReady",
         {"Your power bar is full: your race's special move is ready!", "Tap the power bar to unleash it."}},
        {"SecondMatch_SpecialMoveReady", {"Your special move is ready again.", "Tap the power bar when the moment is right."}},
        {"FirstMatch_AiSpecialMoveReady",
         {"Uh-oh, the computer's power bar is full: its special move is coming!", "Brace yourself..."}},
        {"SecondMatch_AiSpecialMoveReady", {"The computer's special move is ready.", "Here it comes!"}},
        {"SlowWeaponCharged", {"The {0}'s {1} is loaded again: its shots are slow to reload but hit hard."}},
        {"SecondMatch_DeathFromAbove",
         {"Shots falling from high above hit harder: aim high to drop death from above!"}},
        {"FirstMatch_GameWon", {"You won your first battle! Now let's get you a team of your own."}},
        {"FirstMatch_GameLost", {"The computer won this time, but you got the hang of it. Now let's get you a team of your own."}},
        {"SecondMatch_GameWon", {"Another victory: you're ready for real opponents! Collect your rewards."}},
        {"SecondMatch_GameLost", {"So close! You're ready for real opponents anyway. Collect your rewards."}},
    };
    // All sections end up side by side under the one collection, so their names have to be unique
    // for a lookup by name to find the right one.
    for (const auto& [name, messages] : sections) Section(root.get(), name, messages);
    return hints;
}

} // namespace Vexlings::Game::Battlefield

// The help advisor's hold on the interface: the target it lifts above its blocking background (and
// gives back where it was), the elements it recolours, and the answer buttons of a hint, driven as a
// player clicks them.

#include "ui/toolkit/advisor/Riruva.h"

#include "ui/toolkit/advisor/HelpButton.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/buttons/VexlingsButton.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "engine/core/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using Vexlings::Game::Battlefield::GUI::Hint;
using Vexlings::Game::Battlefield::GUI::Riruva;

class RiruvaTargetsTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    void TearDown() override {
        Riruva::Close();
        ToolkitTestScene::TearDown();
    }
    vx::ObjectRef<Hint> MakeHint(const std::string& message) {
        auto hint = Engine::SceneObject::Create("Shop hint")->AddComponent<Hint>();
        hint->Message = message;
        return hint;
    }
    bool Displayed() {
        return game->RunUntil(
            [] {
                const auto hint = Riruva::HintCurrentlyShown();
                return hint.alive() && hint->CurrentStatus == Hint::HintDisplayStatus::CurrentlyDisplayed;
            },
            60);
    }
};

TEST_F(RiruvaTargetsTest, TheTargetIsLiftedAboveTheBackgroundAndGivenBack) {
    auto panel = Element("Panel", nullptr, {600, 100});
    Panel("Left", panel->gameObjectPtr());
    auto shop = Panel("Shop", panel->gameObjectPtr());
    auto right = Panel("Right", panel->gameObjectPtr());
    right->SetColor(Engine::Color::white());
    auto hint = MakeHint("This is the shop");
    hint->TargetGameObject = shop->gameObject()->GetComponent<Engine::RectTransform>();
    hint->AllowTargetInteraction = false;
    hint->ElementsToHighlight = {{right->gameObject(), Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)}};
    Riruva::Show(hint.get());
    ASSERT_TRUE(Displayed());
    Riruva* advisor = Riruva::Singleton();
    EXPECT_EQ(shop->gameObject()->parent().get(), advisor->gameObjectPtr()) << "lifted into the advisor";
    EXPECT_EQ(shop->gameObject()->GetSiblingIndex(), 0) << "drawn first, above the background";
    const auto blocker = advisor->gameObject()->FindChild("Interaction blocker");
    ASSERT_TRUE(blocker.alive());
    EXPECT_TRUE(blocker->activeSelf()) << "the target may not be touched";
    EXPECT_EQ(right->color().g, 0.0f);

    Riruva::ProceedAfterExternalEvent();
    EXPECT_EQ(shop->gameObject()->parent(), panel->gameObject());
    EXPECT_EQ(shop->gameObject()->GetSiblingIndex(), 1);
    EXPECT_EQ(right->color().g, 1.0f) << "its colour given back";
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(RiruvaTargetsTest, AnswerButtonsProceedOrRunTheirEventAndTakeNoMinimumWait) {
    auto hint = MakeHint("Shall we visit the shop?");
    hint->MinWaitBeforeProceeding = 30.0f;
    bool toldMore = false;
    hint->HintButtons.emplace_back("Sure", vx::Event<>());
    hint->HintButtons.emplace_back("Tell me more", vx::Event<>());
    hint->HintButtons.back().second.Add(vx::Delegate<void()>::FromCallable("tell more", [&] { toldMore = true; }));
    Riruva::Show(hint.get());
    ASSERT_TRUE(Displayed());
    const auto container = Riruva::Singleton()->_buttonsContainer;
    ASSERT_TRUE(container->activeSelf());
    ASSERT_EQ(container->childCount(), 2);

    ui->Click(*container->GetChild(1));
    EXPECT_TRUE(toldMore);
    EXPECT_TRUE(Riruva::IsHintBeingShown()) << "the event decides what follows";
    EXPECT_FALSE(container->GetChild(0)->GetComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>()->interactable());
    EXPECT_EQ(hint->SuccessFailureHandler.get(),
              container->GetChild(1)->GetComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>().get());

    auto other = MakeHint("Off we go");
    other->HintButtons.emplace_back("Sure", vx::Event<>());
    Riruva::Show(other.get());
    ASSERT_TRUE(Displayed());
    ASSERT_EQ(container->childCount(), 1);
    ui->Click(*container->GetChild(0));
    EXPECT_FALSE(Riruva::IsHintBeingShown()) << "a button without an event proceeds, without waiting";
}


// A hint may move on by itself after its delay, jump to another hint, or wait for one of the
// interface's own buttons.
TEST_F(RiruvaTargetsTest, HintsMoveOnByTimerByJumpOrByAnInterfaceButton) {
    auto timed = MakeHint("Watch this");
    timed->AutoProceedDelay = 1.0f;
    auto jumped = MakeHint("Jumped here");
    auto skipped = MakeHint("Never shown");
    auto last = MakeHint("Press the shop");
    timed->Next = skipped;
    Riruva::Show(timed.get());
    ASSERT_TRUE(Displayed());
    timed->GoToHint(jumped.get());
    ASSERT_TRUE(Displayed());
    EXPECT_EQ(Riruva::HintCurrentlyShown(), jumped) << "a jump from the shown hint moves on at once";
    RunSeconds(1.2);
    EXPECT_EQ(Riruva::HintCurrentlyShown(), jumped) << "the first hint's timer does not move the next one on";

    auto shopButton = Panel("Shop")->gameObject()->AddComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>();
    // The button waited for is the hint's target, lifted above the background and left touchable.
    last->TargetGameObject = shopButton->gameObject()->GetComponent<Engine::RectTransform>();
    last->AdditionalProceedButtons = {shopButton};
    last->MinWaitBeforeProceeding = 30.0f;
    last->AutoProceedDelay = 1.0f;
    jumped->Next = last;
    Riruva::ProceedAfterExternalEvent();
    ASSERT_TRUE(Displayed());
    ui->Click(*shopButton->gameObject());
    game->RunFrames(2);
    EXPECT_FALSE(Riruva::IsHintBeingShown()) << "the button's click proceeds, without the minimum wait";

    // A hint on its own timer moves on once its delay of unscaled time has passed.
    timed->Next.reset();
    Riruva::Show(timed.get());
    ASSERT_TRUE(Displayed());
    RunSeconds(0.8);
    EXPECT_TRUE(Riruva::IsHintBeingShown());
    RunSeconds(0.4);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
}


// Listeners of a hint's leaving may refuse it: the hint stays, and the next proceed moves on without
// asking them again; a listener that fails leaves the hint displayed and the failure reaches the caller.
TEST_F(RiruvaTargetsTest, ListenersMayRefuseToLeaveAHintOrFailWithoutLosingIt) {
    auto first = MakeHint("Read me twice");
    auto second = MakeHint("Now this");
    first->Next = second;
    int asked = 0;
    first->OnBeforeProceed.Add(Hint::BeforeProceedEvent::Handler::FromCallable("refuse once", [&](Hint::NextHintToShow& next) {
        ++asked;
        next.CanProceed = false;
    }));
    Riruva::Show(first.get());
    ASSERT_TRUE(Displayed());
    Riruva::ProceedAfterExternalEvent();
    EXPECT_EQ(Riruva::HintCurrentlyShown(), first);
    EXPECT_EQ(first->CurrentStatus, Hint::HintDisplayStatus::OnBeforeProceedCalled);
    Riruva::ProceedAfterExternalEvent();
    ASSERT_TRUE(Displayed());
    EXPECT_EQ(Riruva::HintCurrentlyShown(), second);
    EXPECT_EQ(asked, 1);

    second->OnBeforeProceed.Add(Hint::BeforeProceedEvent::Handler::FromCallable("fail", [](Hint::NextHintToShow&) {
        throw vx::InvalidOperationException("the shop is not ready");
    }));
    EXPECT_THROW(Riruva::ProceedAfterExternalEvent(), vx::InvalidOperationException);
    EXPECT_EQ(Riruva::HintCurrentlyShown(), second);
    EXPECT_EQ(second->CurrentStatus, Hint::HintDisplayStatus::CurrentlyDisplayed);
    second->OnBeforeProceed.Clear();
    Riruva::ProceedAfterExternalEvent();
    EXPECT_FALSE(Riruva::IsHintBeingShown());
}

// A help button opens the "Help" section of the scene's collection when it has none of its own.
TEST_F(RiruvaTargetsTest, AHelpButtonOpensTheScenesHelp) {
    auto root = Engine::SceneObject::Create("Hints");
    root->AddComponent<Vexlings::Game::Battlefield::GUI::HintCollection>();
    Engine::SceneObject::Create("Help", root.get())->AddComponent<Hint>()->Message = "Here is how it works";
    auto help = Panel("Help button")->gameObject()->AddComponent<Vexlings::Game::Battlefield::GUI::HelpButton>();
    ui->Click(*help->gameObject());
    ASSERT_TRUE(Displayed());
    EXPECT_EQ(Riruva::CurrentHintMessage().value_or(""), "Here is how it works");
}


// A scene's hint goes with its scene: the advisor does not stay over the next scene, and the target
// it had lifted goes too.
TEST_F(RiruvaTargetsTest, AHintOfASceneThatIsLeftGoesWithIt) {
    Engine::SceneManager::RegisterScene("Elsewhere", [](Engine::Scene) {});
    auto shop = Panel("Shop");
    auto hint = MakeHint("This is the shop");
    hint->TargetGameObject = shop->gameObject()->GetComponent<Engine::RectTransform>();
    Riruva::Show(hint.get());
    ASSERT_TRUE(Displayed());
    Engine::SceneManager::LoadScene("Elsewhere");
    game->RunFrames(40);
    EXPECT_FALSE(Riruva::IsHintBeingShown());
    EXPECT_FALSE(shop.alive());
    EXPECT_FALSE(Riruva::Singleton()->gameObject()->activeSelf());
}


class Keeper final : public Engine::ComponentBase<Keeper>, public Vexlings::Game::Battlefield::GUI::ISurviveRiruvaClosing {};

// What a hint makes from a template goes when the hint is left, unless it is marked to survive; a
// target on a camera canvas brings the advisor's canvas to that mode, in front of the target's.
TEST_F(RiruvaTargetsTest, MadeObjectsGoWithTheirHintAndTheCanvasFollowsTheTarget) {
    auto plain = Engine::SceneObject::CreateTemplate("Sparkles");
    auto kept = Engine::SceneObject::CreateTemplate("Trophy");
    Engine::SceneObject::Create("Shine", kept.get())->AddComponent<Keeper>();

    auto cameraCanvas = Engine::SceneObject::Create("World canvas");
    cameraCanvas->AddComponent<Engine::RectTransform>();
    auto canvas = cameraCanvas->AddComponent<Engine::Canvas>();
    canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(10.0f);
    auto target = Engine::SceneObject::Create("Fortress card", cameraCanvas.get())->AddComponent<Engine::RectTransform>();

    auto hint = MakeHint("Look at your fortress");
    hint->TargetGameObject = target;
    Riruva::Show(hint.get());
    ASSERT_TRUE(Displayed());
    hint->Hint_InstantiatePrefab(plain);
    hint->Hint_InstantiatePrefab(kept);
    Riruva* advisor = Riruva::Singleton();
    EXPECT_TRUE(advisor->IsCanvasRenderModeChanged());
    EXPECT_EQ(advisor->_canvas->renderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_LT(advisor->_canvas->planeDistance(), 10.0f) << "in front of the target's canvas";
    const auto sparkles = Engine::SceneObject::Find("Sparkles(Clone)");
    const auto trophy = Engine::SceneObject::Find("Trophy(Clone)");
    ASSERT_TRUE(sparkles.alive());
    ASSERT_TRUE(trophy.alive());

    Riruva::ProceedAfterExternalEvent();
    game->RunFrames(2);
    EXPECT_FALSE(sparkles.alive());
    EXPECT_TRUE(trophy.alive()) << "marked to survive the advisor's closing";
    EXPECT_EQ(target->gameObject()->parent(), cameraCanvas) << "the target is back on its canvas";
}

} // namespace

// Aiming and shooting by drag in a real match on the sample data and content: the person on the left
// against the computer on the right (the debug match a person plays in a window), the mouse driven
// through the engine's input queue, so the presses, drags and releases pass the real frame loop,
// event system and battle controller.

#include "battle/interface/ShootingUi.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "battle/core/Match.h"
#include "battle/core/MatchStatus.h"
#include "battle/core/Opponent.h"
#include "battle/core/TurnDetails.h"
#include "battle/core/VersusComputerMatch.h"
#include "battle/core/operators/AiOperator.h"
#include "battle/core/operators/LocalOperator.h"
#include "battle/entities/fighters/Animal.h"
#include "battle/entities/fighters/Shooter.h"
#include "battle/interface/PlayerUiManager.h"
#include "battle/interface/ShootTrajectory.h"
#include "battle/interface/TurnTimer.h"
#include "lobby/MatchSetup.h"
#include "menus/bazaar/recap/RecapMenu.h"
#include "runtime/ExecutionFlow.h"
#include "ui/toolkit/popups/PopupManager.h"
#include "ui/toolkit/popups/PopupContent.h"
#include "battle/interface/Healthbar.h"
#include "lobby/messages/ShootMessage.h"
#include "lobby/messages/SkipTurnMessage.h"
#include "models/staticdata/Weapon.h"
#include "tests/support/battle/HeadlessBattle.h"
#include "tests/support/data/SampleStaticData.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>
#include <memory>
#include <string>

namespace {

namespace Core = Vexlings::Game::Battlefield::Core;
namespace GUI = Vexlings::Game::Battlefield::GUI;
namespace Messages = Vexlings::Models::Proxy::BinaryMessages;
using Engine::Vector2;
using Vexlings::Testing::HeadlessBattle;

constexpr std::int32_t kSeed = 1;
// Frames of 1/30 s: the icon shrinks for 1 s before the aim begins.
constexpr int kHoldFrames = 36;

class AimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        battle = std::make_unique<HeadlessBattle>();
        Vexlings::Testing::FillCacheWithSampleStaticData();
        Vexlings::Game::AssetsDatabase::ResourceManager::EnsureFullInitialization();
        battle->Start(Core::VersusComputerMatch::Record(kSeed));
        Core::VersusComputerMatch::Begin(kSeed, *Vexlings::Game::ApiProxy::MatchSetup::Current());
    }
    void TearDown() override {
        battle.reset();
        Vexlings::Game::ApiProxy::AuthenticationManager::SetLoggedInPlayer(nullptr);
    }

    Core::Match& Match() { return *battle->Match(); }
    Core::Opponent& Left() { return *Match().LeftOpponent(); }
    GUI::PlayerUiManager& LeftUi() { return dynamic_cast<GUI::PlayerUiManager&>(*Left().Ui); }

    // The shown icon of a loaded weapon that reloads at once, once it has grown to its full size.
    GUI::ShootingUi* ShownIcon() {
        for (const auto& control : LeftUi().ShootingInterfaces()) {
            if (!control.alive() || !control->gameObjectPtr()->activeInHierarchy() || !control->Button.alive()) continue;
            if (!control->Animal.alive() || !control->Animal->Weapon || control->Animal->Weapon->ReloadTime != 0) continue;
            if (control->Button->gameObjectPtr()->transform().localScale().x < 1.0f) continue;
            return control.get();
        }
        return nullptr;
    }
    // Plays to the left side's turn and waits for its icons.
    GUI::ShootingUi* RunToIcons(int turn) {
        if (!battle->RunToLiveTurn(turn, 200000) || !Left().Ui) return nullptr;
        battle->RunUntil([&] { return ShownIcon() != nullptr; }, 600);
        return ShownIcon();
    }
    static Vector2 ScreenOf(const GUI::ShootingUi& control) {
        const auto position = control.transform().position();
        return {position.x, position.y};
    }
    static Vector2 ShooterScreen(const GUI::ShootingUi& control) {
        const auto p = Engine::Camera::main()->WorldToScreenPoint(control.Shooter->transform().position());
        return {p.x, p.y};
    }
    void Press(Vector2 at) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueMouseButton(0, true);
        Engine::Input::QueueFrameBreak();
        battle->RunFrame();
    }
    void MoveTo(Vector2 at, int frames = 1) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueFrameBreak();
        battle->RunFrames(frames);
    }
    void Release(Vector2 at) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueMouseButton(0, false);
        Engine::Input::QueueFrameBreak();
        battle->RunFrame();
    }
    // Holds the press until the aim begins, then drags backwards from the weapon to `offset` from it
    // in a few moves and holds there while the aim settles.
    void AimFrom(GUI::ShootingUi& control, Vector2 offsetFromShooter) {
        const Vector2 start = ScreenOf(control);
        Press(start);
        battle->RunFrames(kHoldFrames);
        for (int step = 1; step <= 5; ++step) {
            const Vector2 target = ShooterScreen(control) + offsetFromShooter;
            MoveTo(start + (target - start) * (static_cast<float>(step) / 5.0f));
        }
        for (int frame = 0; frame < 20; ++frame) MoveTo(ShooterScreen(control) + offsetFromShooter);
    }
    std::shared_ptr<Messages::IPlayerInput> ActionOf(int turn) {
        for (const auto& played : Match().PlayedTurns())
            if (played && played->TurnNumber == turn) return played->ActionPerformed;
        return nullptr;
    }

    std::unique_ptr<HeadlessBattle> battle;
};

TEST(ShootingUiValuesTest, AnglesAreTruncatedTowardsZeroAndPowersToAByte) {
    const struct {
        float degrees;
        std::int16_t angle;
    } angles[] = {{45.9f, 45}, {-30.7f, -30}, {0.4f, 0}, {89.99f, 89}, {135.5f, 135}, {-170.2f, -170}, {179.6f, 179}};
    for (const auto& c : angles) {
        const float radians = c.degrees * 0.017453292f;
        EXPECT_EQ(GUI::ShootingUi::AngleOf({std::cos(radians) * 100.0f, std::sin(radians) * 100.0f}), c.angle) << c.degrees;
    }
    const struct {
        float power;
        std::uint8_t byte;
    } powers[] = {{0.5001f, 127}, {0.75f, 191}, {0.999f, 254}, {1.0f, 255}, {1.5f, 255}};
    for (const auto& c : powers) EXPECT_EQ(GUI::ShootingUi::PowerOf(c.power), c.byte) << c.power;
}

TEST_F(AimingTest, ADragBackwardsFromTheIconShootsAndTheShotIsSimulated) {
    GUI::ShootingUi* control = RunToIcons(1);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(dynamic_cast<Core::Operators::LocalOperator*>(Left().Operator.get()), nullptr);
    ASSERT_NE(dynamic_cast<Core::Operators::AiOperator*>(Match().RightOpponent()->Operator.get()), nullptr);
    // The computer's icons never show.
    const auto& rightUi = dynamic_cast<GUI::PlayerUiManager&>(*Match().RightOpponent()->Ui);
    for (const auto& other : rightUi.ShootingInterfaces()) EXPECT_FALSE(other->gameObjectPtr()->activeInHierarchy());

    AimFrom(*control, {-150.0f, -90.0f});
    EXPECT_TRUE(control->IsAiming());
    EXPECT_TRUE(control->IsAimValid());
    ASSERT_NE(GUI::ShootingUi::Trajectory(), nullptr);
    EXPECT_TRUE(GUI::ShootingUi::Trajectory()->IsVisible());
    const GUI::ShootTrajectory& trajectory = *GUI::ShootingUi::Trajectory();
    EXPECT_GT(trajectory.Shots().size(), 0u);
    EXPECT_EQ(trajectory.DotAmount(), 15);
    // The arrow is as long as the power and turns redder with it; the dots lead away from the weapon.
    const auto arrow = trajectory.ShootingArrow->gameObjectPtr()->GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(arrow->sizeDelta().x, trajectory.AppliedPower() * GUI::ShootTrajectory::ARROW_LENGTH, 0.01f);
    EXPECT_GT(trajectory.AppliedPower(), 0.5f);
    const Engine::Color expected = GUI::ShootTrajectory::PowerColor(trajectory.AppliedPower());
    EXPECT_NEAR(trajectory.ShootingArrow->color().g, expected.g, 0.001f);
    for (std::size_t row = 0; row < trajectory.Shots().size(); ++row) {
        ASSERT_NE(trajectory.Dot(row, 14), nullptr);
        const Vector2 last = trajectory.Dot(row, 14)->gameObjectPtr()->GetComponent<Engine::RectTransform>()->anchoredPosition();
        EXPECT_GT(last.x, 100.0f) << "the row goes towards the target";
    }
    const Vector2 direction = control->CurrentDirection();
    const float power = control->CurrentPower();
    Release(ShooterScreen(*control) + Vector2(-150.0f, -90.0f));

    ASSERT_TRUE(battle->RunUntil([&] { return ActionOf(1) != nullptr; }, 30));
    const auto shot = std::dynamic_pointer_cast<Messages::ShootMessage>(ActionOf(1));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->ShootingAnimal, control->AnimalType());
    EXPECT_EQ(shot->Angle, GUI::ShootingUi::AngleOf(direction));
    EXPECT_EQ(shot->Power, GUI::ShootingUi::PowerOf(power));
    EXPECT_GE(shot->Power, 127);
    // Dragged left and down from the weapon, the shot goes right and up.
    EXPECT_GT(shot->Angle, 0);
    EXPECT_LT(shot->Angle, 90);
    EXPECT_EQ(shot->MatchId(), *Vexlings::Game::ApiProxy::MatchSetup::Id());
    EXPECT_FALSE(control->IsAiming());
    // The animal's bar shows the reload starting.
    battle->RunFrames(20);
    ASSERT_NE(LeftUi().GetHealthbar(control->AnimalType()), nullptr);
    EXPECT_NEAR(LeftUi().GetHealthbar(control->AnimalType())->GrayedCircle->fillAmount(), 1.0f, 0.001f);
    // The shot flies: the battle leaves the turn, and the controls are gone until the next turn.
    EXPECT_TRUE(battle->RunUntil([&] { return Match().Status()->Current() != Core::MatchStatuses::Turn; }, 200));
    battle->RunFrames(10);
    for (const auto& other : LeftUi().ShootingInterfaces()) EXPECT_FALSE(other->gameObjectPtr()->activeInHierarchy());
    // The computer answers in its turn.
    ASSERT_TRUE(battle->RunUntil([&] { return ActionOf(2) != nullptr; }, 200000));
}

TEST_F(AimingTest, WrongSideDragsAndTheCancelStripsShootNothingAndGiveTheControlsBack) {
    GUI::ShootingUi* control = RunToIcons(1);
    ASSERT_NE(control, nullptr);
    const Vexlings::Models::AnimalType type = control->AnimalType();
    const struct {
        const char* name;
        // Where the pointer ends, from the weapon's place on the screen (or at a screen edge).
        std::function<Vector2(Vector2 shooter)> end;
    } cases[] = {
        {"towards the target", [](Vector2 shooter) { return shooter + Vector2(200.0f, 30.0f); }},
        {"near the bottom edge", [](Vector2 shooter) { return Vector2(shooter.x - 120.0f, 2.0f); }},
        {"near the edge behind the shooter", [](Vector2 shooter) { return Vector2(2.0f, shooter.y - 40.0f); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control = LeftUi().GetShootingUi(type);
        ASSERT_NE(control, nullptr);
        const Vector2 start = ScreenOf(*control);
        Press(start);
        battle->RunFrames(kHoldFrames);
        for (int frame = 0; frame < 20; ++frame) MoveTo(c.end(ShooterScreen(*control)));
        EXPECT_TRUE(control->IsAiming());
        EXPECT_FALSE(control->IsAimValid());
        EXPECT_GT(control->CancelIcon->gameObjectPtr()->transform().localScale().x, 0.5f);
        EXPECT_FALSE(GUI::ShootingUi::Trajectory()->IsVisible());
        Release(c.end(ShooterScreen(*control)));
        battle->RunFrames(5);
        EXPECT_EQ(ActionOf(1), nullptr);
        EXPECT_EQ(Left().QueuedInputCount(), 0u);
        // The camera goes back to the shooters and the icons show again.
        ASSERT_TRUE(battle->RunUntil([&] { return ShownIcon() != nullptr; }, 600));
    }
}

TEST_F(AimingTest, AQuickTapRepeatsTheLastShotUntilTheMemoryIsReset) {
    GUI::ShootingUi* control = RunToIcons(1);
    ASSERT_NE(control, nullptr);
    const Vexlings::Models::AnimalType type = control->AnimalType();
    AimFrom(*control, {-120.0f, -110.0f});
    Release(ShooterScreen(*control) + Vector2(-120.0f, -110.0f));
    ASSERT_TRUE(battle->RunUntil([&] { return ActionOf(1) != nullptr; }, 30));
    const auto first = std::dynamic_pointer_cast<Messages::ShootMessage>(ActionOf(1));
    ASSERT_NE(first, nullptr);

    const Engine::Image* firstDot = GUI::ShootingUi::Trajectory()->Dot(0, 0);
    // The next turn of the person: a press released before the aim begins sends the same shot.
    ASSERT_NE(RunToIcons(3), nullptr);
    control = LeftUi().GetShootingUi(type);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(battle->RunUntil([&] { return control->gameObjectPtr()->activeInHierarchy(); }, 100));
    Press(ScreenOf(*control));
    battle->RunFrames(3);
    // Aiming again with the same weapon keeps its dots.
    EXPECT_EQ(GUI::ShootingUi::Trajectory()->Dot(0, 0), firstDot);
    Release(ScreenOf(*control));
    ASSERT_TRUE(battle->RunUntil([&] { return ActionOf(3) != nullptr; }, 30));
    const auto repeated = std::dynamic_pointer_cast<Messages::ShootMessage>(ActionOf(3));
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->ShootingAnimal, first->ShootingAnimal);
    EXPECT_EQ(repeated->Angle, first->Angle);
    EXPECT_EQ(repeated->Power, first->Power);
    EXPECT_EQ(repeated->Turn(), 3);

    // Once the memory is reset, a quick tap only gives the controls back.
    ASSERT_NE(RunToIcons(5), nullptr);
    LeftUi().ResetShootMemory();
    control = LeftUi().GetShootingUi(type);
    ASSERT_NE(control, nullptr);
    Press(ScreenOf(*control));
    battle->RunFrames(3);
    Release(ScreenOf(*control));
    battle->RunFrames(10);
    EXPECT_EQ(ActionOf(5), nullptr);
    EXPECT_TRUE(battle->RunUntil([&] { return ShownIcon() != nullptr; }, 600));
}

TEST_F(AimingTest, ShownIconsNeverOverlap) {
    ASSERT_NE(RunToIcons(1), nullptr);
    std::vector<GUI::ShootingUi*> shown;
    for (const auto& control : LeftUi().ShootingInterfaces())
        if (control->gameObjectPtr()->activeInHierarchy()) shown.push_back(control.get());
    ASSERT_GE(shown.size(), 2u);
    // Stacked on one spot, they are pushed apart inside the allowed area.
    for (GUI::ShootingUi* control : shown) control->Rect().SetAnchoredPosition({0.0f, 0.0f});
    LeftUi().ArrangeInterfacesOnScreen(shown);
    const Engine::Rect area = LeftUi().AvailableShootingUiArea();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Vector2 p = shown[i]->Rect().anchoredPosition();
        EXPECT_GE(p.x, area.xMin());
        EXPECT_LE(p.x, area.xMax());
        EXPECT_GE(p.y, area.yMin());
        EXPECT_LE(p.y, area.yMax());
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_GT((p - shown[j]->Rect().anchoredPosition()).magnitude(), GUI::ShootingUi::MinDistanceBetweenUi());
    }
}

TEST_F(AimingTest, TheTurnTimerSkipsOnlyThePersonsTurnWhenTimeIsOut) {
    ASSERT_NE(RunToIcons(1), nullptr);
    auto timer = Engine::SceneObject::Find("TurnTimer");
    ASSERT_TRUE(timer.alive());
    const auto component = timer->GetComponent<GUI::TurnTimer>();
    ASSERT_TRUE(component->IsRunning());
    const float start = Engine::Time::unscaledTime();
    ASSERT_TRUE(battle->RunUntil([&] { return ActionOf(1) != nullptr; }, 1000));
    const float waited = Engine::Time::unscaledTime() - start;
    EXPECT_NE(std::dynamic_pointer_cast<Messages::SkipTurnMessage>(ActionOf(1)), nullptr);
    EXPECT_NEAR(waited, 15.0f, 0.2f);
    EXPECT_FALSE(component->IsRunning());
    // "Turn lost!" floats on beside the timer, which has reset.
    const auto lost = Engine::SceneObject::Find("Floating text");
    ASSERT_TRUE(lost.alive());
    EXPECT_EQ(lost->parent().get(), timer->parent().get());
    EXPECT_EQ(lost->GetComponent<Engine::RichText>()->text(), "Turn lost!");
    EXPECT_EQ(lost->GetComponent<GUI::TurnTimer>(), nullptr);
    // The computer's turn starts no timer.
    ASSERT_TRUE(battle->RunToLiveTurn(2, 200000));
    battle->RunFrames(60);
    const auto again = Engine::SceneObject::Find("TurnTimer");
    EXPECT_TRUE(!again.alive() || !again->GetComponent<GUI::TurnTimer>()->IsRunning());
}

TEST_F(AimingTest, ATouchCancelsTheAimAndTheBackKeyAsksToQuitOrTogglesTheTopBanner) {
    GUI::ShootingUi* control = RunToIcons(1);
    ASSERT_NE(control, nullptr);
    const Vector2 start = ScreenOf(*control);
    Press(start);
    battle->RunFrames(kHoldFrames);
    MoveTo(ShooterScreen(*control) + Vector2(-100.0f, -60.0f), 12);
    ASSERT_TRUE(control->IsAiming());
    // A second finger goes down: the aim ends without a shot and the controls come back.
    Engine::Input::QueueTouch(0, Engine::TouchPhase::Began, {900.0f, 500.0f});
    Engine::Input::QueueFrameBreak();
    battle->RunFrame();
    EXPECT_FALSE(control->IsAiming());
    Engine::Input::QueueTouch(0, Engine::TouchPhase::Ended, {900.0f, 500.0f});
    Release(start);
    battle->RunFrames(5);
    EXPECT_EQ(ActionOf(1), nullptr);
    ASSERT_TRUE(battle->RunUntil([&] { return ShownIcon() != nullptr; }, 600));

    // The back key during the match, with no top banner to pull down, asks to quit; No stays.
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueFrameBreak();
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    auto* popups = Ostrel::PopupManager::Singleton();
    ASSERT_TRUE(battle->RunUntil([&] { return popups->CurrentContent() != nullptr; }, 60));
    const auto shown = std::dynamic_pointer_cast<Ostrel::StandardContent>(popups->CurrentContent());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Title, "Quit game");
    popups->ButtonPressed(Ostrel::MessageBoxAction::Cancel);
    battle->RunFrames(10);
    EXPECT_EQ(Match().Status()->Current(), Core::MatchStatuses::Turn);

    // With the top banner there, the back key pulls it down and a second press puts it back, no
    // prompt on the way.
    auto bannerObject = Engine::SceneObject::Create("RecapMenu");
    auto banner = bannerObject->AddComponent<Vexlings::Game::Menu::RecapMenu>();
    banner->_draggableBanner = Engine::SceneObject::Create("Banner", bannerObject.get());
    for (const bool visible : {true, false}) {
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        Engine::Input::QueueFrameBreak();
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        battle->RunFrames(3);
        EXPECT_EQ(Vexlings::Game::Menu::RecapMenu::IsVisible(), visible);
        EXPECT_EQ(banner->_draggableBanner->activeSelf(), visible);
        EXPECT_EQ(popups->CurrentContent(), nullptr);
    }
    Engine::Destroy(bannerObject.get());
}

TEST_F(AimingTest, TheControlOfAFallenAnimalIsDroppedAtTheNextTurn) {
    GUI::ShootingUi* control = RunToIcons(1);
    ASSERT_NE(control, nullptr);
    const Vexlings::Models::AnimalType type = control->AnimalType();
    const std::size_t before = LeftUi().ShootingInterfaces().size();
    // The animal falls: its weapon tells the side's interface, which drops its control when it next
    // gives or takes the controls.
    bool fallen = false;
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] {
        control->Animal->Die();
        fallen = true;
    });
    ASSERT_TRUE(battle->RunUntil([&] { return fallen; }, 30));
    EXPECT_FALSE(control->Shooter.alive());
    LeftUi().DisableShooting();
    LeftUi().EnableShooting();
    EXPECT_EQ(LeftUi().ShootingInterfaces().size(), before - 1);
    EXPECT_EQ(LeftUi().GetShootingUi(type), nullptr);
}

} // namespace

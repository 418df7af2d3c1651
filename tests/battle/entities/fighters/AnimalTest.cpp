#include "battle/entities/fighters/Animal.h"
#include "battle/interface/Healthbar.h"
#include "battle/interface/MatchUiManager.h"
#include "models/staticdata/Race.h"
#include "models/staticdata/Skin.h"
#include "battle/interface/PlayerUiManager.h"

#include "battle/core/Match.h"
#include "battle/core/Opponent.h"
#include "battle/entities/damage/DamageableEntity.h"
#include "battle/entities/blocks/Fortress.h"
#include "battle/entities/fighters/Shooter.h"
#include "runtime/ExecutionFlow.h"
#include "tests/support/battle/BattleBodies.h"
#include "utils/geometry/Layers.h"

#include "base/errors/Exception.h"
#include "base/text/Format.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/colliders/BoxCollider2DComponent.h"
#include "engine/physics/joints/HingeJoint2DComponent.h"
#include "engine/physics/colliders/PolygonCollider2DComponent.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using Vexlings::Game::Battlefield::Core::Animal;
using Vexlings::Game::Battlefield::Core::DamageableEntity;
using Vexlings::Game::Battlefield::Core::Opponent;
using Vexlings::Game::Battlefield::Core::Shooter;
using Vexlings::Game::Utils::Layers;
using Vexlings::Models::AnimalType;
using Vexlings::Models::DamageType;

std::vector<Engine::Vector2> Square(float x0, float y0) {
    return {{x0, y0}, {x0 + 0.5f, y0}, {x0 + 0.5f, y0 + 0.5f}, {x0, y0 + 0.5f}};
}

// An animal as its template holds it: the root with the animal and its damageable body, a torso
// "Body" of two polygons, a fore arm hinged to the torso and holding the weapon, and the weapon
// (its own damageable body and shooter).
class AnimalTest : public Vexlings::Testing::BattleBodiesTest {
protected:
    vx::ObjectRef<Animal> MakeAnimal(AnimalType type, float x) {
        auto root = Engine::SceneObject::Create(vx::Format("{0} Vexling", type));
        root->transform().SetPosition(Engine::Vector3(x, 3.0f, 0.0f));
        auto torso = Child(*root, "Body");
        auto torsoBody = torso->AddComponent<Engine::Rigidbody2D>();
        torsoBody->SetGravityScale(0.0f);
        torso->AddComponent<Engine::PolygonCollider2DComponent>()->SetPaths({Square(-0.5f, -0.5f)});
        torso->AddComponent<Engine::PolygonCollider2DComponent>()->SetPaths({Square(0.0f, 0.0f)});
        auto weapon = Child(*root, "Weapon");
        weapon->transform().SetLocalPosition(Engine::Vector3(0.6f, 0.0f, 0.0f));
        auto weaponBody = weapon->AddComponent<Engine::Rigidbody2D>();
        weaponBody->SetGravityScale(0.0f);
        weapon->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(0.4f, 0.2f));
        auto arm = Child(*root, "Fore_Arm");
        arm->AddComponent<Engine::Rigidbody2D>()->SetGravityScale(0.0f);
        arm->AddComponent<Engine::BoxCollider2DComponent>()->SetSize(Engine::Vector2(0.2f, 0.5f));
        auto shoulder = arm->AddComponent<Engine::HingeJoint2DComponent>();
        shoulder->SetConnectedBody(torsoBody);
        shoulder->SetUseLimits(true);
        auto grip = arm->AddComponent<Engine::HingeJoint2DComponent>();
        grip->SetConnectedBody(weaponBody);

        auto animal = root->AddComponent<Animal>();
        animal->Type = type;
        animal->OwnerSide = side;
        root->AddComponent<DamageableEntity>();
        auto shooter = weapon->AddComponent<Shooter>();
        shooter->Holder = animal;
        animal->Shooter = shooter;
        weapon->AddComponent<DamageableEntity>();
        animal->InitializeBeforeFlipping();
        side->Animals[type] = animal;
        return animal;
    }
    static vx::ObjectRef<Engine::SceneObject> Child(Engine::SceneObject& parent, const char* name) {
        auto child = Engine::SceneObject::Create(name);
        child->SetParent(&parent, false);
        return child;
    }
    // Three animals of the side, initialised and watched by it.
    std::vector<vx::ObjectRef<Animal>> Team() {
        std::vector<vx::ObjectRef<Animal>> team{MakeAnimal(AnimalType::Small, -4.0f), MakeAnimal(AnimalType::Fat, 0.0f),
                                                MakeAnimal(AnimalType::Tall, 4.0f)};
        for (const auto& animal : team) Initialize(animal->Material);
        for (const auto& animal : team) Initialize(animal->Shooter->gameObjectPtr()->GetComponent<DamageableEntity>());
        side->Initialize();
        return team;
    }
};

// An animal that loses its last hit point dies in the damage update: lighter, on its side's dead
// layer, a looser shape and arm, its weapon released into the side's fortress with the hit points
// of a block of its size; it raises Died once and its side raises AnimalKilled.
TEST_F(AnimalTest, AnAnimalWithoutHitPointsDies) {
    const auto team = Team();
    const vx::ObjectRef<Animal> small = team[0];
    auto fortress = Engine::SceneObject::Create("Fortress");
    side->AssignFortress(fortress);
    EXPECT_EQ(small->gameObjectPtr()->layer(), static_cast<int>(Layers::SmallLeft));
    EXPECT_EQ(small->Shooter->gameObjectPtr()->layer(), static_cast<int>(Layers::None));
    auto weapon = small->Shooter->gameObject();
    auto weaponBody = weapon->GetComponent<DamageableEntity>();
    auto torso = small->gameObjectPtr()->FindChild("Body");
    const float massBefore = small->Material->TotalMass();
    int died = 0;
    std::vector<Animal*> killed;
    small->Died.Add([&](Animal*) { ++died; });
    side->AnimalKilled.Add([&](Animal* animal) { killed.push_back(animal); });

    EXPECT_THROW(small->Die(), vx::InvalidOperationException) << "outside the world's updates";
    EXPECT_FALSE(small->IsDead());
    small->Material->Damage(500.0f, DamageType::Explosion);
    KeepAwake(3);

    EXPECT_TRUE(small->IsDead());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(killed, std::vector<Animal*>{small.get()});
    EXPECT_EQ(small->CurrentHealth(), 0.0f);
    EXPECT_EQ(small->CurrentHealthPercentage(), 0.0f);
    EXPECT_TRUE(std::isinf(small->Material->CurrentDurability())) << "a dead body takes no more damage";
    EXPECT_FLOAT_EQ(small->Material->TotalMass(), massBefore * 0.5f);
    EXPECT_EQ(torso->layer(), static_cast<int>(Layers::SmallLeftDead));
    EXPECT_EQ(torso->GetComponents<Engine::PolygonCollider2DComponent>().size(), 1u) << "one polygon of the torso is left";
    const auto shoulder = small->gameObjectPtr()->FindChild("Fore_Arm")->GetComponents<Engine::HingeJoint2DComponent>();
    EXPECT_FLOAT_EQ(shoulder[0]->limits().min, -117.0f);
    EXPECT_FALSE(shoulder[1]->enabled()) << "the joint holding the weapon is disabled";
    EXPECT_EQ(weapon->parent().get(), fortress.get());
    EXPECT_FALSE(weapon->GetComponent<Shooter>().alive());
    EXPECT_EQ(weapon->layer(), static_cast<int>(Layers::SmallLeftDead));
    const float weaponMass = weapon->GetComponent<Engine::Rigidbody2D>()->mass();
    EXPECT_FLOAT_EQ(weaponMass, 0.4f * 0.2f) << "the weapon weighs its area";
    EXPECT_FLOAT_EQ(weaponBody->MaxDurability, ((std::sqrt(weaponMass * 10.0f) * 4.0f) / 10.0f) * 200.0f);
    EXPECT_NEAR(small->gameObjectPtr()->transform().localPosition().z, -0.017f, 1e-6f);

    // Its released weapon still counts its damage for the side it belonged to.
    const double total = match->TotalDamage();
    weaponBody->Damage(5.0f, DamageType::Impact);
    KeepAwake(2);
    EXPECT_EQ(match->TotalDamage(), total + 5.0);

    // Dying again changes nothing.
    Vexlings::Game::Utils::ExecutionFlow::CallDuring(Vexlings::Game::Utils::ExecutionCycle::PhysicWorldUpdates, [&] { small->Die(); });
    KeepAwake(2);
    EXPECT_EQ(died, 1);
}

// The side is defeated when its third animal dies, even when a handler of an animal's death fails.
TEST_F(AnimalTest, TheTeamIsDefeatedWhenAllThreeAreDead) {
    const auto team = Team();
    int defeated = 0;
    int killed = 0;
    side->TeamDefeated.Add([&](Opponent*) { ++defeated; });
    side->AnimalKilled.Add([&](Animal*) { ++killed; });
    for (const auto& animal : team) animal->Died.Add([](Animal*) { throw std::runtime_error("death handler fault"); });
    for (std::size_t i = 0; i < team.size(); ++i) {
        EXPECT_EQ(defeated, 0);
        team[i]->Material->Damage(1000.0f, DamageType::Impact);
        KeepAwake(3);
        EXPECT_TRUE(team[i]->IsDead());
        EXPECT_EQ(killed, static_cast<int>(i + 1));
        EXPECT_EQ(side->AliveAnimalsCount(), static_cast<int>(2 - i));
    }
    EXPECT_EQ(defeated, 1);
    EXPECT_GE(game->Log().Count("death handler fault"), 3) << "each failure logged";
}

// The looks of an animal: its parts flash from white to a colour and back unless a flash lock
// holds, and the x-ray view shows bones over a black body; none of it touches its body.
TEST_F(AnimalTest, FlashesWaitForTheirLocksAndTheXRayShowsTheBones) {
    const auto animal = MakeAnimal(AnimalType::Small, 0.0f);
    Engine::SceneObject& root = *animal->gameObjectPtr();
    Child(root, "Head");
    for (const auto& part : root.children()) Child(*part, "Sprite")->AddComponent<Engine::SpriteRenderer>();
    const auto& sprites = animal->BodySprites();
    ASSERT_EQ(sprites.size(), 4u) << "Body, Weapon, Fore_Arm and Head";

    const auto runSeconds = [&](float seconds) {
        const float end = Engine::Time::time() + seconds;
        game->RunUntil([&] { return Engine::Time::time() >= end; });
    };
    const Engine::Color red = Engine::Color::red();
    // Locked: the flash is refused; once the lock's time is past, the next flash runs.
    animal->AddFlashLock("ElectricShock", Engine::Time::time() + 0.5f);
    EXPECT_TRUE(animal->IsFlashingLocked());
    animal->FlashColor(red, 0.4f, 2);
    runSeconds(0.1f);
    EXPECT_EQ(sprites[0]->color(), Engine::Color::white());
    runSeconds(0.5f);
    EXPECT_FALSE(animal->IsFlashingLocked());
    animal->FlashColor(red, 0.4f, 2);
    runSeconds(0.15f);
    EXPECT_LT(sprites[0]->color().g, 0.9f) << "on its way to red";
    runSeconds(0.4f);
    EXPECT_NEAR(sprites[0]->color().g, 1.0f, 1e-4f) << "and back";

    animal->SetXRayWiew(true);
    EXPECT_TRUE(animal->IsXRayActive());
    int bones = 0;
    for (const auto& bone : animal->XRaySprites()) {
        if (!bone.alive()) continue;
        ++bones;
        EXPECT_EQ(bone->gameObjectPtr()->name().find("(bones)") != std::string::npos, true) << bone->gameObjectPtr()->name();
        EXPECT_EQ(bone->sortingOrder(), 1);
        EXPECT_TRUE(bone->gameObjectPtr()->activeSelf());
        EXPECT_NE(bone->gameObjectPtr()->parentPtr()->parentPtr()->name(), "Weapon");
    }
    EXPECT_EQ(bones, 3) << "every part but the weapon";
    EXPECT_EQ(sprites[3]->color(), Engine::Color::black());
    animal->SetXRayWiew(false);
    EXPECT_FALSE(animal->XRaySprites()[0]->gameObjectPtr()->activeSelf());
    EXPECT_EQ(sprites[3]->color(), Engine::Color::white());
}

// The side's interface gives each animal a health bar: damage lowers its bar, the bar's face is the
// animal's head, and the animal's colour flashes and custom colours show on the bar too.
TEST_F(AnimalTest, HealthBarsFollowTheirAnimalsAndTheirFlashes) {
    const auto team = Team();
    ASSERT_TRUE(side->Ui);
    // The side's display is the battle interface's panel of bars.
    const auto* panels = dynamic_cast<const Vexlings::Game::Battlefield::GUI::PlayerUiManager*>(side->Ui.get());
    ASSERT_NE(panels, nullptr);
    const auto& fat = team[1];
    Vexlings::Game::Battlefield::GUI::Healthbar* bar = panels->GetHealthbar(AnimalType::Fat);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->BarAnimal.get(), fat.get());
    ASSERT_TRUE(bar->Fill.alive());
    ASSERT_TRUE(bar->Face.alive());
    EXPECT_EQ(bar->Fill->fillAmount(), 1.0f);

    InWorldUpdate([&] { fat->Material->Damage(fat->Material->MaxDurability / 4.0f, DamageType::Impact); });
    KeepAwake(2);
    EXPECT_FLOAT_EQ(bar->Fill->fillAmount(), 0.75f);

    const Engine::Color gold(1.0f, 0.8f, 0.0f, 1.0f);
    bar->SetCustomColor(gold);
    EXPECT_EQ(bar->Fill->color(), gold) << "redrawn at once";
    bar->SetCustomColor(std::nullopt);
    EXPECT_EQ(bar->Fill->color(), Vexlings::Game::Battlefield::GUI::MatchUiManager::GetHealthbarColor(bar->PreviousDamageStep()))
        << "the colour of the damage step again";

    const auto runSeconds = [&](float seconds) {
        const float end = Engine::Time::time() + seconds;
        game->RunUntil([&] { return Engine::Time::time() >= end; });
    };
    fat->FlashColor(Engine::Color::red(), 0.4f, 2);
    runSeconds(0.15f);
    EXPECT_LT(bar->Face->color().g, 0.9f) << "the face on its way to red";
    runSeconds(0.4f);
    EXPECT_NEAR(bar->Face->color().g, 1.0f, 1e-4f) << "and back";
    EXPECT_EQ(panels->GetHealthbar(AnimalType::Small)->Face->color(), Engine::Color::white()) << "another animal's bar stays";
}

// The voice's pitch is the race's times the skin's for the kind, worked out once for the animal's life.
TEST_F(AnimalTest, ThePitchIsTheRacesTimesTheSkinsAndIsKept) {
    side->Race->PitchModifier = 1.5f;
    side->SelectedSkin = std::make_shared<Vexlings::Models::Skin>();
    side->SelectedSkin->PitchModifiers[AnimalType::Tall] = 0.8f;
    const auto tall = MakeAnimal(AnimalType::Tall, 0.0f);
    const auto small = MakeAnimal(AnimalType::Small, 4.0f);
    EXPECT_FLOAT_EQ(tall->PitchModifier(), 1.5f * 0.8f);
    EXPECT_FLOAT_EQ(small->PitchModifier(), 1.5f) << "a kind the skin leaves out";
    side->Race->PitchModifier = 3.0f;
    side->SelectedSkin->PitchModifiers[AnimalType::Tall] = 2.0f;
    EXPECT_FLOAT_EQ(tall->PitchModifier(), 1.5f * 0.8f);
}

} // namespace

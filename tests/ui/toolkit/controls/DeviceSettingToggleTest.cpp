/*
 * Checks that setting toggles keep three things in step: the engine toggle, the flags stored on
 * the logged-in player and the save requests that reach the backend. The fixture adds a canvas and
 * a click driver to a game with a backend, and its helpers build controls from plain images. Tests
 * log in, store flags on the player, create a control that reads them on waking, then click it.
 * Saves arrive later than the click, so they are awaited by running the game.
 */
#include "ui/toolkit/controls/DeviceSettingToggle.h"

#include "assets/ResourceManager.h"
#include "backend/AuthenticationManager.h"
#include "models/player/PlayerFull.h"
#include "tests/support/UiDriver.h"
#include "tests/support/servers/BackendTest.h"
#include "ui/toolkit/controls/AccountSettingToggle.h"

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace GUI = Vexlings::Game::Battlefield::GUI;
using Vexlings::AccountSettings;
using Vexlings::DeviceSettings;
using Vexlings::Game::ApiProxy::AuthenticationManager;
using Vexlings::Game::AssetsDatabase::ResourceManager;

constexpr const char* kDevicePath = "/api/player/savedevicesettings";
constexpr const char* kAccountPath = "/api/player/saveaccountsettings";

// Setting toggles on a canvas of a game whose client talks to the development backend.
class SettingToggleTest : public Vexlings::Testing::BackendTest {
protected:
    void SetUp() override {
        // The base class must set up first, since the click driver is built on the game it
        // provides.
        BackendTest::SetUp();
        ui = std::make_unique<Vexlings::Testing::UiDriver>(*game);
        canvas = Engine::SceneObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        // The driver goes before the base class tears down the game it was built on.
        ui.reset();
        BackendTest::TearDown();
    }
    // Logs in the backend's first account. No callback is passed, so the end of the login is found
    // by running the game until the logged-in state shows.
    void LogInPlayer() {
        const auto& account = backend->Account(0);
        AuthenticationManager::Singleton()->LoginWithUsernameAndPassword(account.UserName, account.Password, nullptr);
        ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IsLoggedIn(); }));
    }
    vx::ObjectRef<Engine::Image> Image(const std::string& name, Engine::SceneObject* parent, Engine::Vector2 size) {
        auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect->gameObject()->AddComponent<Engine::Image>();
    }
    vx::ObjectRef<Engine::Toggle> Toggle(const std::string& name, Engine::SceneObject* parent) {
        auto background = Image(name, parent, {80, 40});
        auto toggle = background->gameObject()->AddComponent<Engine::Toggle>();
        toggle->SetTargetGraphic(background);
        toggle->SetGraphic(Image("Check", background->gameObjectPtr(), {30, 30}));
        return toggle;
    }
    // Builds the control on an inactive panel and activates it last, because on waking it reads
    // the stored flag and sets the look through these fields. Callers must therefore store the
    // player's settings first. The y offset moves the whole panel, so two panels 80 high can share
    // the canvas without overlapping.
    vx::ObjectRef<GUI::DeviceSettingToggle> DeviceToggle(DeviceSettings setting, float y = 0.0f) {
        auto panel = Image(ToString(setting), canvas.get(), {400, 80});
        panel->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, y});
        panel->gameObject()->SetActive(false);
        auto control = panel->gameObject()->AddComponent<GUI::DeviceSettingToggle>();
        control->panelImage = panel;
        control->toggle = Toggle("Toggle", panel->gameObjectPtr());
        control->ledImage = Image("Led", panel->gameObjectPtr(), {10, 10});
        control->horizontalLine = Image("Line", panel->gameObjectPtr(), {300, 2});
        // Yellow here and white below are the enabled colours that the tests look for when a
        // setting is on, so they are in place before the control wakes.
        control->horizontalLine->SetColor(Engine::Color::yellow());
        control->descriptionText = Image("Description", panel->gameObjectPtr(), {300, 40})
                                       ->gameObject()
                                       ->AddComponent<Engine::RichText>();
        control->descriptionText->SetColor(Engine::Color::white());
        control->descriptionText->SetRaycastTarget(false);
        // With centred pivots the description, 40 high, now spans 40 to 80 above the panel's
        // centre, clear of the toggle, which spans -20 to 20.
        control->descriptionText->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 60.0f});
        // The LED and the line lie at the panel's centre, over the toggle, so neither may take the
        // click meant for it.
        control->ledImage->SetRaycastTarget(false);
        control->horizontalLine->SetRaycastTarget(false);
        control->Setting = setting;
        panel->gameObject()->SetActive(true);
        return control;
    }
    // Counts all captured POST requests to the path, so tests compare running totals, such as 2
    // after two clicks.
    std::size_t Saves(const char* path) const { return backend->Captured().Requests("POST", path).size(); }

    std::unique_ptr<Vexlings::Testing::UiDriver> ui;
    vx::ObjectRef<Engine::SceneObject> canvas;
};

// The toggle shows the stored flag, a click saves the change to the server and the panel's look
// follows; logged out, a click changes neither the look nor anything stored.
TEST_F(SettingToggleTest, DeviceSettingsFollowTheToggleAndReachTheServer) {
    auto loggedOut = DeviceToggle(DeviceSettings::VocalMessages);
    EXPECT_FALSE(loggedOut->toggle->isOn());
    const Engine::Color shownColor = loggedOut->descriptionText->color();
    ui->Click(*loggedOut->toggle->gameObject());
    // The engine's toggle still flips on the click; it is the control that leaves the look and the
    // server alone while nobody is logged in.
    EXPECT_TRUE(loggedOut->toggle->isOn());
    EXPECT_EQ(loggedOut->descriptionText->color(), shownColor);
    EXPECT_EQ(Saves(kDevicePath), 0u);
    Engine::Destroy(loggedOut->gameObject());

    LogInPlayer();
    // Stored before either toggle is made, since each takes its state from the flags when it
    // wakes: vocal starts on and random off.
    AuthenticationManager::LoggedInPlayer()->DeviceSettings = DeviceSettings::VocalMessages;
    auto vocal = DeviceToggle(DeviceSettings::VocalMessages);
    auto random = DeviceToggle(DeviceSettings::RandomMatchNotifications, 200.0f);
    const auto grey = ResourceManager::Singleton()->UiGrayscaleMaterial;
    EXPECT_TRUE(vocal->toggle->isOn());
    EXPECT_FALSE(vocal->panelImage->material().alive());
    EXPECT_EQ(vocal->descriptionText->color(), Engine::Color::white());
    EXPECT_FALSE(random->toggle->isOn());
    EXPECT_EQ(random->panelImage->material(), grey);
    EXPECT_EQ(random->descriptionText->color(), random->disabledTextColor);
    EXPECT_EQ(random->horizontalLine->color(), random->disabledLineColor);

    // The stored set goes from VocalMessages to empty with this click and to
    // RandomMatchNotifications with the next, one save each.
    ui->Click(*vocal->toggle->gameObject());
    EXPECT_EQ(vocal->panelImage->material(), grey);
    ui->Click(*random->toggle->gameObject());
    EXPECT_FALSE(random->panelImage->material().alive());
    EXPECT_EQ(random->horizontalLine->color(), Engine::Color::yellow());
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->DeviceSettings, DeviceSettings::RandomMatchNotifications);
    ASSERT_TRUE(RunUntil([&] { return Saves(kDevicePath) == 2u; }));
    // Each change saves the whole set: the second one carries the new flag alone.
    std::vector<std::string> bodies;
    for (const auto& request : backend->Captured().Requests("POST", kDevicePath)) bodies.push_back(request.Body);
    // The search covers all the bodies, so the order in which the two requests were captured does
    // not matter.
    EXPECT_NE(std::find(bodies.begin(), bodies.end(),
                        std::to_string(static_cast<int>(DeviceSettings::RandomMatchNotifications))),
              bodies.end());
}

// An account flag shows on the toggle and its label, and a click saves it.
TEST_F(SettingToggleTest, AccountSettingsFollowTheToggleAndItsLabel) {
    LogInPlayer();
    auto background = Toggle("Discoverable", canvas.get());
    background->gameObject()->SetActive(false);
    auto control = background->gameObject()->AddComponent<GUI::AccountSettingToggle>();
    control->toggle = background;
    control->label = Image("Label", background->gameObjectPtr(), {200, 40})->gameObject()->AddComponent<Engine::RichText>();
    // The control takes the label's text on waking as its off text, so the text is set before the
    // object is activated; offText is not assigned here.
    control->label->SetText("Visible to all");
    control->onText = "Hidden from searches";
    control->setting = AccountSettings::NotDiscoverableByName;
    background->gameObject()->SetActive(true);
    EXPECT_FALSE(background->isOn());
    EXPECT_EQ(control->offText, "Visible to all");

    ui->Click(*background->gameObject());
    EXPECT_EQ(control->label->text(), "Hidden from searches");
    EXPECT_EQ(AuthenticationManager::LoggedInPlayer()->AccountSettings, AccountSettings::NotDiscoverableByName);
    ui->Click(*background->gameObject());
    EXPECT_EQ(control->label->text(), "Visible to all");
    EXPECT_TRUE(RunUntil([&] { return Saves(kAccountPath) == 2u; }));

    // A toggle that wakes on a stored flag shows it on its label without saving it again.
    AuthenticationManager::LoggedInPlayer()->AccountSettings = AccountSettings::NotDiscoverableByName;
    // The original is off after its second click, so the copy's on state comes from the flag just
    // stored and not from the toggle it was copied from.
    auto copy = Engine::Instantiate(*background->gameObject(), canvas.get());
    auto woken = copy->GetComponent<GUI::AccountSettingToggle>();
    EXPECT_TRUE(woken->toggle->isOn());
    EXPECT_EQ(woken->label->text(), "Hidden from searches");
    EXPECT_EQ(Saves(kAccountPath), 2u);
}

} // namespace

/*
 * Exercises the pop-up singleton through a scene without a window: each test shows boxes, reads
 * the resulting elements by path, and presses buttons or calls the manager directly. Between them
 * the tests cover stacking, identifiers, text rewriting, typed input, the loading screen's lock,
 * boxes that wait for an operation, and a throwing answer. Where a test needs the layout to catch
 * up, it runs frames between showing a box and reading it. The last test goes further and renders
 * the box to pixels, then compares them with a picture written to disk and read back.
 */
#include "ui/toolkit/popups/PopupManager.h"

#include "ui/toolkit/popups/PopupLocks.h"

#include "ui/toolkit/advisor/Riruva.h"
#include "runtime/callbacks/Callbacks.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "runtime/exceptions/UserFriendlyException.h"

#include "tests/ui/toolkit/ToolkitTestScene.h"

#include "base/errors/Exception.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/automation/UiAutomation.h"
#include "engine/ui/controls/InputField.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Ostrel::MessageBoxAction;
using Ostrel::MessageBoxIcon;
using Ostrel::PopupManager;
using Vexlings::Game::Battlefield::GUI::Callbacks;
using Vexlings::Game::Battlefield::GUI::Riruva;

// Every path below starts with this one, so renaming or moving an element in the pop-up template
// means changing these strings too.
constexpr const char* kPanel = "PopupManager/Panel";
constexpr const char* kMessage = "PopupManager/Panel/Content/MessageView/Message";
constexpr const char* kTitle = "PopupManager/Panel/TitleBar/Title";
constexpr const char* kButtons = "PopupManager/Panel/Content/Buttons";
constexpr const char* kInput = "PopupManager/Panel/Content/PopupInput";

class PopupManagerTest : public Vexlings::Testing::ToolkitTestScene {
protected:
    PopupManager* Popups() { return PopupManager::Singleton(); }
    // Returns the names in child order, which the tests compare exactly. Children already marked
    // destroyed are skipped, so buttons of a replaced box that still hang in the row do not count.
    std::vector<std::string> ButtonNames() {
        std::vector<std::string> names;
        for (const auto& child : ui->Find(kButtons)->children())
            if (!child->IsDestroyed()) names.push_back(child->name());
        return names;
    }
    // Builds the path from the action's name: Proceed gives
    // "PopupManager/Panel/Content/Buttons/ProceedButton". The label shown on the button plays no
    // part in it, so a button reading "Yes" is still found under Proceed.
    std::string Button(MessageBoxAction action) { return std::string(kButtons) + "/" + ToString(action) + "Button"; }
};

TEST_F(PopupManagerTest, ABoxOverAnotherBringsTheFirstBackWithItsButtonsWhenAnswered) {
    std::vector<std::string> answers;
    int firstCompleted = 0;
    // This handler follows the life of the first box: started once shown, successful once
    // answered. The counter tells whether being covered by another box is wrongly taken for an
    // answer.
    auto first = std::make_shared<Callbacks<>>();
    first->AddSuccessHandler([&] { ++firstCompleted; });
    Popups()->ShowPopupWithButtons("Keep the first?", "First", "Yes", "No",
                                   [&](MessageBoxAction a) { answers.push_back("first " + ToString(a)); },
                                   MessageBoxIcon::Warning, std::nullopt, first);
    game->RunFrame();
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"CancelButton", "ProceedButton"}));
    EXPECT_EQ(ui->TextOf(Button(MessageBoxAction::Proceed)), "Yes");

    // No button labels are passed here, and the box comes up with a single Proceed button.
    Popups()->ShowPopup("The second one", "Second", [&](MessageBoxAction a) { answers.push_back("second " + ToString(a)); });
    game->RunFrame();
    EXPECT_EQ(ui->TextOf(kMessage), "The second one");
    EXPECT_EQ(ui->TextOf(kTitle), "Second");
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"ProceedButton"}));
    // The count covers the boxes waiting underneath and leaves out the one on screen: two boxes
    // shown gives 1.
    EXPECT_EQ(Popups()->StackedPopups(), 1u);
    EXPECT_TRUE(first->IsStarted());
    EXPECT_EQ(firstCompleted, 0) << "a box pushed aside is not answered";

    ui->Click(Button(MessageBoxAction::Proceed));
    EXPECT_EQ(answers, (std::vector<std::string>{"second Proceed"}));
    // The first box is back as it was: text, title, icon and buttons.
    EXPECT_EQ(ui->TextOf(kMessage), "Keep the first?");
    EXPECT_EQ(ui->TextOf(kTitle), "First");
    EXPECT_TRUE(ui->Find("PopupManager/Panel/Content/Icon").alive());
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"CancelButton", "ProceedButton"}));
    EXPECT_EQ(firstCompleted, 0);

    // Cancel also ends the handler with success. The handler says that the box was answered; which
    // answer it was goes to the answer callback.
    ui->Click(Button(MessageBoxAction::Cancel));
    EXPECT_EQ(answers, (std::vector<std::string>{"second Proceed", "first Cancel"}));
    EXPECT_EQ(firstCompleted, 1);
    EXPECT_TRUE(first->IsEnded());
    EXPECT_FALSE(Popups()->IsVisible());
    // With nothing left on the stack the panel no longer exists at all, so a lookup by path fails
    // instead of finding a hidden element.
    EXPECT_FALSE(ui->Exists(kPanel));

    // Three buttons: the row shows them in the reverse of the order they are added.
    Popups()->ShowPopupWithButtons("Pick", "", "One", "Two", "Three", nullptr);
    game->RunFrame();
    // Read backwards, this row means the buttons are added as Proceed, ThirdOption, Cancel.
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"CancelButton", "ThirdOptionButton", "ProceedButton"}));
    EXPECT_FALSE(ui->Exists("PopupManager/Panel/TitleBar")) << "no title, no title bar";
    EXPECT_FALSE(ui->Exists("PopupManager/Panel/Content/Icon")) << "no icon sprite, no icon";
}

// A box shown with an identifier can be closed by passing the same identifier. Passing a different
// one must leave the box alone, so that one part of the game cannot close a box that another is
// waiting on.
TEST_F(PopupManagerTest, IdentifiersCloseOnlyTheirOwnBoxEvenOverAnother) {
    Popups()->ShowPopup("Waiting for your opponent", "", MessageBoxIcon::None,
                        std::string(Ostrel::PopupLocks::WAITING_FOR_OPPONENT_TO_START_SHOOTING));
    Popups()->HidePopup(true, std::string(Ostrel::PopupLocks::UPDATE_REQUIRED));
    EXPECT_TRUE(Popups()->IsVisible());
    Popups()->HidePopup(true, std::string(Ostrel::PopupLocks::WAITING_FOR_OPPONENT_TO_START_SHOOTING));
    EXPECT_FALSE(Popups()->IsVisible());

    // Shown over another box, an identified box is still found by its identifier.
    Popups()->ShowPopup("Below", "");
    Popups()->ShowPopup("Update now", "", MessageBoxIcon::NewClientVersionAvailable,
                        std::string(Ostrel::PopupLocks::UPDATE_REQUIRED));
    // The identifier reported is that of the box on top; the one below was shown without any.
    EXPECT_EQ(Popups()->OpenedPopupIdentifier(), std::optional<std::string>(Ostrel::PopupLocks::UPDATE_REQUIRED));
    // Closing by identifier takes away the top box and brings the one beneath back, just as
    // answering it would.
    Popups()->HidePopup(true, std::string(Ostrel::PopupLocks::UPDATE_REQUIRED));
    game->RunFrame();
    EXPECT_EQ(ui->TextOf(kMessage), "Below");
}

// Markup in the message is translated before display, and the font size drops for long messages.
// The same text component is held throughout, because the message element is reused when one box
// covers another.
TEST_F(PopupManagerTest, TextsAreRewrittenAndSizedByTheirLength) {
    Popups()->ShowPopup("Sure? <small>This cannot be undone</small>", "");
    auto message = ui->Find(kMessage)->GetComponent<Engine::RichText>();
    // The small tag turns into a named style, and this message also gains a leading line break.
    // The third message below gains none.
    EXPECT_EQ(message->text(), "\nSure? <style=Popup_Small>This cannot be undone</style>");
    EXPECT_EQ(message->GetParsedText(), "\nSure? This cannot be undone");
    EXPECT_FLOAT_EQ(message->fontSize(), 60);

    // Shown again from the stack it keeps one line break.
    Popups()->ShowPopup(std::string(230, 'x'), "");
    // 230 characters bring the size down from 60 to 54.
    EXPECT_FLOAT_EQ(message->fontSize(), 54);
    Popups()->HidePopup();
    // Restoring the covered box must not run the line break step on text that already has one, or
    // a second break would pile up in front.
    EXPECT_EQ(message->text(), "\nSure? <style=Popup_Small>This cannot be undone</style>");

    Popups()->ShowPopup("A <em>hot</em> <color=highlight>deal</color>", "");
    EXPECT_EQ(message->text(), "A <style=EM>hot</style> <color=#EDC489>deal</color>");
    auto shown = std::dynamic_pointer_cast<Ostrel::StandardContent>(Popups()->CurrentContent());
    ASSERT_NE(shown, nullptr);
    // The stored content has its style tags rewritten but still names the colour "highlight",
    // while the text on screen has the hex value. Colour names are therefore resolved on the way
    // to the display, and code reading the content must expect the name.
    EXPECT_EQ(shown->Text, "A <style=EM>hot</style> <color=highlight>deal</color>");
}

// Typed characters are filtered by the validation mode, and the answer callback receives what the
// field kept.
TEST_F(PopupManagerTest, InputBoxesValidateWhatIsTypedAndTheCloseButtonAnswersNothing) {
    struct Case {
        PopupManager::InputValidationType mode;
        const char* typed;
        const char* kept;
    };
    // Each input mixes characters its mode keeps with some it drops. In the last one, "Ab_1 c!"
    // loses the underscore, the space and the exclamation mark and leaves "Ab1c"; the middle mode
    // keeps underscores, hyphens, apostrophes and dots but drops "!?#".
    const Case cases[] = {
        {PopupManager::InputValidationType::NoSpaces, "no spaces here!", "nospaceshere!"},
        {PopupManager::InputValidationType::SpacesAndBasicPunctuation, "Jo-hn O'Neil_2.x!?#", "Jo-hn O'Neil_2.x"},
        {PopupManager::InputValidationType::AlphanumericOnly, "Ab_1 c!", "Ab1c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        std::vector<std::string> received;
        Popups()->ShowInputPopup("Your name", "Rename", "Name...", "", "Save",
                                 [&](std::string text) { received.push_back(text); }, std::nullopt, nullptr, 30, true,
                                 c.mode);
        game->RunFrame();
        EXPECT_EQ(ui->TextOf(std::string(kInput) + "/Placeholder"), "Name...");
        ui->TypeInto(kInput, c.typed);
        // The field is read before Proceed is pressed, which shows that filtering happens on
        // typing and not when the text is handed over.
        EXPECT_EQ(ui->Find(kInput)->GetComponent<Engine::InputField>()->text(), c.kept);
        ui->Click(Button(MessageBoxAction::Proceed));
        EXPECT_EQ(received, (std::vector<std::string>{c.kept}));
    }
    std::vector<std::string> received;
    Popups()->ShowInputPopup("Your name", "Rename", "Name...", "Old", "Save", [&](std::string text) { received.push_back(text); },
                             std::nullopt, nullptr, 20, true);
    game->RunFrame();
    ui->Click("PopupManager/Panel/CloseButton");
    EXPECT_TRUE(received.empty());
    // Closing is still recorded as the last button pressed, with its own action, so a caller can
    // tell it from Proceed even though the callback stayed silent.
    EXPECT_EQ(Popups()->LastButtonPressed, MessageBoxAction::CloseInput);
    EXPECT_FALSE(Popups()->IsVisible());
}

TEST_F(PopupManagerTest, TheLoadingScreenIsHeldByItsLock) {
    // One lock puts the screen up, then a second show and a hide are both tried under the other
    // lock. The two flags say whether each attempt should get through.
    struct Case {
        const char* name;
        std::string shownUnder;
        std::string askedUnder;
        bool showAccepted;
        bool hideAccepted;
    };
    // A screen shown under "a" refuses "b" both ways, while one shown under an empty lock gives
    // way to any of the locks tried here.
    const Case cases[] = {
        {"same lock", "a", "a", true, true},
        {"another lock", "a", "b", false, false},
        {"no lock held", "", "b", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto handler = Popups()->ShowLoadingScreen("Loading", false, true, true, c.shownUnder);
        ASSERT_NE(handler, nullptr);
        EXPECT_TRUE(Popups()->IsLoadingScreenVisible());
        EXPECT_TRUE(PopupManager::ShouldBlockBackButton());
        // Clearing the log on each round keeps a refusal message from an earlier case out of the
        // check below, which also demands that the message be absent when the show is accepted.
        game->Log().Clear();
        EXPECT_EQ(Popups()->ShowLoadingScreen("Other", false, true, true, c.askedUnder) != nullptr, c.showAccepted);
        EXPECT_EQ(game->Log().Contains("Unable to show loading screen \"Other\": another one is in place"), !c.showAccepted);
        if (!c.showAccepted) {
            EXPECT_EQ(Popups()->LoadingScreenText(), "Loading");
        }
        Popups()->HideLoadingScreen(c.askedUnder);
        EXPECT_EQ(!Popups()->IsLoadingScreenVisible(), c.hideAccepted);
        // Without a lock argument the hide also removes a screen held by "a". In the refused case
        // this is what takes it down before the next round.
        Popups()->HideLoadingScreen();
        EXPECT_FALSE(Popups()->IsVisible());
    }
    // The loading screen is an operation's handler: it goes when the operation ends.
    auto handler = Popups()->ShowLoadingScreen("", true, false, true, "op");
    // With these flags the screen stays hidden until the handler is started, whereas the calls in
    // the loop show it at once.
    EXPECT_FALSE(Popups()->IsLoadingScreenVisible());
    handler->OnStart();
    EXPECT_TRUE(Popups()->IsLoadingScreenVisible());
    // An empty text is replaced by this default.
    EXPECT_EQ(Popups()->LoadingScreenText(), "Please wait");
    handler->OnSuccess();
    EXPECT_FALSE(Popups()->IsLoadingScreenVisible());
}

// The answer callback runs before the box closes, which gives it the chance to ask for a handler
// and tie the closing to that operation: success closes the box, failure leaves it open for
// another try.
TEST_F(PopupManagerTest, AnAnswerCanKeepTheBoxOpenUntilItsOperationEnds) {
    std::shared_ptr<Callbacks<>> operation;
    Popups()->ShowPopupWithButtons("Buy it?", "Shop", "Buy", "Later", [&](MessageBoxAction a) {
        if (a == MessageBoxAction::Proceed) operation = Popups()->AwaitCallbacksToClosePopup(MessageBoxAction::Proceed);
    });
    game->RunFrame();
    ui->Click(Button(MessageBoxAction::Proceed));
    ASSERT_NE(operation, nullptr);
    operation->OnStart();
    game->RunFrame();
    EXPECT_TRUE(Popups()->IsVisible()) << "kept open while the purchase runs";
    auto buy = ui->Find(Button(MessageBoxAction::Proceed))->GetComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>();
    auto later = ui->Find(Button(MessageBoxAction::Cancel))->GetComponent<Vexlings::Game::Battlefield::GUI::VexlingsButton>();
    // While the operation runs, the pressed button shows that it is waiting and the other one is
    // disabled, so the player cannot answer twice.
    EXPECT_TRUE(buy->IsWaitingForCallback());
    EXPECT_FALSE(later->interactable());

    game->Log().Clear();
    operation->OnFailure("Purchase refused", std::make_exception_ptr(vx::Exception("store down")));
    EXPECT_TRUE(Popups()->IsVisible()) << "a failure keeps it open";
    // The log line carries both the action and the button's label, here Proceed and "Buy",
    // followed by the failure message.
    EXPECT_TRUE(game->Log().Contains("Popup button failed (action: Proceed, button: Buy). Purchase refused."));
    auto hint = Riruva::HintCurrentlyShown();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Type, Vexlings::Game::Battlefield::GUI::Hint::HintType::Error);
    EXPECT_NE(hint->Message.find("Please try again in a few moments"), std::string::npos);
    // Both buttons must work again after a failure, or the player would be stuck in a box that
    // cannot be answered.
    EXPECT_TRUE(later->interactable());
    EXPECT_TRUE(buy->interactable());

    Riruva::HideLastError();
    // A second press, later than the button's click throttle.
    operation.reset();
    RunSeconds(0.3);
    ui->Click(Button(MessageBoxAction::Proceed));
    // The pointer was reset before this press, so a non-null value proves that the callback ran
    // again and got a new handler.
    ASSERT_NE(operation, nullptr);
    operation->OnStart();
    operation->OnSuccess();
    game->RunFrame();
    EXPECT_FALSE(Popups()->IsVisible());

    // Asking for a button the box does not have gives nothing.
    Popups()->ShowPopup("Just OK", "");
    // A lone-button box has just Proceed, so asking for ThirdOption returns null and logs the
    // reason.
    EXPECT_EQ(Popups()->AwaitCallbacksToClosePopup(MessageBoxAction::ThirdOption), nullptr);
    EXPECT_TRUE(game->Log().Contains("Unable to find a button relative to ThirdOption action in the currently opened popup"));
}

// An exception from the answer callback goes to the handler's failure side, the box closes, and
// the exception still reaches the caller.
TEST_F(PopupManagerTest, AThrowingAnswerFailsTheHandlerAndStillCloses) {
    auto handler = std::make_shared<Callbacks<>>();
    std::string failure;
    handler->AddFailureHandler([&](std::string, std::exception_ptr e) { failure = vx::ExceptionMessage(e); });
    Popups()->ShowPopup("Boom", "", [](MessageBoxAction) { throw vx::InvalidOperationException("answer failed"); },
                        MessageBoxIcon::None, std::nullopt, handler);
    // The manager is called directly instead of through a click, so the exception arrives right
    // here, where it can be checked.
    EXPECT_THROW(Popups()->ButtonPressed(MessageBoxAction::Proceed), vx::InvalidOperationException);
    EXPECT_EQ(failure, "answer failed");
    EXPECT_FALSE(Popups()->IsVisible());
}

TEST_F(PopupManagerTest, AScreenshotShowsTheBoxAsItsTemplatePlacesIt) {
    // The renderer is attached before the box is shown, and the frame is drawn by the explicit
    // RenderNow call once the frames have run.
    Engine::Renderer::Attach();
    Popups()->ShowPopupWithButtons("Do you want to rematch?", "Rematch", "Yes", "No", nullptr, MessageBoxIcon::Warning);
    game->RunFrames(12);
    Engine::Renderer::RenderNow();
    auto screen = Engine::Renderer::screenTexture();
    auto picture = Engine::ReadPixels(*screen, Engine::Rect(0, 0, 960, 540));
    auto png = picture->EncodeToPNG();
    ASSERT_GT(png.size(), 1000u);
    // The process id and test name in the folder keep test runs going on at the same time from
    // writing over each other's picture.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("vx-popup-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (const char* keep = std::getenv("VX_SCREENSHOT_DIR")) folder = keep;
    std::filesystem::create_directories(folder);
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before it is loaded back below.
    std::ofstream(folder / "popup.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                static_cast<std::streamsize>(png.size()));
    // The picture on disk is the screen as drawn: read back, it has the screen's size and colours.
    const auto kept = Engine::Texture2D::LoadFromFile((folder / "popup.png").string());
    ASSERT_TRUE(kept.alive());
    EXPECT_EQ(kept->width(), 960);
    EXPECT_EQ(kept->height(), 540);
    const Engine::Vector2 middle = Engine::UiAutomation::ScreenRect(*ui->Find(kPanel)).value_or(Engine::Rect{}).center();
    EXPECT_EQ(kept->GetPixel32(static_cast<int>(middle.x), static_cast<int>(middle.y)),
              screen->GetPixel32(static_cast<int>(middle.x), static_cast<int>(middle.y)));
    EXPECT_EQ(kept->GetPixel32(5, 5), Engine::Color32(0, 0, 0, 255));
    // The folder is removed when it is the temporary one; a folder named by the variable is kept
    // with its picture.
    if (!std::getenv("VX_SCREENSHOT_DIR")) std::filesystem::remove_all(folder);

    // Where the template puts them: the title bar across the top of the panel, the buttons in a row
    // at its bottom, the main button (Proceed) to the right of the other.
    auto rectOf = [&](const std::string& path) {
        auto r = Engine::UiAutomation::ScreenRect(*ui->Find(path));
        // A missing rectangle is reported with its path and an empty one is returned, so the
        // remaining checks still run. ASSERT_TRUE cannot be used here because the lambda returns a
        // value.
        EXPECT_TRUE(r.has_value()) << path;
        return r.value_or(Engine::Rect{});
    };
    Engine::Rect panel = rectOf(kPanel), title = rectOf("PopupManager/Panel/TitleBar");
    Engine::Rect yes = rectOf(Button(MessageBoxAction::Proceed)), no = rectOf(Button(MessageBoxAction::Cancel));
    // Screen y grows upwards: the bar's lower edge lies above the panel's centre, and the buttons'
    // upper edge lies below it.
    EXPECT_GT(title.yMin(), panel.center().y);
    EXPECT_LT(yes.yMax(), panel.center().y);
    EXPECT_GT(yes.xMin(), no.xMax());
    EXPECT_NEAR(yes.center().y, no.center().y, 0.5f);
    auto colourAt = [&](Engine::Vector2 p) { return screen->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y)); };
    Engine::Color32 titleFill = colourAt({title.xMin() + 20, title.center().y});
    EXPECT_EQ(titleFill, Engine::Color32(160, 112, 64, 255));
    // The sample points sit a little inside the left edge at mid height. Moving them towards the
    // middle could land on the label instead of the fill.
    Engine::Color32 yesFill = colourAt({yes.xMin() + 14, yes.center().y});
    EXPECT_EQ(yesFill, Engine::Color32(247, 178, 62, 255));
    Engine::Color32 noFill = colourAt({no.xMin() + 14, no.center().y});
    EXPECT_EQ(noFill, Engine::Color32(214, 200, 176, 255));
    // Behind the panel the screen is untouched (black); the title text draws in white on the bar.
    EXPECT_EQ(colourAt({5, 5}), Engine::Color32(0, 0, 0, 255));
    int whiteOnTitle = 0;
    for (int x = static_cast<int>(title.xMin()); x < static_cast<int>(title.xMax()); ++x)
        for (int y = static_cast<int>(title.yMin()); y < static_cast<int>(title.yMax()); ++y) {
            Engine::Color32 c = screen->GetPixel32(x, y);
            // All three channels must be near white, so the bar's own fill of 160, 112, 64 is not
            // counted. Asking for more than 100 such pixels rules out a few stray ones.
            if (c.r > 240 && c.g > 240 && c.b > 240) ++whiteOnTitle;
        }
    EXPECT_GT(whiteOnTitle, 100);
}

} // namespace

// The friends scene laid out in code with placeholder art: the section tabs, the five section panels
// (one showing at a time) each with its list, the social-network connection panel, the row that
// loads the next page of social-network friends, the search field, and the details of the selected
// player with the three action buttons and the button that invites social-network friends.

#include "menus/friends/MatchMakingMenuScene.h"

#include "assets/PlaceholderArt.h"
#include "menus/friends/FriendsListTemplates.h"
#include "menus/players/PlayerDetailsControl.h"
#include "menus/players/PlayerDetailsTemplate.h"
#include "runtime/GameScene.h"
#include "ui/toolkit/LoadingTrigger.h"
#include "ui/toolkit/WaitingOverlay.h"
#include "ui/toolkit/advisor/Hint.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/extensions/TemplateParts.h"
#include "ui/toolkit/selection/EntityRelatedRadioGroup.h"
#include "ui/toolkit/selection/NamedRadioButton.h"

#include "engine/core/scene/SceneManager.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

#include <functional>
#include <string>

namespace Vexlings::Game::Menu {

namespace {

using Battlefield::GUI::EntityRelatedRadioGroup;
using Battlefield::GUI::Hint;
using Battlefield::GUI::MutuallyExclusive;
using Battlefield::GUI::NamedRadioButton;
using Battlefield::GUI::VexlingsButton;
using Battlefield::GUI::WaitingOverlay;
using Battlefield::GUI::TemplateParts::Picture;
using Battlefield::GUI::TemplateParts::Placed;
using Engine::Color32;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Utils::Scene;
namespace Art = AssetsDatabase::PlaceholderArt;

const Engine::Color kTextColor(0.30f, 0.22f, 0.14f, 1.0f);
const Color32 kOutline(90, 60, 30, 255);
// The panel is centred at x -330 and 1060 wide, so it spans -860 to 200; in height it runs from
// -430 to 270, which leaves 20 units below the tabs (centred at 330, 80 high). A change here also
// moves what is lined up by hand with it: the tab row and the details column.
constexpr Vector2 kPanelSize{1060.0f, 700.0f};
constexpr Vector2 kPanelPosition{-330.0f, -80.0f};
// Shared centre of the whole right-hand column: placeholder, details, label and action buttons.
// The widest of them, the 600-unit label, starts at 260 and so clears the panels' right edge at
// 200.
constexpr float kDetailsX = 560.0f;

vx::ObjectRef<Engine::RichText> Text(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, float fontSize,
                                     const std::string& text) {
    return Battlefield::GUI::TemplateParts::Label(name, parent, size, position, fontSize, text, kTextColor);
}

vx::ObjectRef<VexlingsButton> MakeButton(const std::string& name, SceneObject* parent, Vector2 size, Vector2 position, Color32 fill,
                                     const std::string& caption) {
    return Battlefield::GUI::TemplateParts::RoundedButton(name, parent, size, position, fill, caption, 34.0f, kTextColor);
}

// A list of rows from the top down inside its panel, scrolled in a view of its own when it grows
// beyond it, with its own placeholder beside it.
vx::ObjectRef<EntityRelatedRadioGroup> List(const std::string& name, SceneObject* panel, Vector2 size, Vector2 position,
                                            const std::string& title) {
    // The view is the fixed window of the list; the rect made further down is the content that
    // moves behind it. The group sits on the content, so rows, headings and the scrolled column
    // share one parent.
    auto view = Placed(name + "View", panel, size, position);
    view->gameObject()->AddComponent<Engine::RectMask2D>();
    // The view takes the drags and wheel turns between the rows too.
    auto catcher = view->gameObject()->AddComponent<Engine::Image>();
    catcher->SetColor(Engine::Color::clear());
    auto scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetViewport(view);
    auto rect = Placed(name, view->gameObjectPtr(), size, {});
    // Anchored to the top edge with its pivot there, the content grows downwards only, so the
    // first row stays at the top of the view as rows are added.
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Set after the anchors and pivot, because size and position are read relative to them. A
    // width delta of 0 means exactly as wide as the view; the height is only a starting value that
    // the fitter below replaces with the column's preferred height.
    rect->SetSizeDelta({0.0f, size.y});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(rect);
    auto column = rect->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(8.0f);
    // Without forced expansion a short list stays packed at the top instead of spreading its rows
    // over the spare height. Controlling the height makes the column apply the preferred height
    // that each row's layout element declares.
    column->SetChildForceExpandHeight(false);
    column->SetChildControlHeight(true);
    column->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    auto group = rect->gameObject()->AddComponent<EntityRelatedRadioGroup>();
    // An empty title makes no heading at all, so no blank 60-unit strip is left at the top. The
    // Facebook list has none, and the Pending list adds two headings of its own.
    if (!title.empty()) {
        auto heading = Text("SectionTitle", rect->gameObjectPtr(), {size.x, 60.0f}, {}, 40.0f, title);
        // The column sizes its children by preferred height, so the heading has to declare one;
        // the size given to the text does not count here. As a child of the content it scrolls
        // away with the rows.
        heading->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(60.0f);
    }
    // A sibling of the view rather than a child of the content, so it neither takes a place in the
    // column nor scrolls. It has the view's size and position, starts hidden and is handed to the
    // group.
    auto placeholder = Placed(name + "Placeholder", panel, size, position);
    Text("Label", placeholder->gameObjectPtr(), size, {}, 36.0f, "Nobody here yet");
    placeholder->gameObject()->SetActive(false);
    group->_emptyCollectionPlaceholder = placeholder->gameObject();
    return group;
}

vx::ObjectRef<MutuallyExclusive> SectionPanel(const std::string& name, SceneObject* parent) {
    auto rect = Placed(name, parent, kPanelSize, kPanelPosition);
    auto image = rect->gameObject()->AddComponent<Engine::Image>();
    image->SetSprite(Art::RoundedPanel(Color32(235, 215, 180, 255), kOutline, 18));
    image->SetType(Engine::Image::Type::Sliced);
    // The mask cuts children to the shape of the image on the same object, here the rounded panel,
    // so that image has to stay.
    rect->gameObject()->AddComponent<Engine::Mask>();
    auto panel = rect->gameObject()->AddComponent<MutuallyExclusive>();
    // The group name is what ties the panels to each other and to the tabs, whose RadioGroup holds
    // the same constant. A panel given another name would no longer give way when a tab is
    // selected.
    panel->ExclusionGroup = MatchMakingMenuScene::SECTIONS_GROUP;
    return panel;
}

// The component sits on the very object that is switched off, so the overlay is invisible from the
// start, and the returned reference is the handle for showing it later.
vx::ObjectRef<WaitingOverlay> MakeOverlay(const std::string& name, SceneObject* parent, Vector2 position) {
    auto image = Picture(name, parent, {90.0f, 90.0f}, position);
    image->SetSprite(Art::Ring(Color32(200, 120, 40, 255), 64, 10));
    auto overlay = image->gameObject()->AddComponent<WaitingOverlay>();
    image->gameObject()->SetActive(false);
    return overlay;
}

// The hint lives under the controller's holder, not under the canvas, so it takes no part in the
// layout of the window. The message keeps its numbered slots as they are; nothing is filled in
// here.
vx::ObjectRef<Hint> IncompatibilityHint(SceneObject* holder, const char* message) {
    auto hint = SceneObject::Create("Hint", holder)->AddComponent<Hint>();
    hint->Type = Hint::HintType::Info;
    hint->Message = message;
    return hint;
}

} // namespace

// Only registers a builder under the scene's name. The builder captures nothing, so each run makes
// new objects, fills the fields of a new controller and switches everything on at the end.
void MatchMakingMenuScene::RegisterScene() {
    Engine::SceneManager::RegisterScene(ToString(Scene::MatchMakingMenu), [](Engine::Scene) {
        // Built inactive so that every part wakes with its settings in place, the controller last.
        auto canvas = SceneObject::Create("MenuCanvas");
        canvas->SetActive(false);
        auto rect = canvas->AddComponent<RectTransform>();
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        Vexlings::Game::Battlefield::GUI::TemplateParts::ScreenScaled(*canvas);
        auto backdrop = canvas->AddComponent<Engine::Image>();
        backdrop->SetColor(Engine::Color::clear());
        // The backdrop is invisible and covers the full canvas, so it must not catch the pointer.
        // The clear image in List is the opposite case: it is there to catch it.
        backdrop->SetRaycastTarget(false);

        auto holder = SceneObject::Create("MatchMakingMenu");
        holder->SetActive(false);
        auto scene = holder->AddComponent<MatchMakingMenuScene>();
        // The listeners below capture this reference instead of the raw pointer and ask alive()
        // first, so a click or submit that comes after the controller is destroyed does nothing.
        vx::ObjectRef<MatchMakingMenuScene> self(scene);

        auto content = Placed("WindowContent", canvas.get(), {1800.0f, 980.0f}, {});
        auto panel = content->gameObject()->AddComponent<Engine::Image>();
        panel->SetSprite(Art::RoundedPanel(Color32(245, 230, 200, 235), kOutline, 24));
        panel->SetType(Engine::Image::Type::Sliced);
        SceneObject* root = content->gameObjectPtr();
        Text("HeaderTitle", root, {1700.0f, 80.0f}, {0.0f, 425.0f}, 60.0f, "Friends");

        // Sections.
        scene->_friendsPanel = SectionPanel("FriendsPanel", root);
        scene->_friendsRadioGroup = List("FriendsList", scene->_friendsPanel->gameObjectPtr(), {1020.0f, 670.0f}, {}, "Your friends");
        // It belongs to the same exclusion group as the sections, yet no tab points to it: the
        // Facebook tab displays _facebookFriendsPanel. Bringing this panel up instead is therefore
        // left to the controller.
        scene->_connectToFacebookPanel = SectionPanel("ConnectToFacebookPanel", root);
        Text("Prompt", scene->_connectToFacebookPanel->gameObjectPtr(), {900.0f, 200.0f}, {0.0f, 100.0f}, 38.0f,
             "Connect your account with Facebook\nto play with your friends there");
        // No field of the controller keeps this button; the local variable is needed until its
        // action is bound near the end of the builder.
        auto connect = MakeButton("ConnectButton", scene->_connectToFacebookPanel->gameObjectPtr(), {420.0f, 100.0f}, {0.0f, -120.0f},
                              Color32(120, 150, 220, 255), "Connect");
        scene->_facebookFriendsPanel = SectionPanel("FacebookFriendsPanel", root);
        scene->_facebookFriendsRadioGroup =
            List("FacebookFriendsList", scene->_facebookFriendsPanel->gameObjectPtr(), {1020.0f, 670.0f}, {}, "");
        {
            // The last row of the list: in view, it asks for the next page.
            auto list = scene->_facebookFriendsRadioGroup->gameObject()->GetComponent<RectTransform>();
            auto row = Placed("LoadingTrigger", list->gameObjectPtr(), {FriendsListTemplates::ROW_WIDTH, FriendsListTemplates::ROW_HEIGHT}, {});
            // As high as a player's row, so the column gives the trigger the same room as any
            // other entry.
            row->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(FriendsListTemplates::ROW_HEIGHT);
            auto trigger = row->gameObject()->AddComponent<Battlefield::GUI::LoadingTrigger>();
            // The scroll view sits on the list's parent, made by List. The canvas is still
            // switched off at this point, so the lookup is told to take inactive objects into
            // account.
            trigger->ScrollView = list->gameObject()->GetComponentInParent<Engine::ScrollRect>(true);
            trigger->ScrolledContent = list;
            trigger->Overlay = MakeOverlay("LoadingOverlay", row->gameObjectPtr(), {});
            scene->_facebookFriendsLoadingTrigger = trigger;
        }
        scene->_recentMatchesPanel = SectionPanel("RecentMatchesPanel", root);
        scene->_recentMatchesRadioGroup =
            List("RecentMatchesList", scene->_recentMatchesPanel->gameObjectPtr(), {1020.0f, 670.0f}, {}, "Recent matches");
        // Attached to the panel, not to the list, so it stays centred while the rows scroll and
        // takes no space in the column. Made after the list, it is drawn over it.
        scene->_recentMatchesWaitingOverlay = MakeOverlay("RecentMatchesWaitingOverlay", scene->_recentMatchesPanel->gameObjectPtr(), {});
        scene->_pendingPanel = SectionPanel("PendingPanel", root);
        scene->_pendingRadioGroup = List("PendingList", scene->_pendingPanel->gameObjectPtr(), {1020.0f, 670.0f}, {}, "");
        // Both headings are children of the one Pending list, which shows two kinds of rows. Each
        // starts hidden, and an inactive child takes no room in the column, so an unused heading
        // leaves no gap.
        auto pendingTitle = Text("PendingMatchesTitle", scene->_pendingRadioGroup->gameObjectPtr(), {1020.0f, 60.0f}, {}, 40.0f,
                                 "Your running matches");
        pendingTitle->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(60.0f);
        pendingTitle->gameObject()->SetActive(false);
        scene->_pendingMatchesTitle = pendingTitle->gameObject();
        auto requestsTitle = Text("FriendRequestsTitle", scene->_pendingRadioGroup->gameObjectPtr(), {1020.0f, 60.0f}, {}, 40.0f,
                                  "Friend requests");
        requestsTitle->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(60.0f);
        requestsTitle->gameObject()->SetActive(false);
        scene->_friendRequestsTitle = requestsTitle->gameObject();
        scene->_pendingMatchesLoader = MakeOverlay("PendingMatchesLoader", scene->_pendingPanel->gameObjectPtr(), {});
        scene->_searchPanel = SectionPanel("SearchPanel", root);
        SceneObject* search = scene->_searchPanel->gameObjectPtr();
        {
            auto field = Placed("SearchInput", search, {700.0f, 84.0f}, {-120.0f, 290.0f});
            auto image = field->gameObject()->AddComponent<Engine::Image>();
            image->SetSprite(Art::RoundedPanel(Color32(255, 255, 255, 255), kOutline, 12));
            image->SetType(Engine::Image::Type::Sliced);
            auto input = field->gameObject()->AddComponent<Engine::InputField>();
            input->SetTargetGraphic(image);
            auto typed = Text("Text", field->gameObjectPtr(), {700.0f, 84.0f}, {}, 38.0f, "");
            typed->SetAlignment(Engine::TextAnchor::MiddleLeft);
            // The left margin keeps the text clear of the magnifier: the field's left edge is at
            // -350 and the 56-unit picture around -310 ends at -282, which is 68 units in, so text
            // starts at 80. The placeholder needs the same margins, or the text would jump at the
            // first letter.
            typed->SetMargin({80.0f, 0.0f, 24.0f, 0.0f});
            auto placeholder = Text("Placeholder", field->gameObjectPtr(), {700.0f, 84.0f}, {}, 38.0f, "Nickname");
            placeholder->SetAlignment(Engine::TextAnchor::MiddleLeft);
            placeholder->SetMargin({80.0f, 0.0f, 24.0f, 0.0f});
            placeholder->SetColor(Engine::Color(0.55f, 0.5f, 0.45f, 1.0f));
            input->SetTextComponent(typed);
            input->SetPlaceholder(placeholder);
            // This is only the upper limit. The field does not enforce MIN_SEARCH_LENGTH: a
            // shorter text is still submitted and reaches RefreshSearchPanel.
            input->SetCharacterLimit(40);
            // The submitted string is ignored, since RefreshSearchPanel reads the field itself.
            // Submitting and pressing the Search button thus take the same path.
            input->onSubmit().AddListener([self](std::string) {
                if (self.alive()) self->RefreshSearchPanel();
            });
            scene->_searchInput = input;
            scene->_magnifierIcon = Picture("Magnifier", field->gameObjectPtr(), {56.0f, 56.0f}, {-310.0f, 0.0f});
            scene->_magnifierIcon->SetSprite(Art::Ring(Color32(90, 60, 30, 255), 64, 10));
            auto go = MakeButton("SearchButton", search, {260.0f, 84.0f}, {380.0f, 290.0f}, Color32(240, 200, 110, 255), "Search");
            go->onClick().AddListener([self] {
                if (self.alive()) self->RefreshSearchPanel();
            });
        }
        // Shorter than the other lists to leave room for the input: 560 high around -60, it ends
        // at 220, while the field's lower edge is at 248.
        scene->_searchRadioGroup = List("SearchList", search, {1020.0f, 560.0f}, {0.0f, -60.0f}, "Players found");
        scene->_searchWaitingOverlay = MakeOverlay("SearchWaitingOverlay", search, {0.0f, -60.0f});

        // The tabs over the sections.
        struct Tab {
            const char* name;
            const char* caption;
            // A pointer to the controller's member, not a copy of the reference. It is resolved in
            // the loop below, which must run after the panels are created, or the tabs would get
            // empty references; it also lets the loop recognise the Pending tab.
            vx::ObjectRef<MutuallyExclusive> MatchMakingMenuScene::*panel;
        };
        // Listed from left to right, in the order of the Sections values.
        const Tab tabs[] = {{"FriendsTab", "Friends", &MatchMakingMenuScene::_friendsPanel},
                            {"FacebookTab", "Facebook", &MatchMakingMenuScene::_facebookFriendsPanel},
                            {"RecentTab", "Recent", &MatchMakingMenuScene::_recentMatchesPanel},
                            {"PendingTab", "Pending", &MatchMakingMenuScene::_pendingPanel},
                            {"SearchTab", "Search", &MatchMakingMenuScene::_searchPanel}};
        // Starts two steps left of the panel's centre, which puts the five tabs at -754, -542,
        // -330, -118 and 94. At 200 wide with a step of 212 they are 12 apart and span -854 to
        // 194, just inside the panel's edges.
        float x = -330.0f - 2.0f * 212.0f;
        // Each tab is a radio button of the sections' group: a click selects its section, and it
        // shows selected while its section is, however the section came to be selected.
        for (const Tab& tab : tabs) {
            auto button = MakeButton(tab.name, root, {200.0f, 80.0f}, {x, 330.0f}, Color32(240, 215, 150, 255), tab.caption);
            auto radio = button->gameObject()->AddComponent<NamedRadioButton>();
            radio->RadioGroup = MatchMakingMenuScene::SECTIONS_GROUP;
            radio->SelectOnClick = true;
            radio->_elementToDisplay = (*scene).*tab.panel;
            // Pending starts without content, so its tab starts hidden. The step to the next
            // position is still taken, so Search stays at 94 and a gap remains while the tab is
            // off.
            if (tab.panel == &MatchMakingMenuScene::_pendingPanel) {
                scene->_pendingTab = radio;
                button->gameObject()->SetActive(false);
            }
            x += 212.0f;
        }

        // The selected player and the actions.
        auto placeholder = Placed("PlayerDetailsPlaceholder", root, {520.0f, 320.0f}, {kDetailsX, 120.0f});
        placeholder->gameObject()->AddComponent<Engine::Image>()->SetSprite(Art::RoundedPanel(Color32(230, 210, 175, 255), kOutline, 18));
        scene->_playerDetailsPlaceholder = placeholder->gameObject();
        auto details = SceneObject::Create("PlayerDetails", root);
        scene->_playerDetails = Battlefield::GUI::Controls::EntityMapped::PlayerDetailsTemplate::Build(details.get());
        // Positioned only after Build has run: nothing here gives the new object a RectTransform,
        // so the lookup relies on Build to have done so.
        details->GetComponent<RectTransform>()->SetAnchoredPosition({kDetailsX, 120.0f});
        scene->_selectOpponentLabel = Text("SelectOpponentLabel", root, {600.0f, 80.0f}, {kDetailsX, -80.0f}, 36.0f, "Select a player")->gameObject();
        // The three action buttons occupy the same spot, so no more than one may be active at a
        // time; otherwise the later one covers the others. The invite-friends button has its own
        // place below and can show beside any of them.
        scene->_inviteToPlayButton = MakeButton("InviteButton", root, {460.0f, 110.0f}, {kDetailsX, -230.0f}, Color32(150, 200, 90, 255), "Invite to play");
        scene->_friendshipRequestButton =
            MakeButton("FriendshipButton", root, {460.0f, 110.0f}, {kDetailsX, -230.0f}, Color32(240, 200, 110, 255), "Ask for friendship");
        scene->_resumeMatchButton = MakeButton("ResumeButton", root, {460.0f, 110.0f}, {kDetailsX, -230.0f}, Color32(150, 200, 90, 255), "Join this game");
        scene->_inviteFacebookFriendsButton = MakeButton("InviteFacebookFriendsButton", root, {460.0f, 90.0f}, {kDetailsX, -370.0f},
                                                         Color32(120, 150, 220, 255), "Invite friends");
        for (const auto& button : {scene->_inviteToPlayButton, scene->_friendshipRequestButton, scene->_resumeMatchButton,
                                   scene->_inviteFacebookFriendsButton})
            button->gameObject()->SetActive(false);
        // One helper for all five buttons: it hands the pressed button to the action, so the
        // action can make it wait and show errors on it. If the button is gone by then the action
        // gets null, so each bound action has to cope with a null caller.
        const auto bind = [self](const vx::ObjectRef<VexlingsButton>& button, void (MatchMakingMenuScene::*action)(VexlingsButton*)) {
            vx::ObjectRef<VexlingsButton> pressed = button;
            button->onClick().AddListener([self, pressed, action] {
                if (self.alive()) ((*self).*action)(pressed.alive() ? pressed.get() : nullptr);
            });
        };
        bind(scene->_inviteToPlayButton, &MatchMakingMenuScene::Invite);
        bind(scene->_friendshipRequestButton, &MatchMakingMenuScene::AddToFriends);
        bind(scene->_resumeMatchButton, &MatchMakingMenuScene::ResumeMatch);
        bind(connect, &MatchMakingMenuScene::FacebookConnect);
        bind(scene->_inviteFacebookFriendsButton, &MatchMakingMenuScene::FacebookInvite);

        scene->_incompatiblePlatformHint =
            IncompatibilityHint(holder.get(), "{0} plays on a device {1} cannot meet yours on: this {2} cannot play with it.");
        scene->_incompatibleBugHint =
            IncompatibilityHint(holder.get(), "{0} plays on a device just like yours, but the two cannot play together yet.");

        // The canvas goes first so that the lists, panels and buttons are awake before the
        // controller's own start-up code uses them. Anything the controller refers to has to be
        // assigned above this point.
        canvas->SetActive(true);
        holder->SetActive(true);
    });
}

} // namespace Vexlings::Game::Menu

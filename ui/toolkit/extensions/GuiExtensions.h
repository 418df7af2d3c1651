#pragma once
// The interface toolkit's helper library, on which every screen and the battle interface are
// written: showing and hiding objects, walking and clearing the hierarchy, pointer queries, anchors,
// margins and screen-ratio adaptation, character-part images; the tweens that pop, pulse, fade,
// tint, fill, move and scroll interface elements on the clocks their kind calls for; and the error
// display every screen uses. Main thread only. A missing engine object (absent or destroyed) is
// nothing to do, unless the argument is required (an argument-null error naming it).

#include "lobby/hub/ClientStatus.h"
#include "runtime/callbacks/ISuccessFailureHandler.h"
#include "ui/toolkit/controls/AnimatedToggle.h"
#include "ui/toolkit/popups/MessageBoxAction.h"
#include "assets/looks/ColorShader.h"
#include "ui/toolkit/buttons/CurrencyButtonType.h"
#include "runtime/exceptions/EmptyArgument.h"
#include "ui/toolkit/popups/PopOutAction.h"
#include "ui/toolkit/TextStyle.h"
#include "assets/looks/ProgressBarMeaning.h"
#include "ui/toolkit/visuals/UnlockEffectShape.h"

#include "base/types/Enum.h"
#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "base/types/TypeName.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/ui/ImageDrawData.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {
class Button;
class Camera;
class Canvas;
class CanvasGroup;
class Component;
class EventSystem;
class Image;
class ParticleSystem;
class PointerEventData;
class RectTransform;
class RichText;
class SceneObject;
class ScrollRect;
class Selectable;
class Sprite;
class SpriteRenderer;
class Texture2D;
class UiMaterial;
} // namespace Engine

namespace vx {
class DateTime;
class Decimal;
} // namespace vx

namespace Vexlings::Models {
class Currency;
class DamageDistribution;
class Fortress;
class Mission;
class Player;
class Race;
class Skin;
class VexlingsEntity;
} // namespace Vexlings::Models

namespace Vexlings::Game::Designer {
class ManipulableElement;
} // namespace Vexlings::Game::Designer

namespace Vexlings::Game::AssetsDatabase {
class RaceAssets;
} // namespace Vexlings::Game::AssetsDatabase

namespace Vexlings::Game::Battlefield {
class AnimatedGuiImage;
struct FingerInfo;
} // namespace Vexlings::Game::Battlefield

namespace Vexlings::Game::Utils {
struct HsbColor;
} // namespace Vexlings::Game::Utils
namespace Vexlings::Game::Utils::Coroutines {
template <class TRes>
class StepSequence;
} // namespace Vexlings::Game::Utils::Coroutines

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
class Callbacks;
class ISelectableUiCollection;

class GuiExtensions {
public:
    using TweenRef = vx::ObjectRef<Engine::Tween>;

    VX_ENUM_IN_CLASS(GameObjectActiveMode, std::uint8_t, (InHierarchy, 0), (Self, 1));
    // The sides of a rich text's margin (left, top, right, bottom).
    VX_ENUM_IN_CLASS(TmpMargin, std::uint8_t, (Left, 0), (Up, 1), (Right, 2), (Bottom, 3));
    using ToggleDirection = Menu::AnimatedToggle::ToggleDirection;

    // What the error display did: whether something was shown, and the text callers write into their
    // own logs (the user message shown, or the exception's own message when the default text was
    // shown; none when nothing was).
    struct DisplayedErrorMessage {
        bool Shown = false;
        std::optional<std::string> Text;
    };

    // Raised with the text and whether the help advisor's balloon shows it, at every error shown.
    static inline vx::Event<std::string, bool> ErrorMessageShown;

    GuiExtensions() = delete;

    // --- Activation and hierarchy ---

    // False and nothing done for a missing component or object; otherwise sets the object's active
    // flag and returns `active`.
    static bool ActivateGameObject(const Engine::Component* component, bool active);
    static bool ActivateGameObject(Engine::SceneObject* object, bool active);
    template <class T>
    static bool ActivateGameObject(const vx::ObjectRef<T>& element, bool active) {
        return ActivateGameObject(element.alive() ? element.get() : nullptr, active);
    }
    static bool IsGameObjectActive(const Engine::Component* component, GameObjectActiveMode mode = GameObjectActiveMode::InHierarchy);
    // Forces a layout pass on a rectangle that has no size yet.
    static void EnsureLayoutInitialization(Engine::RectTransform* rectTransform);
    // Destroys the children except those whose name contains one of `except`; they leave the
    // parent at once (the child count drops now), their objects go at the end of the frame.
    static void RemoveAllChildren(Engine::SceneObject* object, const std::vector<std::string>& except = {});
    static void RemoveAllChildren(const Engine::Component* component, const std::vector<std::string>& except = {});
    // The object itself or its nearest ancestor that carries a T; none when there is none.
    template <class T>
    static vx::ObjectRef<Engine::SceneObject> GetParentWithComponent(Engine::SceneObject* object);
    // The root canvas of the first canvas on the object or its ancestors; none when there is none.
    static vx::ObjectRef<Engine::Canvas> GetRootCanvas(const Engine::SceneObject* transform);
    // World position and rotation, then (both rectangles) anchors, anchored position and size delta.
    static void CopyValuesFrom(Engine::SceneObject* destinationTransform, const Engine::SceneObject* sourceTransform);
    // Hands a pointer event to the first T found below `object` in the raycast at the event's position.
    template <class T>
    static void PropagateEvent(Engine::PointerEventData& eventToPropagate, Engine::SceneObject* object,
                               const std::function<void(T&, Engine::PointerEventData&)>& function);
    // The pointer is over an interface element.
    static bool IsPointerOverGui(const Engine::EventSystem* eventSystem);
    // The object of the 2D body under a finger (at its final position, or where it went down).
    static vx::ObjectRef<Engine::SceneObject> GetGameObject(const FingerInfo* touchInfo,
                                                            const Engine::Camera* activeCamera = nullptr,
                                                            bool includeStatic = false, bool useStartingPosition = false);
    // Replaces only the normal colour of the control's colours.
    static void ChangeNormalColor(Engine::Selectable* selectable, Engine::Color newNormalColor);
    // The text goes to the first plain text below the button (inactive ones included), then the
    // interactable flag is set; a missing text child is a MissingComponentException.
    static void Enable(Engine::Button* button, std::optional<bool> enabled = std::nullopt,
                       std::optional<std::string> text = std::nullopt);

    // --- Layout, ratio and images ---

    static void SetAnchorsToCorners(Engine::RectTransform* transform, Engine::RectTransform* parent = nullptr);
    static void SetAnchorsToCenter(Engine::RectTransform* transform);
    static bool IsAnchoredOnCorners(const Engine::RectTransform& transform);
    static bool IsAnchoredToCenterPoint(const Engine::RectTransform& transform);
    static void SetMargin(Engine::RichText* text, float amount, TmpMargin side);
    static void FlipTextOrientation(Engine::RichText* text);
    static void EnsureNoFlip(Engine::RichText* text, std::initializer_list<Engine::RichText*> additionalTextsOnTheSameContainer = {});
    static float StretchAccordingToScreenRatio(float x, bool invert = false);
    static void AdaptToCurrentScreenRatio(Engine::ParticleSystem* particleSystem, bool horizontally = true,
                                          bool inverse = false, std::optional<float> customRatio = std::nullopt);
    // Stretches the emission shape by the screen shape; returns the default scale it used, which
    // callers pass again so that repeated adaptation does not compound.
    static std::optional<float> AdaptToCurrentScreenRatio(Engine::ParticleSystem* particleSystem,
                                                          std::optional<float> defaultScale, bool horizontally,
                                                          bool inverse, std::optional<float> customRatio);
    // The rectangle's local rectangle in screen pixels; the canvas scaler's ratio is kept per scene.
    static Engine::Rect GetScreenScaledRect(Engine::RectTransform* rectTransform, bool forceCanvasScalerInvalidation = false);
    static void FixCharacterPartSize(Engine::Image* image, const std::string& imageName, bool flip);
    static void FixCharacterPartSize(Engine::Image* image, const Models::Skin* skin, bool flip = false);
    // The same with the name "<race key with '|' as '_'>_<sprite name>": the key of the skin form.
    static void FixCharacterPartSize(Engine::Image* image, const AssetsDatabase::RaceAssets* raceAssets, bool flip = false);
    // Asks for the fortress's picture (from the local cache when held) and shows it on `img`, or the
    // resource manager's FortressImageNotAvailable sprite when the fortress has none; `callbacks`
    // follow the request, its failures included. ArgumentNullException "fortress", then "img".
    static void ApplyFortressImage(const Models::Fortress* fortress, Engine::Image* img,
                                   std::shared_ptr<ISuccessFailureHandler<>> callbacks = nullptr);
    static void SetTextureOnImage(const vx::ObjectRef<Engine::Texture2D>& texture, Engine::Image* image,
                                  const vx::ObjectRef<Engine::Sprite>& imageUnavailable);

    // --- Tweens (pop-ins, pop-outs, fills, image fades and image colours on unscaled time; moves,
    // group fades, text colours and pulses on game time). Every step checks its element is alive. ---

    static TweenRef PopIn(Engine::SceneObject* object, float time = 0.3f, float delay = 0.0f);
    static TweenRef PopIn(const Engine::Component* component, float time = 0.3f, float delay = 0.0f);
    // Pops in; with `duration` > 0 pops out again `duration` seconds after the call, then `action`.
    static TweenRef PopIn(Engine::SceneObject* object, PopOutAction action, float duration, float time = 0.3f,
                          float delay = 0.0f);
    // The action follows `time + delay` real seconds after the call, even when the tween is stopped.
    static TweenRef PopOut(Engine::SceneObject* object, PopOutAction action = PopOutAction::None, float time = 0.3f,
                           float delay = 0.0f);
    static TweenRef PopOut(const Engine::Component* component, PopOutAction action = PopOutAction::None,
                           float time = 0.3f, float delay = 0.0f);
    static TweenRef Pulse(Engine::SceneObject* object, float time = 0.2f, float zoom = 1.2f, float delay = 0.0f);
    static TweenRef Pulse(const Engine::Component* component, float time = 0.2f, float zoom = 1.2f,
                          float delay = 0.0f, bool looping = false);
    static TweenRef PulseColor(Engine::SceneObject* object, Engine::Color startingColor, Engine::Color destinationColor,
                               float time, int loopCount);
    static TweenRef PulseColor(Engine::SceneObject* object, Engine::Color destinationColor, float time, int loopCount);
    static TweenRef ChangeFillOvertime(Engine::Image* image, float value, float time,
                                       Engine::Ease tweenType = Engine::Ease::InOutSine);
    static TweenRef ChangeAlphaOvertime(Engine::Image* image, float value, float time);
    static TweenRef ChangeAlphaOvertime(Engine::CanvasGroup* canvasGroup, float value, float time);
    static TweenRef ChangeColorOvertime(Engine::Image* image, float time, Engine::Color destinationColor,
                                        std::optional<Engine::Color> sourceColor = std::nullopt);
    static TweenRef ChangeColorOvertime(Engine::RichText* text, float time, Engine::Color destinationColor,
                                        std::optional<Engine::Color> sourceColor);
    static TweenRef MoveUi(Engine::SceneObject* object, Engine::Vector2 destination, float time);
    static TweenRef MoveUiX(Engine::SceneObject* object, float x, float time);
    static TweenRef MoveUiY(Engine::SceneObject* object, float y, float time);
    // Counts a number from one value to another in the text, written with `format` ("{0:#,##0}").
    static void ChangeTextOvertime(Engine::RichText* text, float initialValue, float endValue, std::string format,
                                   float time);
    static void ScrollToTarget(Engine::ScrollRect* scrollRect, Engine::RectTransform* target,
                               Engine::RectTransform* container);
    static void ScrollOutsideScreen(Engine::RectTransform* transform, float duration, ToggleDirection direction);
    static vx::ObjectRef<Engine::SceneObject> HighlightWithCircle(Engine::SceneObject* object, float duration = 0.0f,
                                                                  std::optional<Engine::Color> highlightColor = std::nullopt);
    static vx::ObjectRef<Engine::RichText> CreateFloatingTextEffect(Engine::RichText* sourceText,
                                                                    vx::ObjectRef<Engine::UiMaterial> textMaterial = {},
                                                                    int canvasSortingOrderIncrease = 1,
                                                                    Engine::SceneObject* parent = nullptr);
    // Cancels the tween (its completion runs with `callOnComplete`); returns it.
    static TweenRef Stop(TweenRef animation, bool callOnComplete);
    static void SetPendulumAnimation(Engine::SceneObject* gameObject, bool animate, float minAngle = -1.0f,
                                     float maxAngle = 1.0f, float period = 0.15f, bool randomizeOffset = true);

    // --- Colour-shader materials (one shared material per colour, shader and target kind) ---

    using ShaderBaseMaterials = std::map<ColorShader, vx::ObjectRef<Engine::UiMaterial>>;

    // The cached material for the colour (exact equality), shader and kind (interface or sprite),
    // made from the base material of the shader on first use, or again once destroyed. An HSV
    // material holds the colour's HSV values and, below full opacity, the tint (1, 1, 1, alpha); a
    // tint material tints by the colour. A shader outside the enumeration is NotSupportedException;
    // a base table without the shader is KeyNotFoundException.
    static vx::ObjectRef<Engine::UiMaterial> GetMaterial(Engine::Color color, ColorShader shaderType, bool isUi,
                                                         const ShaderBaseMaterials& baseMaterial);
    static void SetColorShader(Engine::Image* image, ColorShader shader, Engine::Color color);
    static void SetColorShaderTo(Engine::Color color, ColorShader shader, const std::vector<vx::ObjectRef<Engine::Image>>& images);
    // The sprite forms share the sprite materials of the same colour and shader.
    static void SetColorShader(Engine::SpriteRenderer* sprite, ColorShader shader, Engine::Color color);
    static void SetColorShaderTo(Engine::Color color, ColorShader shader,
                                 const std::vector<vx::ObjectRef<Engine::SpriteRenderer>>& sprites);
    // The images draw with the interface's default material again.
    static void SetDefaultShader(const std::vector<vx::ObjectRef<Engine::Image>>& images);
    // The material goes to every image of the tree (inactive ones included) but those whose object
    // name contains `exceptFor` (when not empty) and those whose material's shader name contains the
    // shader name of one of `exceptForMaterials`.
    static void SetUiMaterial(Engine::SceneObject* object, const vx::ObjectRef<Engine::UiMaterial>& material,
                              const std::string& exceptFor = {},
                              const vx::ObjectRef<Engine::UiMaterial>& exceptForMaterial = {});
    static void SetUiMaterial(Engine::SceneObject* object, const vx::ObjectRef<Engine::UiMaterial>& material,
                              const std::string& exceptFor,
                              const std::vector<vx::ObjectRef<Engine::UiMaterial>>& exceptForMaterials);
    // Every particle system takes a random start colour from a stepped gradient of the player's
    // colours: secondary, main, a more saturated secondary, a darker main.
    static void SetParticleEffectColors(const Models::Player& player,
                                        const std::vector<vx::ObjectRef<Engine::ParticleSystem>>& particles);
    // Writes hue shift, saturation and value (x, y, z) into an HSV material.
    static void SetHsvShaderValues(Engine::UiMaterial* material, Engine::Vector3 hsv);
    // The HSV values an HSV material is given for the colour.
    static Engine::Vector3 GetHsvShaderValues(const Engine::UiMaterial& material);
    // (360 - hue, saturation, 2 x brightness).
    static Engine::Vector3 ToHsv(const Utils::HsbColor& hsb);
    // Pulses the HSV values of the image's HSV material towards the colour and back `loopCount`
    // times (the whole lasting 2 x `time`, game time), then gives the image its material back. On a
    // material of another shader it logs the error and returns a tween that ends at once.
    static TweenRef PulseHsvColor(Engine::Image* graphic, Engine::Color color, float time, int loopCount);
    static TweenRef PulseHsvColor(Engine::Image* graphic, const Utils::HsbColor& hsbColor, float time, int loopCount);
    // Moves the image(s) from one HSV colour to another over `fadeTime` (game time) through one
    // temporary material, which ends as the shared material of the destination colour. The array is
    // required ("images"); an empty one does nothing.
    static void SetHsvColorOverTime(Engine::Image* image, Engine::Color startingColor, Engine::Color destinationColor,
                                    float fadeTime);
    static void SetHsvColorOverTime(const std::vector<vx::ObjectRef<Engine::Image>>& images, Engine::Color startingColor,
                                    Engine::Color destinationColor, float fadeTime);
    // --- Effects over interface items ---

    // Lays the frame animation `animationName` over the image, in a new child of the image's object
    // that copies its placement, drawn in `color` (white when none) with `material` (the image's when
    // none). A missing image logs a warning and gives none.
    static vx::ObjectRef<Battlefield::AnimatedGuiImage> CreateGuiAnimationOnTop(
        Engine::Image* imageToOverlap, const std::string& animationName, bool playImmediately = true,
        bool destroyOnStop = true, std::optional<Engine::Color> color = std::nullopt,
        vx::ObjectRef<Engine::UiMaterial> material = {},
        Engine::ImageDrawData::Type imageType = Engine::ImageDrawData::Type::Simple);
    // Bursts the unlock effect around an interface item; an object without an interface rectangle
    // logs an error instead.
    static void ShowUnlockEffect(Engine::SceneObject* object, UnlockEffectShape shape = UnlockEffectShape::Rectangle);
    static void ShowUnlockEffect(const Engine::Component* component, UnlockEffectShape shape = UnlockEffectShape::Rectangle);

    // Colour arithmetic; nothing is clamped.
    static constexpr Engine::Color SetAlpha(Engine::Color sourceColor, float destinationAlpha) {
        return {sourceColor.r, sourceColor.g, sourceColor.b, destinationAlpha};
    }
    static constexpr Engine::Color AddAlpha(Engine::Color sourceColor, float alphaIncrement) {
        return {sourceColor.r, sourceColor.g, sourceColor.b, sourceColor.a + alphaIncrement};
    }
    static constexpr Engine::Color AddToAllComponents(Engine::Color color, float amount) {
        return {color.r + amount, color.g + amount, color.b + amount, color.a};
    }

    // --- Error display ---

    // False for a missing exception and for the exact types never shown to the player (the message
    // hub client's protocol error, the socket error and the time-out error); true otherwise.
    static bool ShouldBeLogged(const std::exception_ptr& e);
    // Shows the player the user message of the user-friendly exception behind the error, else (for
    // an error that may be shown) `defaultErrorMessage`: in the help advisor's balloon with
    // `useRiruva`, else in a message box titled "An error has occurred" with one `buttonText` button
    // whose answer goes to `onClickAction`. Logs the error as an exception entry, or as a warning for
    // the hidden kinds; shows nothing for none or a hidden error that carries no user message.
    static DisplayedErrorMessage DisplayErrorMessage(const std::exception_ptr& exception,
                                                     const std::string& defaultErrorMessage,
                                                     const std::string& buttonText,
                                                     std::function<void(Ostrel::MessageBoxAction)> onClickAction,
                                                     bool useRiruva);
    // The same with an "OK" button and no click action; the default text is the generic error text.
    static DisplayedErrorMessage DisplayErrorMessage(const std::exception_ptr& exception);
    static DisplayedErrorMessage DisplayErrorMessage(const std::exception_ptr& exception,
                                                     const std::string& defaultErrorMessage, bool useRiruva = true);

    // --- Styled texts, prices and display helpers ---

    // "<style=Coins>1,234</style>": the amount grouped by thousands.
    static std::string ApplyTextStyle(int amount, TextStyle style);
    static std::string ApplyTextStyle(const std::string& text, TextStyle style);
    // "<style=\"Gems\">1,234</style>".
    static std::string GetPriceDescription(const vx::Decimal& amount, CurrencyButtonType type);
    // "<style=\"Keys\">3</style>" (no grouping).
    static std::string GetPriceDescription(int keys);
    // The coins part then the gems part of a price (only the one of `type` when given), joined by
    // a space; empty when none applies.
    static std::string GetPriceDescription(const Models::Currency& price,
                                           std::optional<CurrencyButtonType> type = std::nullopt);
    // Below `threshold` the amount as "#,##0"; from it the thousands with one decimal and a dimmed
    // small k.
    static std::string FormatWithK(float amount, int threshold = 10000);
    // The caption of the race's special move: "Special ability:" in the anger style, then its name.
    static std::string GetFormattedSpecialMoveName(const Models::Race& race);
    // The date (UTC) told relative to now, in sentence case ("2 hours ago", "Tomorrow").
    static std::string ToUserFriendlyString(const vx::DateTime& dateTime);

    // Writes the text of the component when it is a rich text, else of the rich text at position
    // `textElementIndex` among those of its object and descendants (inactive ones included), else of
    // the plain text found the same way; nothing without any. ArgumentNullException "component".
    static void SetText(const Engine::Component* component, const std::string& text, int textElementIndex = 0);
    // The text of the same target; MissingComponentException without one.
    static std::string GetText(const Engine::Component* component, int textElementIndex = 0);

    // When the logged-in player holds fewer gems than the price asks, opens the gem shop with a hint
    // naming `actionDescription` and answers true: the caller stops its purchase. `caller` and
    // `successAction` go to the handler handed to the shop.
    static bool NeedsToShowGemPurchasePanelInstead(const Models::Currency& amountToPay,
                                                   std::shared_ptr<ISuccessFailureHandler<>> caller,
                                                   const std::string& actionDescription,
                                                   std::function<void()> successAction = nullptr);
    // The purchase dialog for the skin, or for its race when it is the race's default skin.
    // ArgumentNullException "skin".
    static void ShowUnlockItemPanel(const std::shared_ptr<Models::Skin>& skin, std::function<void()> onClosed = nullptr,
                                    std::function<void()> onUnlocked = nullptr, bool bringOverRecapMenu = false);
    // Adds the damage of each kind to the bar values of its meaning (Heal to Health), zeros included;
    // a new map when none is given.
    static std::map<ProgressBarMeaning, float> ToProgressBarValues(
        const Models::DamageDistribution& damage, std::optional<std::map<ProgressBarMeaning, float>> existingValues = std::nullopt);
    // Adds `valueToAdd` to the key's value (a missing key takes it); with `ignoreZeroes` a zero
    // changes nothing.
    template <class T>
    static void AddValueToElement(std::map<T, float>& dictionary, T key, float valueToAdd, bool ignoreZeroes = true) {
        if (ignoreZeroes && valueToAdd == 0.0f) return;
        dictionary[key] += valueToAdd;
    }
    // The designer elements counted as pieces: a group counts every piece nested in it; destroyed
    // entries count nothing.
    static int GetCountIncludingNested(std::span<const vx::ObjectRef<Designer::ManipulableElement>> elements);

    // --- Player status lights ---

    static constexpr Engine::Color GREEN_LED_COLOR{175.0f / 255.0f, 211.0f / 255.0f, 84.0f / 255.0f, 1.0f};
    static constexpr Engine::Color RED_LED_COLOR{0.8f, 0.2f, 0.2f, 1.0f};
    static constexpr Engine::Color ORANGE_LED_COLOR{1.0f, 0.5f, 0.0f, 1.0f};
    static constexpr Engine::Color GRAY_LED_COLOR{0.5f, 0.5f, 0.5f, 1.0f};

    // The light beside a player: grey offline, orange while his device has a problem, else green
    // where he is expected to be on the active screen (in a game on the selection screens and in
    // battle, in the menu elsewhere) and red when he is busy elsewhere.
    static Engine::Color GetStatusColor(const Models::Player& player);
    // The message hub's light: orange connecting, green connected, red otherwise.
    static Engine::Color GetStatusColor(IoTHubProxy::ClientStatus clientStatus);
    // "Offline", "Connection problems", "Watching video ad", "Switched app", "Ready to play",
    // "Looking for a game", "Watching replays" or "Playing a game".
    static std::string GetStatusDescription(const Models::Player& player);
    // Whether the active screen shows a light beside the player; never for the logged-in player.
    // ArgumentNullException "player" for none.
    static bool GetStatusLedVisibility(const Models::Player* player);
    // Friendship accepted (or, with `includeUnacceptedRequests`, requested either way); false for none.
    static bool IsFriend(const Models::Player* otherPlayer, bool includeUnacceptedRequests = false);

    // --- List filling (defined in ui/toolkit/GuiExtensionsLists.h, which callers include) ---

    template <class TEntity, class TControl>
    struct RefreshListParameters;
    // "ListTemplates/{0}Template" with the entity class's name.
    template <class TEntity>
    static std::string GetDefaultTemplateName();
    // Fills the container at once: clears it (keeping children whose name contains
    // `elementToKeepDuringClear`; "*" keeps all), makes one view per entity from the template, then
    // updates the scroll view and shows the container.
    template <class TEntity, class TControl>
    static void RefreshList(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                            const std::function<void(TControl*)>& uiElementConfiguration = {},
                            const std::function<void(TControl*)>& onClickAction = {},
                            const std::optional<std::string>& elementPrefabName = std::nullopt,
                            const std::optional<std::string>& elementToKeepDuringClear = std::nullopt,
                            bool selectFirstIfNoneChosen = false);
    // With the abstract view base: the copies are placed, not bound or shown.
    template <class TEntity>
    static void RefreshList(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                            const std::optional<std::string>& elementPrefabName = std::nullopt,
                            const std::optional<std::string>& elementToKeepDuringClear = std::nullopt,
                            bool selectFirstIfNoneChosen = false);
    // The same as a routine under the lock of the container's name, one item a frame, with progress;
    // the kept names are split at commas. Returns at once.
    template <class TEntity, class TControl>
    static void RefreshListAsync(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                 std::shared_ptr<ISuccessFailureHandler<>> callbacks,
                                 std::function<void(TControl*)> uiElementConfiguration = {},
                                 std::function<void(TControl*)> onClickAction = {},
                                 std::optional<std::string> elementPrefabName = std::nullopt,
                                 std::optional<std::string> elementToKeepDuringClear = std::nullopt,
                                 bool selectFirstIfNoneChosen = false);
    template <class TEntity, class TControl>
    static void RefreshListAsync(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                 std::function<void()> successAction,
                                 std::function<void(TControl*)> uiElementConfiguration = {},
                                 std::function<void(TControl*)> onClickAction = {},
                                 std::optional<std::string> elementPrefabName = std::nullopt,
                                 std::optional<std::string> elementToKeepDuringClear = std::nullopt,
                                 bool selectFirstIfNoneChosen = false);
    // Without a handler: the routine's failures go where nobody else takes them.
    template <class TEntity, class TControl>
    static void RefreshListAsync(const Engine::Component* container, const std::vector<std::shared_ptr<TEntity>>& elements,
                                 std::function<void(TControl*)> uiElementConfiguration = {},
                                 std::function<void(TControl*)> onClickAction = {},
                                 std::optional<std::string> elementPrefabName = std::nullopt,
                                 std::optional<std::string> elementToKeepDuringClear = std::nullopt,
                                 bool selectFirstIfNoneChosen = false);
    // One view made from the template under the container and bound; none without template or
    // container, or for an abstract view type (the copy stays unbound).
    template <class TEntity, class TControl>
    static TControl* CreateNewUiItem(const Engine::Component* container, const std::shared_ptr<TEntity>& element,
                                     const Engine::SceneObject* itemTemplate,
                                     const std::function<void(TControl*)>& uiElementConfiguration = {},
                                     const std::function<void(TControl*)>& onClickAction = {},
                                     ISelectableUiCollection* radioGroup = nullptr);
    // Fills the container with one icon per active mission of the logged-in player that concerns
    // the race or weapon (each from the template of its mission slot); nothing at all during a
    // tutorial match. NotSupportedException for other kinds of entity, ArgumentNullException
    // "container".
    template <class T>
    static void AddMissionReferences(const Engine::Component* container, const T& entity) {
        AddMissionReferencesOf(container, entity, vx::ShortTypeName(typeid(T)));
    }
    // Every lock icon below the container, inactive ones included, refreshes itself.
    static void RefreshLockProgress(const Engine::Component* container);
    // The ring of a mission icon filled by the mission's progress (or `customProgress`).
    static void AdjustProgressOnReferenceIcon(const Models::Mission* mission, Engine::Image* progressImage,
                                              std::optional<float> customProgress = std::nullopt);

    // Gives the runtime the interface's default error display (in the help advisor, with the generic
    // text, unless an error hint is already on screen), the test of errors never shown and the
    // loading screen. Part of the start-up sequence.
    static void RegisterWithRuntime();

private:
    static void AddMissionReferencesOf(const Engine::Component* container, const Models::VexlingsEntity& entity,
                                       std::string_view typeName);
    template <class TEntity, class TControl>
    static Utils::Coroutines::StepSequence<Utils::Coroutines::EmptyArgument> RefreshListRoutine(
        std::shared_ptr<RefreshListParameters<TEntity, TControl>> parameters,
        std::shared_ptr<Callbacks<Utils::Coroutines::EmptyArgument>> callbacks);
    static std::vector<vx::ObjectRef<Engine::SceneObject>> RaycastObjects(const Engine::PointerEventData& data);
    template <class T>
    static T* FirstComponent(Engine::SceneObject& object);

    // Reference-to-screen ratio of GetScreenScaledRect and the scene it was computed in.
    static inline float _lastCanvasScalerRatio = std::numeric_limits<float>::quiet_NaN();
    static inline int _lastCanvasScalerRetrievedScene = 0;
};

} // namespace Vexlings::Game::Battlefield::GUI

#include "engine/core/scene/SceneObject.h"

namespace Vexlings::Game::Battlefield::GUI {

template <class T>
T* GuiExtensions::FirstComponent(Engine::SceneObject& object) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
vx::ObjectRef<Engine::SceneObject> GuiExtensions::GetParentWithComponent(Engine::SceneObject* object) {
    for (Engine::SceneObject* o = object; o && !o->IsDestroyed(); o = o->parentPtr())
        if (FirstComponent<T>(*o)) return vx::ObjectRef<Engine::SceneObject>(o);
    return {};
}

template <class T>
void GuiExtensions::PropagateEvent(Engine::PointerEventData& eventToPropagate, Engine::SceneObject* object,
                                   const std::function<void(T&, Engine::PointerEventData&)>& function) {
    if (!object || object->IsDestroyed() || !function) return;
    bool passed = false;
    for (const auto& hit : RaycastObjects(eventToPropagate)) {
        if (!passed) {
            passed = hit.get() == object;
            continue;
        }
        auto owner = GetParentWithComponent<T>(hit.get());
        if (!owner) continue;
        function(*FirstComponent<T>(*owner), eventToPropagate);
        return;
    }
}

} // namespace Vexlings::Game::Battlefield::GUI

/*
 * Loads pictures into an image and numbers each request, so that a late answer can be told from
 * the current one. LoadImage resets the view, raises the number and gives the REST client
 * callbacks that carry it; HandleLoaded and HandleFailed compare it before they touch anything.
 * Awake takes the layout's scene sizes, and LoadImage puts them back before each download, since a
 * loaded picture replaces them with its own.
 */
#include "menus/framework/widgets/UrlBasedImage.h"

#include "assets/ResourceManager.h"
#include "backend/RestClient.h"
#include "runtime/callbacks/Callbacks.h"

#include "engine/core/FieldListCopy.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Vexlings::Game::Menu {

UrlBasedImage::UrlBasedImage() = default;
UrlBasedImage::~UrlBasedImage() = default;

void UrlBasedImage::Awake() {
    if (!_layout.alive()) return;
    _defaultWidth = _layout->preferredWidth();
    _defaultHeight = _layout->preferredHeight();
}

void UrlBasedImage::LoadImage(const std::string& url) {
    // A failed load switched this object off, so a new one has to switch it on again.
    gameObject()->SetActive(true);
    if (_loader.alive()) _loader->SetActive(true);
    if (_image.alive())
        if (auto* resources = AssetsDatabase::ResourceManager::Singleton()) _image->SetSprite(resources->TransparentSprite);
    if (_layout.alive()) {
        _layout->SetPreferredWidth(_defaultWidth);
        _layout->SetPreferredHeight(_defaultHeight);
    }
    // Raised before the request goes out, so even an answer given inside GetImage matches. After a
    // second call the number is 2, and the first answer, carrying 1, is dropped.
    const std::int32_t callId = ++_latestCallId;
    using Texture = vx::ObjectRef<Engine::Texture2D>;
    auto callbacks = std::make_shared<Battlefield::GUI::Callbacks<Texture>>();
    vx::ObjectRef<UrlBasedImage> self(this);
    callbacks->AddSuccessWithResultHandler([self, callId](Texture texture) {
        if (!self.alive()) return;
        // The picture service never fails its caller; no picture at all is its failure.
        if (texture.alive()) self->HandleLoaded(callId, texture);
        else self->HandleFailed(callId);
    });
    callbacks->AddFailureHandler([self, callId](const std::string&, std::exception_ptr) {
        if (self.alive()) self->HandleFailed(callId);
    }, true);
    ApiProxy::RestClient::Singleton()->GetImage(url, callbacks);
}

void UrlBasedImage::HandleLoaded(std::int32_t callId, const vx::ObjectRef<Engine::Texture2D>& texture) {
    if (callId < _latestCallId) return;
    if (_loader.alive()) _loader->SetActive(false);
    if (_image.alive())
        _image->SetSprite(Engine::Sprite::Create(
            texture, Engine::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
            {0.5f, 0.5f}));
    if (_layout.alive()) {
        _layout->SetPreferredWidth(static_cast<float>(texture->width()));
        _layout->SetPreferredHeight(static_cast<float>(texture->height()));
    }
}

void UrlBasedImage::HandleFailed(std::int32_t callId) {
    // A failure of an older request must not hide the picture that a newer one is loading.
    if (callId == _latestCallId && gameObjectPtr()) gameObjectPtr()->SetActive(false);
}

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::UrlBasedImage);

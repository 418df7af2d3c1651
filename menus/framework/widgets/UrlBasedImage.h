#pragma once
// An image downloaded from a web address the server gives (news pictures), with a loading
// indicator. Only the answer to the latest address counts; a picture that cannot be had hides the
// image. Pictures come through the REST client: HTTPS only, capped in bytes and in size, decoded by
// the image library.

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace Engine {
class Image;
class LayoutElement;
class SceneObject;
class Texture2D;
} // namespace Engine

namespace Vexlings::Game::Menu {

class UrlBasedImage final : public Engine::ComponentBase<UrlBasedImage> {
public:
    // Scene-data values; the layout element is optional.
    vx::ObjectRef<Engine::Image> _image;
    vx::ObjectRef<Engine::SceneObject> _loader;
    vx::ObjectRef<Engine::LayoutElement> _layout;

    template <class V>
    static void Fields(V& v) {
        v.Link("Image", &UrlBasedImage::_image);
        v.Link("Loader", &UrlBasedImage::_loader);
        v.Link("Layout", &UrlBasedImage::_layout);
    }

    UrlBasedImage();
    ~UrlBasedImage() override;

    void Awake() override;
    // Shows the loader over a transparent image and downloads the picture at the absolute address.
    void LoadImage(const std::string& url);
    std::int32_t LatestCallId() const noexcept { return _latestCallId; }

private:
    void HandleLoaded(std::int32_t callId, const vx::ObjectRef<Engine::Texture2D>& texture);
    void HandleFailed(std::int32_t callId);

    std::int32_t _latestCallId = 0;
    float _defaultWidth = -1.0f, _defaultHeight = -1.0f;
};

} // namespace Vexlings::Game::Menu

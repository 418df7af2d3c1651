#pragma once
// The game's slider (the volume sliders of the options): at zero or below its handle turns grey
// and its background fades.

#include "base/types/ObjectRef.h"
#include "engine/ui/controls/Slider.h"

namespace Engine {
class Image;
}

namespace Vexlings::Game::Battlefield::GUI {

class VexlingsSlider final : public Engine::ComponentBase<VexlingsSlider, Engine::Slider> {
public:
    // Found when not set: the image on the slider's handle, and the first image among its children.
    vx::ObjectRef<Engine::Image> HandleImage;
    vx::ObjectRef<Engine::Image> BackgroundImage;

    template <class V>
    static void Fields(V& v) {
        Engine::Slider::Fields(v);
        v.Link("HandleImage", &VexlingsSlider::HandleImage);
        v.Link("BackgroundImage", &VexlingsSlider::BackgroundImage);
    }

    void Awake() override;

protected:
    void Set(float input, bool sendCallback) override;

private:
    void FindImages();
};

} // namespace Vexlings::Game::Battlefield::GUI

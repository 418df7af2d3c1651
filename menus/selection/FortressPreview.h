#pragma once
// A fortress's design drawn as a tilted postcard: interface copies of its blocks and joints, and
// the three animal previews standing where the design puts them, fitted into the host rectangle.
// The fortress selection and the weapons selection show the side's fortress with it.

#include "models/fortress/BuildingElement.h"

#include "base/types/Event.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
} // namespace Engine

namespace Vexlings::Models {
class FortressFull;
} // namespace Vexlings::Models

namespace Vexlings::Game::Battlefield::GUI::Controls {

class AnimalPreview;

class FortressPreview final : public Engine::ComponentBase<FortressPreview> {
public:
    // Interface units per design unit.
    float PixelPerUnit = 100.0f;
    // Added to the postcard's width and height around the fortress.
    float PostcardBorder = 150.0f;
    // The room an animal takes, in interface units: its box stands on its position.
    Engine::Vector2 AverageHalfAnimalBounds{100.0f, 300.0f};
    // Scene data.
    vx::ObjectRef<Engine::RectTransform> TopLeftPin, BottomRightPin;
    std::vector<vx::ObjectRef<AnimalPreview>> AnimalsPreview;
    vx::ObjectRef<Engine::RectTransform> Postcard;
    bool _animateChange = false;

    template <class V>
    static void Fields(V& v) {
        v.Value("PixelPerUnit", &FortressPreview::PixelPerUnit);
        v.Value("PostcardBorder", &FortressPreview::PostcardBorder);
        v.Link("TopLeftPin", &FortressPreview::TopLeftPin);
        v.Link("BottomRightPin", &FortressPreview::BottomRightPin);
        v.Link("Postcard", &FortressPreview::Postcard);
        v.Value("AnimateChange", &FortressPreview::_animateChange);
    }

    FortressPreview();
    ~FortressPreview() override;

    const std::shared_ptr<Models::FortressFull>& Fortress() const noexcept { return _fortress; }
    // Stores the design and draws it again.
    void SetFortress(std::shared_ptr<Models::FortressFull> fortress);
    // Draws the design; nothing without one. A later change of an animated preview pops the old
    // picture out first and draws when it has gone (`alreadyDelayed`).
    void UpdateFortress(bool alreadyDelayed);
    // Tilts the picture by a whole number of degrees in [-10, 9] and fits it into the host.
    void ShowLoadedPreview();
    // The fitted scale of a picture of `scaled` size (at the default scale `defaultScale`) in a host
    // of `parentSize`, tilted by `tilt` degrees: the axis that overflows most decides, and a tilt
    // shrinks the picture by |2 x tilt / 160|.
    static float FitScale(Engine::Vector2 scaled, Engine::Vector2 parentSize, Engine::Vector2 defaultScale, int tilt);
    // The tilt of the picture shown last, in degrees.
    int Tilt() const noexcept { return _tilt; }

    // Raised each time a picture has been drawn.
    vx::Event<>& FortressPreviewChanged() { return _fortressPreviewChanged; }

    void ReleaseReferences() override;

private:
    // A 2D frame from an element's local interface units to the fortress root's.
    struct Frame {
        float a = 1, b = 0, c = 0, d = 1;
        Engine::Vector2 origin{};
        Engine::Vector2 Map(Engine::Vector2 p) const { return {origin.x + a * p.x + c * p.y, origin.y + b * p.x + d * p.y}; }
        Frame Then(Engine::Vector2 position, float degrees, float sx, float sy) const;
    };
    struct Bounds {
        bool empty = true;
        Engine::Vector2 min{}, max{};
        void Add(Engine::Vector2 p);
    };
    void LoadRecursively(const std::optional<std::vector<Models::BuildingElement>>& elements, Bounds& bounds,
                         Engine::SceneObject* parentGo, const Frame& parentFrame, bool parentFlipX, bool parentFlipY, bool topLevel);

    std::shared_ptr<Models::FortressFull> _fortress;
    float _verticalOffset = 0.0f;
    Engine::Vector3 _defaultScale{1.0f, 1.0f, 1.0f};
    vx::ObjectRef<Engine::RectTransform> _parentTransform, _ownTransform;
    bool _animalsInitialized = false;
    int _tilt = 0;
    vx::Event<> _fortressPreviewChanged;
};

} // namespace Vexlings::Game::Battlefield::GUI::Controls

// Cost of an interface frame: a scroll view of 200 cards (a column laid out by a vertical layout group
// and sized by a content size fitter, clipped by a rectangular mask; each card a background, an icon
// and two rich-text lines in a row) run through the headless frame loop and drawn by the software
// renderer at 960x540. Three cases: nothing changes, one card's text changes every frame, and the
// list scrolls every frame. The layout rebuilds per frame are reported next to the time, so that a
// frame where nothing changed shows none. The reference is the same frame with an empty canvas (the
// loop, the screen's clearing and the walk of the scene without widgets).

#include "engine/core/HeadlessDriver.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutRebuilder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Default size of the list; the names of the three list benchmarks spell out 200, so they have to
// change along with it.
constexpr int kCards = 200;

// Creates a named object under the parent and returns its rect; callers add further components
// through the rect's gameObject(). Leaving the size out gives a zero size delta, used here for
// elements whose size comes from anchors or from a layout group.
vx::ObjectRef<Engine::RectTransform> Element(const std::string& name, Engine::SceneObject* parent,
                                             Engine::Vector2 size = {}) {
    auto rect = Engine::SceneObject::Create(name, parent)->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// Adds one rich-text element and returns the text component, so that a caller can change the text
// later. It is taken out of raycasts, since no case here points at anything.
vx::ObjectRef<Engine::RichText> Line(Engine::SceneObject* parent, const std::string& name, const std::string& text,
                                     float size) {
    auto rect = Element(name, parent);
    auto line = rect->gameObject()->AddComponent<Engine::RichText>();
    line->SetFontSize(size);
    line->SetText(text);
    line->SetRaycastTarget(false);
    return line;
}

// The scene shared by all the cases, built and settled in the constructor so that the timed loops
// contain frames only. The driver is declared first and is therefore destroyed last, after the
// references to scene components have been released.
struct CardList {
    Engine::HeadlessDriver driver;
    vx::ObjectRef<Engine::ScrollRect> scroll;
    std::vector<vx::ObjectRef<Engine::RichText>> names;

    explicit CardList(int cards = kCards) {
        Engine::Screen::SetResolution(960, 540, false);
        driver.SetFrameDuration(1.0 / 60.0);
        auto canvasObject = Engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<Engine::RectTransform>();
        canvasObject->AddComponent<Engine::Canvas>();

        auto view = Element("Scroll View", canvasObject.get(), {600, 480});
        view->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.12f, 0.1f, 0.09f, 1));
        view->gameObject()->AddComponent<Engine::RectMask2D>();
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        scroll->SetHorizontal(false);
        // Without inertia the list has no motion of its own: it stays where a benchmark puts it,
        // and the unchanged case really has nothing moving.
        scroll->SetInertia(false);

        auto content = Element("Content", view->gameObjectPtr());
        // Both anchors lie on the top edge of the view, from left to right, so the content follows
        // the view's width. With the pivot on its own top edge, a growing height extends it
        // downwards and the first card stays at the top.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        auto column = content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        // Spare height is not shared out among the cards. At 72 per card with gaps of 6, 200 cards
        // ask for 200 * 72 + 199 * 6 = 15594 units against a view 480 high, so most of the list is
        // clipped.
        column->SetChildForceExpandHeight(false);
        column->SetSpacing(6);
        content->gameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
            Engine::ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(content);

        // With a count of 0 the loop is skipped and names stays empty, so a case that indexes
        // names needs cards.
        for (int i = 0; i < cards; ++i) {
            auto card = Element("Card", content->gameObjectPtr());
            card->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.96f, 0.91f, 0.8f, 1));
            card->gameObject()->AddComponent<Engine::LayoutElement>()->SetPreferredHeight(72);
            auto row = card->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
            row->SetChildForceExpandWidth(false);
            row->SetSpacing(10);

            auto icon = Element("Icon", card->gameObjectPtr());
            icon->gameObject()->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.97f, 0.7f, 0.24f, 1));
            auto iconSize = icon->gameObject()->AddComponent<Engine::LayoutElement>();
            iconSize->SetPreferredWidth(64);
            iconSize->SetPreferredHeight(64);

            auto texts = Element("Texts", card->gameObjectPtr());
            // The icon asks for a fixed 64, and the flexible width lets the text column take what
            // remains of the row.
            texts->gameObject()->AddComponent<Engine::LayoutElement>()->SetFlexibleWidth(1);
            texts->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
            // Only the name lines are kept, since they are what the text-change case edits. Levels
            // run from 1 to 30 and repeat: card 29 shows level 30, card 30 level 1 again.
            names.push_back(Line(texts->gameObjectPtr(), "Name",
                                 "<b>Vexling " + std::to_string(i) + "</b> <color=#a07040>level " +
                                     std::to_string(1 + i % 30) + "</color>",
                                 22));
            Line(texts->gameObjectPtr(), "Description", "Rolls <i>fast</i> and hits <u>hard</u>.", 16);
        }
        Engine::Renderer::Attach();
        // Runs the first layout and drawing before any measurement; otherwise the cost of building
        // the list would land in the first timed frames.
        driver.RunFrames(3);
    }
    // Runs before the members are destroyed, so the renderer is detached while the driver still
    // exists.
    ~CardList() { Engine::Renderer::Detach(); }
};

// Call it after the timed loop, when iterations() holds the number of frames run. The rebuild
// counter is shared by the whole process and keeps growing, so only the difference counts: from
// 1000 to 1600 over 300 frames gives 2 per frame.
void Report(benchmark::State& state, std::uint64_t rebuildsBefore) {
    double frames = static_cast<double>(state.iterations());
    state.counters["layout_rebuilds_per_frame"] =
        static_cast<double>(Engine::LayoutRebuilder::rebuildCount() - rebuildsBefore) / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}

// Zero cards still leaves the canvas, the view with its background and mask, and an empty content
// column, so the difference to the other cases is the cost of the cards.
void BM_UiEmptyCanvasFrame(benchmark::State& state) {
    CardList list(0);
    for (auto _ : state) list.driver.RunFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UiEmptyCanvasFrame)->Unit(benchmark::kMillisecond);

void BM_UiList200CardsUnchangedFrame(benchmark::State& state) {
    CardList list;
    // Read after the list has been built, so the rebuilds of the set-up frames are not counted.
    std::uint64_t before = Engine::LayoutRebuilder::rebuildCount();
    for (auto _ : state) list.driver.RunFrame();
    Report(state, before);
}
BENCHMARK(BM_UiList200CardsUnchangedFrame)->Unit(benchmark::kMillisecond);

void BM_UiList200CardsOneTextChangePerFrame(benchmark::State& state) {
    CardList list;
    std::uint64_t before = Engine::LayoutRebuilder::rebuildCount();
    std::size_t frame = 0;
    for (auto _ : state) {
        // Takes the first eight cards in turn: frame 9 edits card 1. The frame number goes into
        // the text, so a card never receives the string it already has.
        auto& name = list.names[frame % 8];  // among the cards in view
        name->SetText("<b>Vexling " + std::to_string(frame) + "</b> <color=#a07040>level up!</color>");
        ++frame;
        list.driver.RunFrame();
    }
    Report(state, before);
}
BENCHMARK(BM_UiList200CardsOneTextChangePerFrame)->Unit(benchmark::kMillisecond);

void BM_UiList200CardsScrollingFrame(benchmark::State& state) {
    CardList list;
    std::uint64_t before = Engine::LayoutRebuilder::rebuildCount();
    std::size_t frame = 0;
    for (auto _ : state) {
        // Sweeps the list in 240 steps: frame 0 sets 1, frame 60 sets 0.75, frame 239 sets 1/240,
        // and frame 240 jumps back to 1. The position therefore differs from the previous frame's
        // every time.
        float position = static_cast<float>(frame % 240) / 240.0f;
        ++frame;
        list.scroll->SetVerticalNormalizedPosition(1.0f - position);
        list.driver.RunFrame();
    }
    Report(state, before);
}
BENCHMARK(BM_UiList200CardsScrollingFrame)->Unit(benchmark::kMillisecond);

} // namespace

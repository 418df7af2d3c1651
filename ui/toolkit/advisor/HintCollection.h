#pragma once
// The hints of one scene or panel gathered under a hint-collection flag, in named sections (each a
// chain shown with step dots): its "Intro" shows by itself to a player who has not seen it, its
// "Help" opens on demand, and once its last hint is left the collection is recorded as viewed in
// the player's hint status, which is saved on the server.

#include "models/player/HintCollections.h"

#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vexlings::Game::Battlefield::GUI {

class Hint;

class HintCollection : public Engine::ComponentBase<HintCollection> {
public:
    HintCollection();
    ~HintCollection() override;

    // Scene data.
    Models::HintCollections Identifier = Models::HintCollections::None;
    Models::HintCollections _prerequisites = Models::HintCollections::None;
    std::string _introName = "Intro";
    std::string _helpName = "Help";
    int _minLevelToShow = 1;
    bool _shouldBeImmediatelyShownOnAwake = false;

    template <class V>
    static void Fields(V& v) {
        v.Value("Identifier", &HintCollection::Identifier);
        v.Value("_prerequisites", &HintCollection::_prerequisites);
        v.Value("_introName", &HintCollection::_introName);
        v.Value("_helpName", &HintCollection::_helpName);
        v.Value("_minLevelToShow", &HintCollection::_minLevelToShow);
        v.Value("_shouldBeImmediatelyShownOnAwake", &HintCollection::_shouldBeImmediatelyShownOnAwake);
    }

    // The collection of the current scene: when none is known yet, the first one on a root object of
    // the active scene. Forgotten at every scene change.
    static vx::ObjectRef<HintCollection> SceneHints();
    static void SetSceneHints(HintCollection* hints);
    static void ResetSceneHints();

    // Builds the sections once.
    void Initialize();
    // Whether the intro should show now.
    bool ShouldBeShown();
    // Has the advisor show the section's first hint.
    void Show(const std::string& hintName, const std::vector<std::string>& messageFormatParameters = {});
    // The first hint of the section: ElementNotFoundException when the collection has none.
    Hint* operator[](const std::string& hintName);
    bool HasSection(const std::string& sectionName);
    void ShowIntro() { Show(_introName); }
    void ShowHelp() { Show(_helpName); }
    // Whether the player's hint status holds the identifier (this collection's when none is given).
    bool IsAlreadyViewed(std::optional<Models::HintCollections> identifier = std::nullopt) const;
    // Appends the hint to the section of that name.
    void AddHint(const std::string& groupName, Hint* hint);
    // Records the collection as viewed and sends the whole new hint status to the server, without
    // waiting for the answer; nothing when it is viewed already.
    void SetAsViewed();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Once destroyed: lets go of its hints, which point back at it.
    void ReleaseReferences() override;

private:
    void ConsiderAsSceneHints();

    std::map<std::string, vx::ObjectRef<Hint>> _hints;
    bool _built = false;
    static inline vx::ObjectRef<HintCollection> _sceneHints;
};

} // namespace Vexlings::Game::Battlefield::GUI

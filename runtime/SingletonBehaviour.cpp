/*
 * Does the work behind SingletonBehaviour<T> that does not depend on T: logging, building an
 * instance's object from a template, and moving it between canvases. The three Create functions
 * catch their own failures and log them, so Singleton can go on with whatever object comes back,
 * or make an empty one. For a persistent instance nested in a canvas, DetachForSceneChange runs
 * before the old scene goes, and RunWhenSceneLoaded then delays AttachToCurrentCanvas until the
 * new scene is loaded.
 */
#include "runtime/SingletonBehaviour.h"

#include "runtime/InterfaceHooks.h"
#include "runtime/ValueHelpers.h"
#include "runtime/exceptions/ElementNotFoundException.h"

#include "base/text/Format.h"
#include "base/text/InvariantText.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

#include <memory>

namespace Vexlings::Game::Utils::singleton_detail {

namespace {

// "Could not instantiate prefab even though {kind} attribute was set ({0}): {1}\n{2}", logged as an
// exception. The language keeps no stack trace, so the third part describes the error's chain.
void LogTemplateFailure(const char* kind, const std::string& name, const std::exception_ptr& error) {
    // The error's message stands on the first line and the description of its chain on the next.
    const std::string message =
        vx::Format("Could not instantiate prefab even though {0} attribute was set ({1}): {2}\n{3}", std::string(kind),
                   name, vx::ExceptionMessage(error), vx::DescribeException(error));
    Engine::Debug::LogException(vx::Exception(message, error));
}

} // namespace

void LogInitialized(const std::string& shortName, const std::string& fullName, const std::string& creationText) {
    Engine::Debug::Log(vx::Format("SINGLETON] Initialized {0} ({1}) ({2})", shortName, fullName, creationText));
}

// The object name is empty when the refused component has no scene object.
void LogDestroyingDuplicate(const std::string& shortName, const std::string& objectName) {
    Engine::Debug::LogWarning(vx::Format("Destroying unnecessary instance of {0} Singleton ({1})", shortName, objectName));
}

void LogFoundClone(const std::string& fullName) {
    Engine::Debug::LogWarning(vx::Format("Found clone of object using it! {0}(Clone)", fullName));
}

// Asked before a persistent instance is marked: outside play it is neither kept across scenes nor
// subscribed to scene changes.
bool IsPlaying() { return Engine::Application::isPlaying(); }

vx::ObjectRef<Engine::SceneObject> CreateFromGuiPrefab(const GuiPrefabAttribute& attribute,
                                                       bool requiresFullResourceManagerInit,
                                                       std::string& creationText) {
    const std::string name(attribute.Name);
    // Declared outside the try so that an object made before a failure is still returned. If a
    // copy turns out to have no Canvas, the error is logged, yet Singleton uses that copy and its
    // creation text stays "undetermined creation mode".
    vx::ObjectRef<Engine::SceneObject> created;
    try {
        // Has to finish before the element is copied below; a failure here is logged like a failed
        // copy.
        if (requiresFullResourceManagerInit) TemplateHooks::CompleteResourcesInitialization();
        switch (attribute.CanvasMode) {
        case GuiPrefabCanvasMode::SceneMainCanvas: {
            const vx::ObjectRef<Engine::Canvas> canvas(TemplateHooks::CurrentSceneCanvas());
            // Without a live scene canvas the element is made with no parent. Sorting comes after
            // the copy so that the new child is included in the order.
            created = TemplateHooks::CopyOfGuiElement(name, canvas.alive() ? canvas->gameObjectPtr() : nullptr);
            TemplateHooks::SortCanvasByZIndex(canvas.get());
            break;
        }
        case GuiPrefabCanvasMode::OwnCanvas: {
            created = TemplateHooks::CopyOfGuiElement(name, nullptr);
            const auto canvas = created->GetComponent<Engine::Canvas>();
            if (!canvas.alive())
                throw Exceptions::ElementNotFoundException(
                    vx::Format("'{0}' has no Canvas component to sort with", created->name()));
            // Here the z-index becomes the canvas's own sorting order, since the element has no
            // siblings under a shared canvas to be ordered among.
            canvas->SetSortingOrder(attribute.ZIndex);
            break;
        }
        case GuiPrefabCanvasMode::NoCanvas:
            created = TemplateHooks::CopyOfGuiElement(name, nullptr);
            break;
        case GuiPrefabCanvasMode::DontLoadFromGuiPrefabs:
            // Leaves without a log entry or a creation text; Singleton then creates an empty
            // object named after the class.
            return {};
        default:
            // Caught just below, so an unknown mode ends as a logged failure and an empty result.
            throw Models::Extensions::ExtensionMethods::ThrowNotSupportedException(attribute.CanvasMode);
        }
        creationText = "created from GuiPrefab";
    } catch (...) {
        LogTemplateFailure("GUI prefab", name, std::current_exception());
    }
    return created;
}

vx::ObjectRef<Engine::SceneObject> CreateFromBundledPrefab(const BundledPrefabAttribute& attribute,
                                                           const std::string& shortName, std::string& creationText) {
    // A name made only of white space counts as missing and gives way to the class's short name;
    // any other name is used untrimmed.
    const std::string assetPath = vx::TrimWhiteSpace(attribute.Name).empty() ? shortName : std::string(attribute.Name);
    vx::ObjectRef<Engine::SceneObject> created;
    try {
        const auto source = TemplateHooks::LoadBundledTemplate(attribute.BundleName, assetPath);
        created = Engine::Instantiate(*source, nullptr, false);
        created->SetName(assetPath);
        creationText = "loaded from " + std::string(attribute.BundleName) + " bundle";
    } catch (...) {
        LogTemplateFailure("bundled prefab", assetPath, std::current_exception());
    }
    return created;
}

vx::ObjectRef<Engine::SceneObject> CreateFromPrefab(const PrefabAttribute& attribute, const std::string& shortName,
                                                    std::string& creationText) {
    // Only an empty name falls back to the short name here; white space counts as a name.
    const std::string templateName = attribute.Name.empty() ? shortName : std::string(attribute.Name);
    vx::ObjectRef<Engine::SceneObject> created;
    try {
        const auto source = TemplateHooks::LoadTemplate(templateName);
        // Checked before the dereference below. The exception does not leave this function: it is
        // logged, and the empty result makes Singleton create a plain object.
        if (!source.alive())
            throw Exceptions::ElementNotFoundException(
                vx::Format("There is no resource template named '{0}'", templateName));
        created = Engine::Instantiate(*source, nullptr, false);
        created->SetName(templateName);
        creationText = "created from Prefab";
    } catch (...) {
        LogTemplateFailure("prefab", templateName, std::current_exception());
    }
    return created;
}

bool IsParentUnderCanvas(const Engine::SceneObject& object) {
    // The search starts at the parent, so a canvas on the object itself does not count, and an
    // object at the scene root gives false.
    const Engine::SceneObject* parent = object.parentPtr();
    return parent && parent->GetComponentInParent<Engine::Canvas>(true).has_value();
}

void DetachForSceneChange(Engine::SceneObject& object) {
    // Detached first, so that the object marked to survive is a root object and no longer a child
    // of a canvas that goes with its scene.
    object.SetParent(nullptr, false);
    Engine::DontDestroyOnLoad(&object);
}

void RunWhenSceneLoaded(std::function<void()> action) {
    // The handler needs its own token to remove itself, but the token is known only once Add has
    // returned. Both sides therefore share one heap cell; a token captured by value would still
    // hold 0.
    auto token = std::make_shared<Engine::EngineEvent<void(Engine::Scene, Engine::LoadSceneMode)>::Token>(0);
    *token = Engine::SceneManager::sceneLoaded.Add([token, action = std::move(action)](Engine::Scene,
                                                                                       Engine::LoadSceneMode) {
        // Removed before the action runs, so the action stays one-time even if it throws or causes
        // another scene load.
        Engine::SceneManager::sceneLoaded.Remove(*token);
        action();
    });
}

void AttachToCurrentCanvas(Engine::SceneObject& object) {
    const vx::ObjectRef<Engine::Canvas> canvas(TemplateHooks::CurrentSceneCanvas());
    // With no canvas the object stays where it is, which after DetachForSceneChange is the scene
    // root.
    if (!canvas.alive() || !canvas->gameObjectPtr()) return;
    object.SetParent(canvas->gameObjectPtr(), false);
    TemplateHooks::SortCanvasByZIndex(canvas.get());
}

void SetParentByName(Engine::SceneObject& child, const std::string& parentName) {
    auto parent = Engine::SceneObject::Find(parentName);
    // A parent made here can be found by later calls with the same name, so several services can
    // share it.
    if (!parent.alive()) parent = Engine::SceneObject::Create(parentName);
    // An interface element keeps its local layout, any other object its world placement; during a
    // battle the bodies under it keep their poses.
    TemplateHooks::PlaceUnder(&child, parent.get());
}

} // namespace Vexlings::Game::Utils::singleton_detail

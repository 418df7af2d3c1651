#pragma once
// A panel with tabs named after the values of a section enumeration: it knows the open tab's
// content, offers that content's help hints, and opens a tab from a deep link, handing the rest of
// the link to the tab's content. The tab buttons are grouped by name; their contents form the
// exclusion group of the same name.

#include "menus/framework/DeepLink.h"
#include "menus/framework/IDeepLinkProcessor.h"
#include "ui/toolkit/advisor/HintCollection.h"
#include "ui/toolkit/advisor/IHintProvider.h"
#include "ui/toolkit/buttons/VexlingsButton.h"
#include "ui/toolkit/exclusion/MutuallyExclusive.h"
#include "ui/toolkit/selection/NamedRadioButton.h"

#include "base/errors/Exception.h"
#include "base/types/Delegate.h"
#include "base/types/ObjectRef.h"
#include "engine/core/Component.h"
#include "engine/core/scene/SceneObject.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Vexlings::Game::Menu {

template <class T>
class TabbedPanel : public Engine::Component, public Battlefield::GUI::IHintProvider, public IDeepLinkProcessor {
public:
    using Tab = Battlefield::GUI::NamedRadioButton;

    // Scene data: the tab buttons, each named after its section followed by "TabButton".
    std::vector<vx::ObjectRef<Tab>> _tabs;

    template <class V>
    static void Fields(V& v) {
        v.Link("_tabs", &TabbedPanel::_tabs);
    }

    // The open tab's content; none when no tab is open.
    vx::ObjectRef<Engine::SceneObject> CurrentlyOpenedTab() const { return _currentlyOpenedTab; }
    virtual void SetCurrentlyOpenedTab(vx::ObjectRef<Engine::SceneObject> tab) { _currentlyOpenedTab = std::move(tab); }
    const std::string& TabGroupName() const noexcept { return _tabGroupName; }

    // The single tab of that section name ("TabButton" appended unless it ends so).
    vx::ObjectRef<Tab> GetButton(std::string tabName) const {
        if (std::all_of(tabName.begin(), tabName.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
            throw vx::ArgumentException("'tabName' cannot be null or whitespace", "tabName");
        if (!tabName.ends_with("TabButton")) tabName += "TabButton";
        vx::ObjectRef<Tab> found;
        for (const auto& tab : _tabs) {
            if (!tab.alive() || tab->gameObjectPtr()->name() != tabName) continue;
            if (found.alive()) throw vx::InvalidOperationException("Sequence contains more than one matching element");
            found = tab;
        }
        if (!found.alive()) throw vx::InvalidOperationException("Sequence contains no matching element");
        return found;
    }

    // The help of the open tab's content; none without an open tab or a provider on it.
    vx::ObjectRef<Battlefield::GUI::HintCollection> Hints() override {
        if (!_currentlyOpenedTab.alive()) return {};
        for (const auto& component : _currentlyOpenedTab->components())
            if (auto* provider = dynamic_cast<Battlefield::GUI::IHintProvider*>(component.get())) return provider->Hints();
        return {};
    }

    // Opens the tab the link's next section names, then hands the rest to its content.
    void ProcessDeepLink(DeepLink& deepLink) override {
        const T section = deepLink.template GetNextUnparsedSection<T>();
        GetButton(ToString(section))->SetSelected(true);
        deepLink.ProcessIn(_currentlyOpenedTab.get());
    }

    void Awake() override {
        if (!_tabs.empty() && _tabs.front().alive()) {
            _tabGroupName = _tabs.front()->RadioGroup;
            vx::ObjectRef<TabbedPanel> self(this);
            _onTabChanged = vx::Delegate<void(bool)>::FromCallable("TabbedPanel.TabSelectionChanged", [self](bool) {
                if (self.alive()) self->TabSelectionChanged();
            });
            for (const auto& tab : _tabs)
                if (tab.alive()) tab->SelectionChanged().Add(_onTabChanged);
        }
        InitializeOnAwake();
    }
    void OnEnable() override { OpenSelectedOrFirstTab(); }
    // Tabs woken in the same activation as the panel hear the first tab's click only from now.
    void Start() override {
        if (!_currentlyOpenedTab.alive()) OpenSelectedOrFirstTab();
    }
    void OpenSelectedOrFirstTab() {
        for (const auto& tab : _tabs)
            if (tab.alive() && tab->Selected()) {
                SetCurrentlyOpenedTab(tab->_elementToDisplay.alive() ? tab->_elementToDisplay->gameObject()
                                                                     : vx::ObjectRef<Engine::SceneObject>());
                return;
            }
        if (_tabs.empty() || !_tabs.front().alive()) return;
        if (auto button = _tabs.front()->gameObject()->template GetComponent<Battlefield::GUI::VexlingsButton>(); button.alive())
            button->onClick().Invoke();
    }
    void OnDestroy() override {
        for (const auto& tab : _tabs)
            if (tab.alive()) tab->SelectionChanged().Remove(_onTabChanged);
    }
    void ReleaseReferences() override {
        Engine::Component::ReleaseReferences();
        _onTabChanged = {};
        _currentlyOpenedTab.reset();
    }

protected:
    virtual void InitializeOnAwake() {}

private:
    void TabSelectionChanged() {
        auto* selected = Battlefield::GUI::MutuallyExclusive::GetSelected(_tabGroupName, true);
        SetCurrentlyOpenedTab(selected ? selected->gameObject() : vx::ObjectRef<Engine::SceneObject>());
    }

    vx::ObjectRef<Engine::SceneObject> _currentlyOpenedTab;
    std::string _tabGroupName;
    vx::Delegate<void(bool)> _onTabChanged;
};

} // namespace Vexlings::Game::Menu

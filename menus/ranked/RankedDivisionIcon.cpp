/*
 * Shows a rank and division on an icon and redraws only the half that changed. Both
 * UpdateAppearance overloads end in ChangeRank and ChangeDivisionNumber, which store the new value
 * first and then either draw at once or start a pulse with a delayed redraw. The Refresh methods
 * draw from the stored fields, so a delayed redraw shows whatever is current when it runs.
 */
#include "menus/ranked/RankedDivisionIcon.h"

#include "assets/ResourceManager.h"
#include "models/extensions/RankExtensions.h"
#include "models/ranking/IRankedStatus.h"
#include "runtime/ExecutionFlow.h"
#include "ui/toolkit/extensions/GuiExtensions.h"

#include "base/errors/Exception.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped {

namespace {

using AssetsDatabase::ResourceManager;
using Utils::ExecutionCycle;
using Utils::ExecutionFlow;

// The pulse of an animated change; what it shows swaps at its peak.
constexpr float kPulseTime = 0.4f;

} // namespace

void RankedDivisionIcon::UpdateAppearance(const Models::IRankedStatus* status, bool animate) {
    if (status == nullptr) throw vx::ArgumentNullException("status");
    UpdateAppearance(status->Rank(), Models::Extensions::ExtensionMethods::GetDivisionName(status), animate);
}

// Rank and division are compared separately, so a move to another division within the same rank
// pulses the letter and leaves emblem and colours alone.
void RankedDivisionIcon::UpdateAppearance(Models::Rank rank, const std::string& divisionName, bool animate) {
    ChangeRank(rank, animate);
    ChangeDivisionNumber(divisionName, animate);
}

void RankedDivisionIcon::ChangeRank(Models::Rank rank, bool animate) {
    // Without _hasRank, a first call with Rank::None would match the field's starting value and
    // nothing would be drawn.
    if (_hasRank && rank == _currentRank) return;
    const Models::Rank previous = _currentRank;
    _currentRank = rank;
    _hasRank = true;
    if (!animate) {
        RefreshDivisionRank();
        GuiExtensions::SetColorShaderTo(ResourceManager::GetRankColor(rank), ColorShader::Hsv, _elementsToRecolor);
        return;
    }
    if (_rankIcon.alive()) GuiExtensions::Pulse(_rankIcon->gameObjectPtr(), kPulseTime, 1.3f);
    // The glide needs the rank held before the call, hence the copy in previous. It runs for
    // _colorTransitionTime, 1.5 s by default, well past the 0.4 s pulse.
    GuiExtensions::SetHsvColorOverTime(_elementsToRecolor, ResourceManager::GetRankColor(previous),
                                       ResourceManager::GetRankColor(rank), _colorTransitionTime);
    // The swap comes 0.4 / 2 = 0.2 s later, and the icon may be destroyed by then, so the callback
    // holds a reference it can test rather than a bare this.
    vx::ObjectRef<RankedDivisionIcon> self(this);
    ExecutionFlow::CallDuring(ExecutionCycle::Update, ExecutionFlow::Action([self] {
                                  if (self.alive()) self->RefreshDivisionRank();
                              }),
                              kPulseTime / 2.0f);
}

void RankedDivisionIcon::ChangeDivisionNumber(const std::string& divisionName, bool animated) {
    if (_hasDivision && divisionName == _currentDivision) return;
    _currentDivision = divisionName;
    _hasDivision = true;
    if (!animated) {
        RefreshDivisionNumber();
        return;
    }
    if (_divisionNumber.alive()) GuiExtensions::Pulse(_divisionNumber->gameObjectPtr(), kPulseTime, 1.3f);
    vx::ObjectRef<RankedDivisionIcon> self(this);
    ExecutionFlow::CallDuring(ExecutionCycle::Update, ExecutionFlow::Action([self] {
                                  if (self.alive()) self->RefreshDivisionNumber();
                              }),
                              kPulseTime / 2.0f);
}

void RankedDivisionIcon::RefreshDivisionRank() {
    if (_rankIcon.alive()) _rankIcon->SetSprite(ResourceManager::GetRankIcon(_currentRank, _useSmallIcon));
}

void RankedDivisionIcon::RefreshDivisionNumber() {
    if (_divisionNumber.alive()) _divisionNumber->SetText(_currentDivision);
}

} // namespace Vexlings::Game::Battlefield::GUI::Controls::EntityMapped

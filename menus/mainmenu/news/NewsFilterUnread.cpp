/*
 * Mirrors a single stored flag: the button takes its state from the flag on waking, and each later
 * change writes it back through the base class.
 */
#include "menus/mainmenu/news/NewsFilterUnread.h"

#include "utils/prefs/Prefs.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include "engine/core/FieldListCopy.h"

namespace Vexlings::Game::Menu {

NewsFilterUnread::NewsFilterUnread() = default;
NewsFilterUnread::~NewsFilterUnread() = default;

bool NewsFilterUnread::ShowUnreadOnly() { return Utils::Prefs::Get(Utils::PrefBool::News_ShowUnreadOnly, false); }
void NewsFilterUnread::SetShowUnreadOnly(bool value) { Utils::Prefs::Set(Utils::PrefBool::News_ShowUnreadOnly, value); }

// When the flag differs from the button's state, this also runs ApplyFilter, which merely stores
// the value just read.
void NewsFilterUnread::InitializeOnAwake() { SetIsPressed(ShowUnreadOnly()); }

void NewsFilterUnread::ApplyFilter() { SetShowUnreadOnly(IsPressed()); }

} // namespace Vexlings::Game::Menu

VX_COMPONENT_FIELDS(Vexlings::Game::Menu::NewsFilterUnread);

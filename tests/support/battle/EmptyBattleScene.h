#pragma once
// The battle's scene with nothing in it, loaded and past its first frame: where the tests that build
// their own battle objects (a match, a physics world, bodies) start.

namespace Vexlings::Testing {

class HeadlessGame;

void LoadEmptyBattleScene(HeadlessGame& game);

} // namespace Vexlings::Testing

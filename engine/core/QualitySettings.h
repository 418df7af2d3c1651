#pragma once
// Rendering quality switches the game touches: vertical sync.

namespace Engine {

class QualitySettings {
public:
    // 0: no vertical sync; 1: every vertical blank; 2: every second one.
    static int vSyncCount();
    static void SetVSyncCount(int value);
};

} // namespace Engine

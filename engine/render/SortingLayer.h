#pragma once
// The project's sorting layers: named draw bands for sprites and canvases, listed in drawing order
// (earlier layers draw first). Each layer has a stable id; "Default" (id 0) always exists.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SortingLayer {
    int id = 0;
    std::string name;
    // Position in the drawing order.
    int value = 0;

    static constexpr int kDefaultId = 0;

    // The layers in drawing order.
    static std::vector<SortingLayer> layers();
    // Replaces the list with `names` in drawing order; "Default" goes first when not named. A name
    // that was already a layer keeps its id; new names get fresh ids. Empty or repeated names throw
    // ArgumentException. The list goes back to "Default" alone when the engine shuts down.
    static void SetLayers(const std::vector<std::string>& names);

    // Unknown names give the id of "Default".
    static int NameToID(std::string_view name);
    // Empty for unknown ids.
    static std::string IDToName(int id);
    static bool IsValid(int id);
    // The drawing position; unknown ids and names sort as "Default".
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name);
};

} // namespace Engine

#pragma once
// The bundles that ship with the program: the list the content generator writes beside them
// ("AssetBundles/AssetBundles.list" in the streaming-assets folder, one name a line). Bundle names
// are often built from server data (race and skin names, remote-configuration variants); only a
// listed name leads to a file, and the file is always inside the bundle folder.

#include <string>
#include <string_view>
#include <vector>

namespace Vexlings::Game::Utils {

class ShippedBundleList {
public:
    ShippedBundleList() = delete;

    static constexpr const char* kFileName = "AssetBundles.list";

    // The folder of the bundle files: <streaming-assets folder>/AssetBundles.
    static std::string Folder();
    // The listed names, read once per run (none when the list is missing).
    static const std::vector<std::string>& Names();
    static bool Contains(std::string_view bundleName);
    // The file of a listed bundle, as a canonical path; ArgumentException "'{0}' is not one of the shipped asset bundles"
    // for any other name (a name that is not lower-case letters, digits, "_" and "." never is).
    static std::string ResolveFile(std::string_view bundleName);
    // Forgets the list read and the folder files were resolved in (a new run, or another
    // streaming-assets folder).
    static void Reset();
};

} // namespace Vexlings::Game::Utils

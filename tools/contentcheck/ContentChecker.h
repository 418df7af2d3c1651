#pragma once
// The content checker: lists every bundle, asset, template and table key that the game's code asks
// for and the shipped content lacks, and every shipped asset that cannot be read. It reads the
// bundles of the current streaming-assets folder through the bundle manager, and the ids and names
// the art is keyed by from a folder of static-data records (data/sample). Runs inside a started
// engine; the resource manager is made from its template when it does not exist yet.

#include <string>
#include <vector>

namespace Vexlings::Tools::ContentCheck {

class ContentChecker {
public:
    ContentChecker() = delete;
    // One line per fault, each naming the bundle and the asset, template or table key; empty when
    // the content is complete.
    static std::vector<std::string> Check(const std::string& staticDataFolder);
};

} // namespace Vexlings::Tools::ContentCheck

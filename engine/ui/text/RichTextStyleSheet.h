#pragma once
// The named styles of rich text: "<style=Name>" stands for the style's opening markup and the
// matching "</style>" for its closing markup. Names are matched without regard to case. The game
// registers its styles (their look is content); unknown names change nothing. Main thread only.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class RichTextStyleSheet {
public:
    struct Style {
        std::string opening;
        std::string closing;
    };

    RichTextStyleSheet() = delete;

    static void Register(std::string_view name, std::string opening, std::string closing);
    static void Unregister(std::string_view name);
    static std::optional<Style> Find(std::string_view name);
    static void Clear();
};

} // namespace Engine

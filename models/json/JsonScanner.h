#pragma once
// JSON text read token by token, for the model reader's direct road: the typed values are filled
// while the text is read, with no document in between. It accepts exactly the grammar the JSON
// library's parser accepts (strict JSON, UTF-8 checked, no comments, one value) and gives up at
// anything else by throwing JsonScanner::GiveUp; the wording of an error is then the document
// road's, which reads the same text again.

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexlings::Models::Extensions {

class JsonScanner {
public:
    // The direct road stops here; the document road takes over the same text.
    struct GiveUp {};

    enum class Token : std::uint8_t { Null, False, True, Unsigned, Integer, Float, String, Object, Array };

    explicit JsonScanner(std::string_view text) noexcept : _at(text.data()), _end(text.data() + text.size()) {}

    // The next value: a scalar is read whole (its number or text below); of an object or an array
    // only the opening bracket, its items following through NextMember or NextElement.
    Token NextValue();
    // The next member of the object being read, its name in `name` (good until the next token),
    // or false at its end. `first` is true before the first member and is cleared.
    bool NextMember(bool& first, std::string_view& name);
    // Whether the array being read has another element, false at its end.
    bool NextElement(bool& first);
    // Skips the rest of a value whose token was just read, however deep it nests.
    void Skip(Token token);
    // Only white space may follow the value.
    void Finish();

    // The last number: its value as the parser gives it (a whole number without a sign that fits 64
    // bits is Unsigned, a negative one that fits is Integer, any other is Float) and its text.
    std::uint64_t UnsignedValue() const noexcept { return _unsigned; }
    std::int64_t IntegerValue() const noexcept { return _integer; }
    double FloatValue() const noexcept { return _float; }
    std::string_view NumberText() const noexcept { return _number; }
    // The last text value, its escapes resolved; good until the next token.
    std::string_view StringValue() const noexcept { return _string; }

private:
    [[noreturn]] static void Stop() { throw GiveUp{}; }
    void SkipSpace() noexcept {
        while (_at != _end && (*_at == ' ' || *_at == '\n' || *_at == '\r' || *_at == '\t')) ++_at;
    }
    void Literal(std::string_view rest);
    Token Number();
    // Reads a text after its opening quote into `out`.
    void Text(std::string_view& out);
    void Escape();

    const char* _at;
    const char* _end;
    std::uint64_t _unsigned = 0;
    std::int64_t _integer = 0;
    double _float = 0.0;
    std::string_view _number;
    std::string_view _string;
    // Texts with escapes are resolved here.
    std::string _buffer;
};

} // namespace Vexlings::Models::Extensions

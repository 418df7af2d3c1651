#pragma once
// A one-line (or multi-line) text field: focused by a press or by selection, it takes the keyboard's
// typed text at a blinking caret (each character through the field's own validation, then the
// owner's), and the editing keys (backspace, delete, arrows, home, end). Return submits and ends the
// edit; escape ends it and restores the text it started with. Its text shows as written: markup a
// player types never takes effect.

#include "engine/core/scene/SceneObject.h"
#include "engine/ui/InterfaceEvent.h"
#include "engine/ui/RichText.h"
#include "engine/ui/controls/Selectable.h"

#include <functional>
#include <string>

namespace Engine {


class InputField : public ComponentBase<InputField, Selectable>, public IUpdateSelectedHandler, public IPointerClickHandler {
public:
    enum class CharacterValidation : int { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class LineType : int { SingleLine = 0, MultiLineNewline = 1 };
    // Password fields show one asterisk a character: what is typed is never drawn.
    enum class ContentType : int { Standard = 0, Password = 1 };
    // Gets the text so far, where the character goes (in characters) and the character; returns the
    // character to insert, or 0 to refuse it.
    using ValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    const std::string& text() const { return _text; }
    // Cut to the character limit; raises the value-changed event when the text changes.
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }
    const vx::ObjectRef<RichText>& textComponent() const { return _textComponent; }
    void SetTextComponent(vx::ObjectRef<RichText> value);
    // Shown while the text is empty.
    const vx::ObjectRef<RichText>& placeholder() const { return _placeholder; }
    void SetPlaceholder(vx::ObjectRef<RichText> value);
    // Characters; 0 is no limit.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int value);
    CharacterValidation characterValidation() const { return _characterValidation; }
    void SetCharacterValidation(CharacterValidation value) { _characterValidation = value; }
    LineType lineType() const { return _lineType; }
    void SetLineType(LineType value) { _lineType = value; }
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType value) {
        _contentType = value;
        UpdateLabel();
    }
    // The owner's check of each typed character, after the field's own.
    ValidateInput onValidateInput;
    InterfaceEvent<std::string>& onValueChanged() { return _onValueChanged; }
    InterfaceEvent<std::string>& onEndEdit() { return _onEndEdit; }
    InterfaceEvent<std::string>& onSubmit() { return _onSubmit; }

    bool isFocused() const { return _focused; }
    // In characters from the start.
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int value);
    // Blinks a second.
    float caretBlinkRate() const { return _caretBlinkRate; }
    void SetCaretBlinkRate(float value) { _caretBlinkRate = value; }
    // The caret object while the field has been focused once; null before.
    const vx::ObjectRef<SceneObject>& caret() const { return _caretObject; }
    bool IsCaretVisible() const;

    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ReleaseReferences() override {
        Selectable::ReleaseReferences();
        _onValueChanged.RemoveAllListeners();
        _onEndEdit.RemoveAllListeners();
        _onSubmit.RemoveAllListeners();
        onValidateInput = nullptr;
    }

    InputField() = default;

    // A copy shares no caret object and has no listeners of its own.
    template <class V>
    static void Fields(V& v) {
        Selectable::Fields(v);
        v.Kept("onValidateInput", &InputField::onValidateInput);
        v.Value("text", &InputField::_text);
        v.Link("textComponent", &InputField::_textComponent);
        v.Link("placeholder", &InputField::_placeholder);
        v.Value("characterLimit", &InputField::_characterLimit);
        v.Value("characterValidation", &InputField::_characterValidation);
        v.Value("lineType", &InputField::_lineType);
        v.Value("contentType", &InputField::_contentType);
        v.Value("caretBlinkRate", &InputField::_caretBlinkRate);
        v.Value("caretWidth", &InputField::_caretWidth);
    }

private:
    void Set(std::string value, bool sendCallback);
    // Inserts a typed character at the caret; false when refused.
    bool Append(char32_t c);
    char32_t Validate(const std::u32string& text, int pos, char32_t c) const;
    void UpdateLabel();
    // The text as the label draws it.
    std::string DisplayedText(const std::string& text) const;
    void PlaceCaret();

    std::string _text;
    std::string _originalText;
    vx::ObjectRef<RichText> _textComponent;
    vx::ObjectRef<RichText> _placeholder;
    int _characterLimit = 0;
    CharacterValidation _characterValidation = CharacterValidation::None;
    LineType _lineType = LineType::SingleLine;
    ContentType _contentType = ContentType::Standard;
    InterfaceEvent<std::string> _onValueChanged;
    InterfaceEvent<std::string> _onEndEdit;
    InterfaceEvent<std::string> _onSubmit;
    bool _focused = false;
    int _caret = 0;
    float _caretBlinkRate = 0.85f;
    float _caretWidth = 2.0f;
    double _blinkStart = 0.0;
    vx::ObjectRef<SceneObject> _caretObject;
};

} // namespace Engine

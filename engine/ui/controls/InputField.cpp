/*
 * Edits a UTF-8 text at a caret counted in characters, so the text is decoded wherever a position
 * matters. Code changes it through Set; the keyboard does so through OnUpdateSelected, where
 * Append checks and inserts typed characters. UpdateLabel then brings the label, placeholder and
 * caret in line with the text. ActivateInputField opens an edit and saves the text that escape
 * restores; DeactivateInputField closes it and raises the end-edit event. While focused,
 * LateUpdate blinks the caret from `_blinkStart`.
 */
#include "engine/ui/controls/InputField.h"

#include "base/text/Utf.h"
#include "engine/core/FieldListCopy.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/scene/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Letters beyond ASCII count as letters for names.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

} // namespace

void InputField::SetTextComponent(vx::ObjectRef<RichText> value) {
    _textComponent = std::move(value);
    UpdateLabel();
}

void InputField::SetPlaceholder(vx::ObjectRef<RichText> value) {
    _placeholder = std::move(value);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int value) {
    _characterLimit = std::max(0, value);
    // Setting the text again cuts it to the new limit at once; the event is raised only if that
    // shortened it.
    Set(_text, true);
}

void InputField::Set(std::string value, bool sendCallback) {
    if (_characterLimit > 0) {
        // The limit counts characters and not bytes, so a letter of several bytes counts once and
        // is never cut in half.
        std::u32string chars = vx::Utf8ToUtf32(value);
        if (static_cast<int>(chars.size()) > _characterLimit) {
            chars.resize(static_cast<std::size_t>(_characterLimit));
            value = vx::Utf32ToUtf8(chars);
        }
    }
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" raises no event.
    if (value == _text) {
        UpdateLabel();
        return;
    }
    _text = std::move(value);
    // A caret beyond the new end moves back to it: 5 becomes 3 when the text becomes "abc".
    _caret = std::min(_caret, static_cast<int>(vx::Utf8ToUtf32(_text).size()));
    UpdateLabel();
    if (sendCallback) _onValueChanged.Invoke(_text);
}

void InputField::SetCaretPosition(int value) {
    int length = static_cast<int>(vx::Utf8ToUtf32(_text).size());
    _caret = std::clamp(value, 0, length);
    // Restarting the blink puts the caret in its visible half, so it shows at its new place.
    _blinkStart = Time::unscaledTimeAsDouble();
    PlaceCaret();
}

// Returns the character when it may go in at `pos`, or 0 to refuse it; `text` is the text before
// the insertion.
char32_t InputField::Validate(const std::u32string& text, int pos, char32_t c) const {
    switch (_characterValidation) {
        case CharacterValidation::None: return c;
        case CharacterValidation::Integer:
            if (IsDigit(c)) return c;
            // A minus goes only at the very start, and not before another one.
            if (c == U'-' && pos == 0 && (text.empty() || text[0] != U'-')) return c;
            return 0;
        case CharacterValidation::Decimal:
            if (IsDigit(c)) return c;
            if (c == U'-' && pos == 0 && (text.empty() || text[0] != U'-')) return c;
            if (c == U'.' && text.find(U'.') == std::u32string::npos) return c;
            return 0;
        case CharacterValidation::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
        case CharacterValidation::Name:
            if (IsLetter(c)) return c;
            // A space or apostrophe needs a character before it that is neither, so a name cannot
            // start with one or hold two in a row. Testing `pos` first keeps the index from going
            // below zero.
            if ((c == U' ' || c == U'\'') && pos > 0 && text[static_cast<std::size_t>(pos - 1)] != U' ' &&
                text[static_cast<std::size_t>(pos - 1)] != U'\'')
                return c;
            return 0;
        case CharacterValidation::EmailAddress:
            if (IsDigit(c) || IsAsciiLetter(c)) return c;
            if (c == U'@') return text.find(U'@') == std::u32string::npos ? c : 0;
            if (std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos) return c;
            return 0;
    }
    return 0;
}

// Changes only the text and the caret. The label and the event are left to the caller, so several
// characters typed in one frame raise one event.
bool InputField::Append(char32_t c) {
    std::u32string chars = vx::Utf8ToUtf32(_text);
    if (_characterLimit > 0 && static_cast<int>(chars.size()) >= _characterLimit) return false;
    int at = std::clamp(_caret, 0, static_cast<int>(chars.size()));
    c = Validate(chars, at, c);
    if (c == 0) return false;
    if (onValidateInput) {
        // The owner may refuse the character or return another, which is inserted as it is.
        c = onValidateInput(_text, at, c);
        if (c == 0) return false;
    }
    chars.insert(chars.begin() + at, c);
    _text = vx::Utf32ToUtf8(chars);
    _caret = at + 1;
    return true;
}

std::string InputField::DisplayedText(const std::string& text) const {
    if (_contentType != ContentType::Password) return text;
    return std::string(vx::Utf8ToUtf32(text).size(), '*');
}

void InputField::UpdateLabel() {
    if (_textComponent.alive()) {
        _textComponent->SetRichText(false);
        _textComponent->SetText(DisplayedText(_text));
    }
    if (_placeholder.alive()) _placeholder->SetEnabled(_text.empty());
    PlaceCaret();
}

bool InputField::IsCaretVisible() const { return _caretObject.alive() && _caretObject->activeSelf(); }

// Puts the caret after the text before it: finds where the line starts from the alignment, then
// adds the measured width of that part. The caret is a child of the text object, so all of this is
// in the text's own space.
void InputField::PlaceCaret() {
    if (!_caretObject.alive() || !_textComponent.alive()) return;
    auto rt = _caretObject->GetComponent<RectTransform>();
    auto textRect = _textComponent->GetComponent<RectTransform>();
    if (!rt || !textRect) return;
    std::u32string chars = vx::Utf8ToUtf32(_text);
    auto count = static_cast<std::size_t>(std::clamp(_caret, 0, static_cast<int>(chars.size())));
    std::string prefix = vx::Utf32ToUtf8(std::u32string_view(chars).substr(0, count));
    Rect r = textRect->rect();
    Vector4 m = _textComponent->margin();
    // The margin's x, y, z and w are taken off the left, top, right and bottom.
    Rect inner = Rect::MinMaxRect(r.xMin() + m.x, r.yMin() + m.w, r.xMax() - m.z, r.yMax() - m.y);
    float full = _textComponent->MeasurePlainWidth(DisplayedText(_text));
    // Measured as displayed: with the caret at 2 in the password "abcd", the width is that of two
    // asterisks.
    float before = _textComponent->MeasurePlainWidth(DisplayedText(prefix));
    // The remainder by three gives the column: 0 starts at the left edge, 1 is centred, and 2 ends
    // at the right edge.
    int column = static_cast<int>(_textComponent->alignment()) % 3;
    // With the inner area from -100 to 100 and a text 80 wide, the start is -100, -40 or 20; a
    // centred text with 30 before the caret puts it at -10.
    float start = column == 0 ? inner.xMin() : (column == 1 ? inner.center().x - full * 0.5f : inner.xMax() - full);
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta({_caretWidth, _textComponent->fontSize() * 1.2f});
    // The anchors sit at the middle of the parent, so the position is given from the centre of its
    // rectangle.
    rt->SetAnchoredPosition({start + before - r.center().x, inner.center().y - r.center().y});
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Activating a field already in focus keeps the saved text and the caret, so escape still goes
    // back to before the whole edit.
    if (!_focused) {
        _focused = true;
        _originalText = _text;
        _caret = static_cast<int>(vx::Utf8ToUtf32(_text).size());
    }
    _blinkStart = Time::unscaledTimeAsDouble();
    if (!_caretObject.alive() && _textComponent.alive() && _textComponent->gameObjectPtr()) {
        _caretObject = SceneObject::Create("Caret", _textComponent->gameObjectPtr());
        _caretObject->AddComponent<RectTransform>();
        auto image = _caretObject->AddComponent<Image>();
        image->SetColor(_textComponent->color());
        // The caret takes no hits, so a press on it reaches what lies beneath.
        image->SetRaycastTarget(false);
    }
    if (_caretObject.alive()) _caretObject->SetActive(true);
    PlaceCaret();
    // Selecting the field can lead back here through OnSelect; `_focused` is already set by then,
    // so the edit is not started twice.
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject().get() != gameObjectPtr())
        events->SetSelectedGameObject(gameObjectPtr());
}

void InputField::DeactivateInputField() {
    // Deselecting, disabling, return and escape can all come here for one edit. The flag is
    // cleared before the event is invoked, so the edit ends once even if a listener calls this
    // again.
    if (!_focused) return;
    _focused = false;
    if (_caretObject.alive()) _caretObject->SetActive(false);
    _onEndEdit.Invoke(_text);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!_focused) return;
    bool changed = false;
    for (char32_t c : vx::Utf8ToUtf32(Input::inputString())) {
        // Control characters come as keys.
        if (c < 0x20 || c == 0x7F) continue;
        // `|=` calls Append for each character even after one has changed the text; `||` would
        // stop at the first.
        changed |= Append(c);
    }
    // Decoded after the typed characters went in, so the deletion works on the current text and
    // caret.
    std::u32string chars = vx::Utf8ToUtf32(_text);
    int length = static_cast<int>(chars.size());
    if (Input::GetKeyDown(KeyCode::Backspace) && _caret > 0) {
        chars.erase(chars.begin() + (_caret - 1));
        --_caret;
        _text = vx::Utf32ToUtf8(chars);
        changed = true;
    } else if (Input::GetKeyDown(KeyCode::Delete) && _caret < length) {
        chars.erase(chars.begin() + _caret);
        _text = vx::Utf32ToUtf8(chars);
        changed = true;
    }
    // The length is taken again after a deletion, so the right arrow and End stop at the new end.
    length = static_cast<int>(vx::Utf8ToUtf32(_text).size());
    int caret = _caret;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caret = std::max(0, caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) caret = std::min(length, caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) caret = 0;
    if (Input::GetKeyDown(KeyCode::End)) caret = length;
    if (caret != _caret) {
        _caret = caret;
        _blinkStart = Time::unscaledTimeAsDouble();
    }
    if (changed) {
        _blinkStart = Time::unscaledTimeAsDouble();
        UpdateLabel();
        _onValueChanged.Invoke(_text);
    } else {
        PlaceCaret();
    }
    bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    // In a multi-line field return adds a line, and with control held it submits. The key is used
    // up even when the new line is refused, so it does not go on to submit.
    if (enter && _lineType == LineType::MultiLineNewline && !(Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl))) {
        if (Append(U'\n')) {
            UpdateLabel();
            _onValueChanged.Invoke(_text);
        }
        eventData.Use();
        return;
    }
    if (enter) {
        eventData.Use();
        // Submit comes before end-edit, while the field is still focused.
        _onSubmit.Invoke(_text);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        eventData.Use();
        // Restoring raises the value-changed event, and end-edit then carries the restored text.
        if (_text != _originalText) Set(_originalText, true);
        DeactivateInputField();
    }
}

void InputField::LateUpdate() {
    if (!_focused || !_caretObject.alive()) return;
    // The caret blinks on the real clock, so a paused game still shows where typing goes.
    bool visible = true;
    if (_caretBlinkRate > 0.0f) {
        double period = 1.0 / _caretBlinkRate;
        // At a rate of 0.85 the period is about 1.18 seconds, and the caret shows for the first
        // 0.59 of it. A rate of zero or less keeps it shown.
        double phase = std::fmod(Time::unscaledTimeAsDouble() - _blinkStart, period);
        visible = phase < period * 0.5;
    }
    if (_caretObject->activeSelf() != visible) _caretObject->SetActive(visible);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ending the edit first raises end-edit for a field that is switched off while in use.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace Engine

VX_COMPONENT_FIELDS(Engine::InputField);

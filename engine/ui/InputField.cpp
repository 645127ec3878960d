#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/render/RichText.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <cmath>
#include <utility>

namespace engine::ui {

namespace {

constexpr char32_t Invalid = 0xFFFFFFFF;

// Decodes one code point at `i` and moves past it; a malformed sequence (overlong, surrogate,
// out of range, cut short) yields Invalid and skips one byte, so decoding always resynchronises.
char32_t Decode(std::string_view s, size_t& i) {
    const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0, min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return Invalid;
    }
    if (i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return Invalid;
    }  // cut short
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return Invalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Invalid;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A one-line field holds no control characters (no line breaks, no C1 codes).
bool IsPrintable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Letters of the Latin, Greek and Cyrillic alphabets: the scripts our font covers.
bool IsLetter(char32_t c) {
    if (IsAsciiLetter(c)) return true;
    if (c >= 0x00C0 && c <= 0x024F) return c != 0x00D7 && c != 0x00F7;  // Latin-1 and Extended, minus x and ÷
    if (c >= 0x1E00 && c <= 0x1EFF) return true;                        // Latin Extended Additional
    if (c >= 0x0386 && c <= 0x03FF) return c != 0x0387;                 // Greek
    if (c >= 0x0400 && c <= 0x052F) return c < 0x0482 || c > 0x0489;    // Cyrillic, minus its signs
    return false;
}

// Keeps the valid, printable characters of `value`, at most `limit` of them (0: all).
std::string Clean(std::string_view value, int limit) {
    std::string out;
    out.reserve(value.size());
    int count = 0;
    for (size_t i = 0; i < value.size() && (limit <= 0 || count < limit);) {
        const char32_t c = Decode(value, i);
        if (c == Invalid || !IsPrintable(c)) continue;
        Encode(c, out);
        ++count;
    }
    return out;
}

}  // namespace

int InputField::CharacterCount(std::string_view utf8) {
    int count = 0;
    for (size_t i = 0; i < utf8.size();)
        if (Decode(utf8, i) != Invalid) ++count;
    return count;
}

int InputField::Utf16Length(std::string_view utf8) {
    int units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = Decode(utf8, i);
        if (c != Invalid) units += c >= 0x10000 ? 2 : 1;
    }
    return units;
}

bool InputField::Accepts(ContentType type, char32_t c) {
    if (!IsPrintable(c) || c > 0x10FFFF) return false;
    switch (type) {
        case ContentType::Standard: return true;
        case ContentType::Alphanumeric: return IsAsciiLetter(c) || (c >= '0' && c <= '9');
        // Phones type a curly apostrophe (U+2019) in names like O'Neil.
        case ContentType::Name: return IsLetter(c) || c == ' ' || c == '-' || c == '\'' || c == 0x2019;
    }
    return false;
}

void InputField::SetText(std::string_view value) { Apply(Clean(value, characterLimit), true); }

void InputField::SetTextWithoutNotify(std::string_view value) { Apply(Clean(value, characterLimit), false); }

void InputField::Apply(std::string value, bool notify) {
    if (value == current) return;
    current = std::move(value);
    caretClock = 0;  // the caret stays on while typing
    caretShown = focused && !readOnly;
    RefreshDisplay();
    if (notify) Notify(onValueChanged, "onValueChanged");
}

void InputField::Notify(const std::vector<std::function<void(const std::string&)>>& listeners, const char* what) {
    // Listeners may rebind the list or change the text; each hears the text of this change.
    const auto copy = listeners;
    const std::string value = current;
    for (const auto& f : copy) {
        try {
            f(value);
        } catch (...) {
            Engine::ReportException(std::string(what) + " of " + Describe());
        }
    }
}

void InputField::ActivateInputField() {
    if (focused || !IsInteractable() || !isActiveAndEnabled()) return;
    focused = true;
    caretClock = 0;
    caretShown = !readOnly;
    engine().UIEvents().SetFocusedField(this);  // ends the editing of the field before
    RefreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    ReleaseFocus();
    Notify(onEndEdit, "onEndEdit");
}

void InputField::ReleaseFocus() {
    focused = false;
    caretShown = false;
    engine().UIEvents().ClearFocusedField(*this);
    RefreshDisplay();
}

void InputField::OnPointerUp(Vec2 screenPoint, bool over) {
    Selectable::OnPointerUp(screenPoint, over);
    if (over) ActivateInputField();
}

void InputField::OnTextInput(std::string_view typed) {
    if (!focused || readOnly) return;
    std::string next = current;
    int count = CharacterCount(current);
    for (size_t i = 0; i < typed.size() && (characterLimit <= 0 || count < characterLimit);) {
        const char32_t c = Decode(typed, i);
        if (c == Invalid || !Accepts(contentType, c)) continue;
        Encode(c, next);
        ++count;
    }
    Apply(std::move(next), true);
}

void InputField::OnBackspace() {
    if (!focused || readOnly || current.empty()) return;
    // The text is valid UTF-8: step back over continuation bytes to the last character's start.
    size_t end = current.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(current[end]) & 0xC0) == 0x80) --end;
    Apply(current.substr(0, end), true);
}

void InputField::OnEnter() {
    if (!focused) return;
    DeactivateInputField();
    Notify(onSubmit, "onSubmit");
}

void InputField::Start() { RefreshDisplay(); }

void InputField::Update() {
    if (!focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    caretClock += engine().Clock().unscaledDeltaTime;
    const bool on = !readOnly && std::fmod(caretClock, 2 * caretBlinkSeconds) < caretBlinkSeconds;
    if (on != caretShown) ShowCaret(on);
}

// Switched off or torn down: let go of the keyboard quietly, since listeners may be going too.
void InputField::OnDisable() {
    if (focused) ReleaseFocus();
}

void InputField::ShowCaret(bool shown) {
    caretShown = shown;
    RefreshDisplay();
}

void InputField::RefreshDisplay() {
    if (Text* t = textComponent.Get()) {
        // Typed text shows as typed, never as markup; assignment keeps the label's buffer, so a
        // blink of plain text allocates nothing.
        if (current.find('<') == std::string::npos) t->text = current;
        else t->text = render::RichText::Escape(current);
        if (caretShown) t->text += '|';
    }
    if (Text* p = placeholder.Get()) {
        const bool show = current.empty();
        if (p->enabled() != show) p->SetEnabled(show);
    }
}

}  // namespace engine::ui

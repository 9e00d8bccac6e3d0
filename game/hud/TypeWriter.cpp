/*
 * Reveals a string in a text widget one character at a time from a coroutine. WriteText stores the
 * string, resets the flags and replaces the running routine. Skip only raises a flag: it ends the
 * routine's current wait early, and the next pass of the loop reads it and writes the rest in one
 * go.
 */
#include "game/hud/TypeWriter.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"

namespace game {
namespace {
// The length of the UTF-8 sequence that starts with this byte (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the highest lead byte down, so the first match decides: 0xE2 fails the first
    // test, passes the second and gives 3.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void TypeWriter::WriteText(const std::string& textToWrite) {
    // A skip that arrives after the last character is never consumed by the loop; without this
    // reset it would reveal the next text at once.
    isSkip = false;
    soundCheck = false;
    text_ = textToWrite;
    engine::GameObject* shown =
        textObject ? textObject.Get() : (typeWriterText ? typeWriterText->gameObject() : nullptr);
    if (shown) shown->SetActive(true);
    // Two live routines would both append to the same widget, so the old one stops first.
    if (typing_.IsValid()) StopRoutine(typing_);
    typing_ = StartRoutine(TypeRoutine());
}

void TypeWriter::Skip() { isSkip = true; }

void TypeWriter::ShowNextButtonIfUsable() {
    engine::GameObject* next = nextButton.Get();
    if (!next) return;
    auto* button = next->GetComponent<engine::Button>();
    next->SetActive(!button || button->interactable);
}

engine::Routine TypeWriter::TypeRoutine() {
    if (engine::GameObject* next = nextButton.Get()) next->SetActive(false);
    if (engine::Text* t = typeWriterText.Get()) t->text.clear();
    const std::string text = text_;
    std::size_t at = 0;
    while (at < text.size()) {
        engine::Text* shown = typeWriterText.Get();
        if (isSkip) {
            isSkip = false;
            if (shown) shown->text = text;
            break;
        }
        // Clamped to the bytes left: a string that ends after the first byte of a three-byte
        // character gives min(3, 1) = 1, so the append stays inside the text.
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        if (shown) shown->text.append(text, at, n);
        at += n;
        if (soundCheck) PlayEffect(SoundNames::TYPEWRITER);
        soundCheck = !soundCheck;
        // The wait ends early for a skip, so that the whole text shows at the next tick.
        const double until = engine::Time::time() + writingDelay;
        // The small tolerance keeps a rounding error in the clock from costing one more tick.
        co_await engine::WaitUntil([this, until] { return isSkip || engine::Time::time() + 1e-6 >= until; });
    }
    ShowNextButtonIfUsable();
}

}  // namespace game

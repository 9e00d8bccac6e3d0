// Types a text into a speech bubble one character at a time (0.1 s a character by default), with
// the typewriter sound on every second character. The Next button hides while it types and shows
// again at the end, unless its button is not interactable. A skip shows the whole text at the
// next tick. Characters are whole UTF-8 code points, so a text is never cut inside one.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class TypeWriter : public engine::Component {
public:
    engine::Ref<engine::Text> typeWriterText;
    engine::Ref<engine::GameObject> nextButton;
    // What shows with the text (the bubble around it); the text's own object when empty.
    engine::Ref<engine::GameObject> textObject;
    float writingDelay = 0.1f;
    bool isSkip = false;
    bool soundCheck = false;

    void WriteText(const std::string& textToWrite);
    void Skip();

    // The whole text of the last WriteText, and whether it is still being typed.
    const std::string& fullText() const { return text_; }
    bool isTyping() const { return typing_.IsRunning(); }

private:
    engine::Routine TypeRoutine();
    void ShowNextButtonIfUsable();

    std::string text_;
    engine::Routine typing_;
};

}  // namespace game

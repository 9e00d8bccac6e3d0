// A pressable widget: a click (press and release on it, without the press turning into a drag of
// a surrounding list) raises onClick, unless the button or an enclosing group is not
// interactable. Listeners are added with onClick.Subscribe and removed with onClick.Clear().
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Raises onClick as a click would (when interactable); for keyboard shortcuts and tools.
    void Press();
};

}  // namespace engine

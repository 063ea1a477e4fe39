/*
 * Turns pointer and key input into a button's signals. A click spans two calls: pointerDown() sets
 * held_, and pointerUp() ignores a release without it. activate() has no held stage and fires
 * pressed at once.
 */
#include "engine/scene/button.h"

#include "engine/scene/scene_tree.h"

namespace qe {

Button::Button(std::string name) : Node(std::move(name)) {
    setMouseFilter(MouseFilter::Stop);
}

void Button::setDisabled(bool d) {
    if (d == disabled_) return;
    disabled_ = d;
    // Drops a press under way, so the coming release sends neither buttonUp nor pressed.
    if (d) held_ = false;
    redraw();
    disabledChanged.emit(d);
}

bool Button::hoveredNow() const {
    return tree() && tree()->hovered() == this;
}
bool Button::hasFocus() const {
    return tree() && tree()->focused() == this;
}

void Button::grabFocus() {
    if (tree()) tree()->setFocus(this);
}

void Button::pointerDown() {
    if (disabled_) return;
    held_ = true;
    redraw();
    buttonDown.emit();
}

void Button::pointerUp(bool inside) {
    if (!held_) return;
    held_ = false;
    redraw();
    if (disabled_) return;
    buttonUp.emit();
    // Asked again because a buttonUp handler may have disabled the button.
    if (inside && !disabled_) pressed.emit();
}

void Button::activate() {
    if (disabled_) return;
    pressed.emit();
}

}  // namespace qe

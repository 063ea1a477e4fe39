#pragma once
// What every button shares: the disabled flag, focus, and its events. A press
// fires on release while the pointer is still inside. A disabled button
// ignores presses and looks the same; it still sees the pointer come and go.

#include "engine/scene/node.h"

namespace qe {

class Button : public Node {
public:
    explicit Button(std::string name = "Button");

    bool disabled() const { return disabled_; }
    void setDisabled(bool d);
    bool focusable() const { return focusable_; }
    void setFocusable(bool f) { focusable_ = f; }
    // Whether the keyboard may rest here now: by default, when a click could
    // press it. The tree adds that the pointer must be able to reach it.
    virtual bool takesFocus() const { return focusable_ && !disabled_; }
    // On the canvas: what the focus ring goes round, and where the pointer
    // must be able to reach the button for the keyboard to.
    virtual Rect focusRect() const { return globalRect(); }
    bool held() const { return held_; }
    bool hoveredNow() const;
    bool hasFocus() const;
    void grabFocus();

    Signal<> pressed;
    Signal<> buttonDown;
    Signal<> buttonUp;
    // The disabled flag changed; says the new value.
    Signal<bool> disabledChanged;

    bool isButton() const override { return true; }

    // Called by the tree's input routing.
    void pointerDown();
    void pointerUp(bool inside);
    void activate();  // Enter or Space on the focused button

private:
    bool disabled_ = false;
    bool focusable_ = true;
    bool held_ = false;
};

}  // namespace qe

#pragma once

namespace tarvilo {

/// What one press of Escape does, by a fixed order of precedence. Use it like an enumeration.
class FocusEscapeAction {
public:
    enum Value { closeSearch, dismissReaderLayer, exitMemorization, exitFocus, none };

    constexpr FocusEscapeAction(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    /// Closes search first, then a reader layer (reflection panel, translation card or ayah selection),
    /// then leaves memorization mode, then focus mode; else nothing.
    static constexpr FocusEscapeAction resolve(bool isSearchOpen, bool hasReaderLayer,
                                               bool isMemorizationActive, bool isFocusActive) {
        if (isSearchOpen) {
            return closeSearch;
        }
        if (hasReaderLayer) {
            return dismissReaderLayer;
        }
        if (isMemorizationActive) {
            return exitMemorization;
        }
        return isFocusActive ? exitFocus : none;
    }

private:
    Value value_;
};

} // namespace tarvilo

#pragma once

namespace Platform {

// What the game last asked of the platform keyboard: the rectangle of the edit box taking it (surface
// pixels, origin top left), the keyboard type and whether the keyboard is up. The desktop shell reads it
// to start and stop text input; nothing here talks to a window system. Main thread only.
class KeyboardState {
public:
    // Platform keyboard types.
    enum Type : long { kTypeDefault = 0, kTypeASCIICapable = 1, kTypeDecimalPad = 8 };

    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    static KeyboardState& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    void SetEditBoxRect(int left, int top, int right, int bottom);
    const Rect& GetEditBoxRect() const { return m_editBoxRect; }
    // The game's type code: 0 and 2 the default keyboard, 1 ASCII-capable, 3 the decimal pad; any other
    // code keeps the current type.
    void SetGameKeyboardType(int type);
    long GetKeyboardType() const { return m_keyboardType; }
    void SetShown(bool shown);
    bool IsShown() const { return m_shown; }
    // Times the keyboard was raised and hidden.
    int GetShowCount() const { return m_showCount; }
    int GetHideCount() const { return m_hideCount; }
    void Reset();

private:
    Rect m_editBoxRect;
    long m_keyboardType = kTypeDefault;
    bool m_shown = false;
    int m_showCount = 0;
    int m_hideCount = 0;
};

} // namespace Platform

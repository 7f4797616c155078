#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindle {

/// What the game asks of the device: keeping the screen awake, opening a web page, and whether the game has the
/// input focus. SdlPlatform is the real form, NullPlatform the headless and test form. Main thread only.
class IPlatform {
public:
    using FocusListener = std::function<void(bool hasFocus)>;

    virtual ~IPlatform() = default;

    /// Keeps the screen from going to sleep (true) or lets it (false) while the game runs.
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual bool KeepAwake() const = 0;

    /// Opens an http or https address in the device's browser; false when refused (any other scheme, control
    /// characters) or when the device could not open it.
    virtual bool OpenUrl(const std::string& url) = 0;

    /// True when the address may be handed to the device: "http://" or "https://" and no control characters.
    static bool IsOpenableUrl(std::string_view url);

    /// Whether the game window has the input focus (true until told otherwise).
    bool HasFocus() const { return focus; }

    /// Called by the main loop when the window gains or loses the focus; tells the listeners of a change.
    void SetFocus(bool hasFocus);

    /// Adds a listener of focus changes; returns its id for RemoveFocusListener.
    int AddFocusListener(FocusListener listener);
    void RemoveFocusListener(int id);

private:
    struct Entry {
        int id;
        FocusListener listener;
    };
    bool focus = true;
    int nextId = 1;
    std::vector<Entry> listeners;
};

}  // namespace brindle

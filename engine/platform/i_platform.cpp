/*
 * Holds what the platforms share: the address check, and the focus state with its listeners. Ids
 * count upwards, so a removed listener's id is not handed out again.
 */
#include "engine/platform/i_platform.hpp"

namespace brindle {

bool IPlatform::IsOpenableUrl(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    if (!web) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

void IPlatform::SetFocus(bool hasFocus) {
    if (focus == hasFocus) return;
    focus = hasFocus;
    // A listener may remove itself: deliver over a copy.
    const std::vector<Entry> current = listeners;
    // A listener added during delivery waits for the next change, while one removed during it may
    // still be called.
    for (const Entry& entry : current) entry.listener(hasFocus);
}

int IPlatform::AddFocusListener(FocusListener listener) {
    const int id = nextId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void IPlatform::RemoveFocusListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

}  // namespace brindle

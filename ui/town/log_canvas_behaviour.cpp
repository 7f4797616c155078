/*
 * Collects engine log lines through a listener and rebuilds the whole text from them in every
 * Update. A non-negative _listener means that collecting is on; in the other case Update returns
 * at once.
 */
#include "ui/town/log_canvas_behaviour.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/app_info.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/text.hpp"

#include <cstdio>

namespace brindlemark {
namespace {

#ifdef BRINDLEMARK_DEV
constexpr bool DEVELOPMENT_BUILD = true;
#else
constexpr bool DEVELOPMENT_BUILD = false;
#endif

}  // namespace

LogCanvasBehaviour::~LogCanvasBehaviour() { stopListening(); }

void LogCanvasBehaviour::Start() {
    if (!DEVELOPMENT_BUILD || !DisplayLog) {
        if (brindle::Text* text = LogText.Get()) text->SetText("");
        return;
    }
    // The callback captures this, so it must be removed before the component goes away. A time of
    // 3.14159 is stamped as "3.14".
    _listener = brindle::Log::AddListener([this](brindle::LogLevel, const std::string& message) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.2f", GetScene().GetTime().RealTimeSinceStart());
        _messages.push_back(std::string(stamp) + "   \t" + message);
    });
}

void LogCanvasBehaviour::Update() {
    if (_listener < 0) return;
    brindle::Text* text = LogText.Get();
    if (!text) return;
    std::string shown = "Brindlemark v" + std::string(brindle::AppInfo::Version()) + "\n";
    for (const std::string& line : _messages) shown += line + "\n";
    text->SetText(std::move(shown));
}

void LogCanvasBehaviour::OnDestroy() { stopListening(); }

// Called from both OnDestroy and the destructor; resetting the id to -1 makes the second call do
// nothing.
void LogCanvasBehaviour::stopListening() {
    if (_listener >= 0) brindle::Log::RemoveListener(_listener);
    _listener = -1;
}

}  // namespace brindlemark

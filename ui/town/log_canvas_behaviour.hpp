#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

#include <string>
#include <vector>

namespace brindle {
class Text;
}  // namespace brindle

namespace brindlemark {

/// An on-screen log for testing on a device: with DisplayLog set (development builds only), every line of the
/// engine's log since the component's first frame is shown under the game's name and version, each as its real
/// time since start and its message. Without it the text stays empty and nothing is collected.
class LogCanvasBehaviour : public brindle::Component {
public:
    /// Set in the scene; release builds never show the log.
    bool DisplayLog = false;
    brindle::Ref<brindle::Text> LogText;

    ~LogCanvasBehaviour() override;

    /// The stored lines, oldest first.
    const std::vector<std::string>& Messages() const { return _messages; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void stopListening();

    std::vector<std::string> _messages;
    int _listener = -1;
};

}  // namespace brindlemark

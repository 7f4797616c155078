/*
 * Turns a flag text into a frame-sorted queue of taps and feeds it to the input. Parse builds the
 * list, SetTaps hands it over, and each Update either lifts the tap held in _down or presses the
 * front of the queue, never both.
 */
#include "game/dev_tap_behaviour.hpp"

#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene.hpp"

#include <algorithm>
#include <sstream>

namespace brindlemark {

std::optional<std::vector<DevTapBehaviour::Tap>> DevTapBehaviour::Parse(const std::string& value) {
    std::vector<Tap> taps;
    // getline yields no empty item after a trailing comma, so "40:1:2," would otherwise pass.
    if (value.empty() || value.back() == ',') return std::nullopt;
    std::stringstream items(value);
    std::string item;
    while (std::getline(items, item, ',')) {
        std::stringstream parts(item);
        Tap tap;
        char colon1 = 0;
        char colon2 = 0;
        if (!(parts >> tap.Frame >> colon1 >> tap.X >> colon2 >> tap.Y) || colon1 != ':' || colon2 != ':')
            return std::nullopt;
        std::string rest;
        // Anything left after Y, as in "40:1:2:3", rejects the whole value.
        if (parts >> rest) return std::nullopt;
        taps.push_back(tap);
    }
    if (taps.empty()) return std::nullopt;
    // Stable, so taps for the same frame keep their written order.
    std::stable_sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.Frame < b.Frame; });
    return taps;
}

void DevTapBehaviour::Inject(brindle::Container& container) { _input = container.TryResolve<brindle::Input>(); }

void DevTapBehaviour::Update() {
    if (!_input) return;
    // Fed now, the input shows at the next frame.
    if (_down) {
        _input->MouseUp(_down->X, _down->Y);
        _down.reset();
        return;
    }
    const unsigned long long frame = GetScene().GetTime().FrameCount();
    // A frame already past still counts: taps at 40 and 41 press at 40 and 42, since 41 lifts the
    // first.
    if (_taps.empty() || _taps.front().Frame > frame) return;
    _down = _taps.front();
    _taps.erase(_taps.begin());
    _input->MouseDown(_down->X, _down->Y);
}

}  // namespace brindlemark

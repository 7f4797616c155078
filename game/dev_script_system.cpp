#include "game/dev_script_system.hpp"

#include "engine/app/application.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/i_ui_raycaster.hpp"
#include "engine/ui/ui_raycast_hit.hpp"
#include "engine/ui/ui_system.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace brindlemark {
namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/'))
        if (!name.empty()) names.push_back(name);
    return names;
}

// A name ending in '*' takes every name that starts with what comes before it.
bool nameMatches(const std::string& name, const std::string& pattern) {
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

// True when the object's name is the last of the names and the others name its ancestors, in order.
bool matches(const brindle::GameObject& object, const std::vector<std::string>& names) {
    if (names.empty() || !nameMatches(object.Name(), names.back())) return false;
    size_t wanted = names.size() - 1;
    for (const brindle::Transform* up = object.GetTransform().Parent(); up && wanted > 0; up = up->Parent())
        if (nameMatches(up->GetGameObject().Name(), names[wanted - 1])) --wanted;
    return wanted == 0;
}

bool holds(const brindle::GameObject& object, const brindle::GameObject* inner) {
    for (const brindle::Transform* t = inner ? &inner->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->GetGameObject() == &object) return true;
    return false;
}

// True when a tap at the point reaches the object rather than something drawn over it.
bool reachable(const brindle::GameObject& object, brindle::Vector2 at, brindle::IUiRaycaster* ui) {
    if (!ui) return true;
    const std::vector<brindle::UiRaycastHit> hits = ui->RaycastAll(at);
    if (!object.GetComponentInParent<brindle::Canvas>()) return hits.empty();
    return !hits.empty() && holds(object, hits.front().Object.Get());
}

std::optional<brindle::Vector2> middleOf(brindle::Scene& scene, brindle::GameObject& object, float screenHeight) {
    const brindle::Camera* camera = brindle::Camera::FindMain(scene);
    if (const auto* collider = object.GetComponent<brindle::Collider2D>(); collider && camera) {
        const brindle::Vector2 centre = collider->Bounds().Center();
        const brindle::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        return brindle::Vector2{screen.x, screen.y};
    }
    const brindle::Vector3 position = object.GetTransform().Position();
    if (const auto* canvas = object.GetComponentInParent<brindle::Canvas>();
        canvas && canvas->RenderMode == brindle::CanvasRenderMode::ScreenSpace)
        // A screen canvas places its elements in pixels from the lower-left corner.
        return brindle::Vector2{position.x, screenHeight - position.y};
    if (!camera) return std::nullopt;
    const brindle::Vector3 screen = camera->WorldToScreenPoint(position);
    return brindle::Vector2{screen.x, screen.y};
}

bool parseSeconds(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0f;
}

std::string safeFileName(const std::string& name) {
    std::string safe;
    for (const char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    return safe;
}

}  // namespace

DevScriptSystem::Parsed DevScriptSystem::Parse(const std::string& text) {
    Parsed parsed;
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& fault) {
        parsed.Commands.clear();
        parsed.Error = "line " + std::to_string(number) + ": " + fault;
        return parsed;
    };
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::stringstream words(line);
        std::string op;
        if (!(words >> op)) continue;
        std::vector<std::string> rest;
        for (std::string word; words >> word;) rest.push_back(word);
        Command command;
        command.Line = number;
        if (op == "step") {
            if (rest.size() != 1) return fail("'step' takes one name");
            command.Kind = Op::Step;
        } else if (op == "wait" || op == "tap") {
            if (rest.empty() || rest.size() > 2) return fail("'" + op + "' takes an object and optional seconds");
            command.Kind = op == "wait" ? Op::Wait : Op::Tap;
            if (rest.size() == 2 && !parseSeconds(rest[1], command.Seconds))
                return fail("bad seconds '" + rest[1] + "'");
        } else if (op == "key") {
            if (rest.size() != 1) return fail("'key' takes one key");
            command.Kind = Op::Key;
            if (rest[0] == "Escape") {
                command.KeyCode = brindle::Key::Escape;
            } else if (rest[0] == "Enter") {
                command.KeyCode = brindle::Key::Enter;
            } else if (rest[0] == "Space") {
                command.KeyCode = brindle::Key::Space;
            } else {
                return fail("unknown key '" + rest[0] + "' (Escape, Enter or Space)");
            }
        } else if (op == "pass") {
            if (rest.size() != 1 || !parseSeconds(rest[0], command.Seconds)) return fail("'pass' takes seconds");
            command.Kind = Op::Pass;
        } else {
            return fail("unknown command '" + op + "'");
        }
        if (!rest.empty()) command.Argument = rest[0];
        parsed.Commands.push_back(std::move(command));
    }
    return parsed;
}

DevScriptSystem::DevScriptSystem(brindle::Application& app, std::vector<Command> commands, std::filesystem::path shots)
    : _app(app), _commands(std::move(commands)), _shots(std::move(shots)) {
    std::error_code ignored;
    std::filesystem::create_directories(_shots, ignored);
}

std::optional<DevScriptSystem::Found> DevScriptSystem::FindOnScreen(brindle::Scene& scene, const std::string& path,
                                                                    brindle::IUiRaycaster* ui, float screenWidth,
                                                                    float screenHeight) {
    const std::vector<std::string> names = splitPath(path);
    std::vector<brindle::Transform*> walk(scene.Roots().rbegin(), scene.Roots().rend());
    while (!walk.empty()) {
        brindle::Transform* transform = walk.back();
        walk.pop_back();
        brindle::GameObject& object = transform->GetGameObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) continue;
        if (matches(object, names)) {
            const std::optional<brindle::Vector2> at = middleOf(scene, object, screenHeight);
            if (at && at->x >= 0.0f && at->y >= 0.0f && at->x < screenWidth && at->y < screenHeight &&
                reachable(object, *at, ui))
                return Found{&object, *at};
        }
        const auto& children = transform->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) walk.push_back(*it);
    }
    return std::nullopt;
}

void DevScriptSystem::shot(brindle::Scene&) {
    auto* render = _app.EngineContainer().TryResolve<brindle::RenderSystem>();
    if (!render) return;
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", _stepNumber);
    render->SaveScreenshot((_shots / (prefix + safeFileName(_step) + ".png")).string());
}

void DevScriptSystem::fail(brindle::Scene& scene, const Command& command) {
    shot(scene);
    const std::string what = command.Kind == Op::Tap ? "nothing to tap named '" : "nothing shown named '";
    const std::string message = "Script: step '" + _step + "' (line " + std::to_string(command.Line) + "): " + what +
                                command.Argument + "' after " + std::to_string(command.Seconds) + " s";
    brindle::Log::Error(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    // Kept beside the screenshots, for whoever looks at them later.
    std::ofstream((_shots / "failed.txt").string()) << message << '\n';
    _done = true;
    _app.RequestQuit(FAILED);
}

void DevScriptSystem::EndFrame(brindle::Scene& scene) {
    if (_done) return;
    brindle::Input& input = _app.GetInput();
    // A press shows at the next frame; it is lifted a frame later, at the same point.
    if (_down) {
        input.MouseUp(_down->x, _down->y);
        _down.reset();
        return;
    }
    if (_keyDown) {
        input.KeyReleased(*_keyDown);
        _keyDown.reset();
        return;
    }
    if (_next >= _commands.size()) {
        shot(scene);
        _done = true;
        _app.RequestQuit(0);
        return;
    }
    const Command& command = _commands[_next];
    // Real time of the game: a pause of the battle does not stop a wait.
    _waited += scene.GetTime().UnscaledDeltaTime();
    switch (command.Kind) {
        case Op::Step:
            if (_stepNumber > 0) shot(scene);
            ++_stepNumber;
            _step = command.Argument;
            break;
        case Op::Pass:
            if (_waited < command.Seconds) return;
            break;
        case Op::Key:
            input.KeyPressed(command.KeyCode);
            _keyDown = command.KeyCode;
            break;
        case Op::Wait:
        case Op::Tap: {
            auto* ui = _app.EngineContainer().TryResolve<brindle::UiSystem>();
            const float width = ui ? static_cast<float>(ui->ScreenWidth()) : 1920.0f;
            const float height = ui ? static_cast<float>(ui->ScreenHeight()) : 1080.0f;
            const std::optional<Found> found = FindOnScreen(scene, command.Argument, ui, width, height);
            if (!found) {
                if (_waited > command.Seconds) fail(scene, command);
                return;
            }
            if (command.Kind == Op::Tap) {
                input.MouseDown(found->At.x, found->At.y);
                _down = found->At;
            }
            break;
        }
    }
    ++_next;
    _waited = 0.0f;
}

}  // namespace brindlemark

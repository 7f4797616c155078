/*
 * Turns script text into a flat list of commands and plays them against the running game,
 * finishing at most one command a frame. Parse checks the text and links a `repeat` and its `end`
 * by index; Load joins several files into one list and shifts those links. EndFrame runs the list
 * from `_next`, looks objects up by walking the scene and asking the interface what covers them,
 * and feeds presses into the input. A press and its lift take separate frames, so a pending lift
 * is settled before any further command. A lookup that runs out of time ends in `fail`, which
 * reports and asks the application to quit.
 */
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
#include "engine/ui/rich_text.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_raycast_hit.hpp"
#include "engine/ui/ui_system.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace brindlemark {
namespace {

// Empty parts are dropped, so "Hud//MapButton" and "/Hud/MapButton" both give Hud and MapButton.
// An empty path gives no names, and `matches` then takes no object.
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
    // A lone "*" leaves an empty prefix and takes every name. Anywhere but at the end the star is
    // an ordinary character.
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

// True when the object's name is the last of the names and the others name its ancestors, in order.
bool matches(const brindle::GameObject& object, const std::vector<std::string>& names) {
    if (names.empty() || !nameMatches(object.Name(), names.back())) return false;
    // Climbs from the parent and ticks the names off from last to first. Ancestors that match
    // nothing are passed over, so Hud/MapButton also finds a MapButton in a panel inside Hud.
    // Taking the nearest match each time is enough: it leaves the most ancestors for the names
    // still wanted.
    size_t wanted = names.size() - 1;
    for (const brindle::Transform* up = object.GetTransform().Parent(); up && wanted > 0; up = up->Parent())
        if (nameMatches(up->GetGameObject().Name(), names[wanted - 1])) --wanted;
    return wanted == 0;
}

// Climbs from `inner`, so an object holds itself as well as everything below it. A null `inner`
// gives false.
bool holds(const brindle::GameObject& object, const brindle::GameObject* inner) {
    for (const brindle::Transform* t = inner ? &inner->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->GetGameObject() == &object) return true;
    return false;
}

// True when a tap at the point reaches the object (or, seen, nothing else is drawn over it there).
bool reachable(const brindle::GameObject& object, brindle::Vector2 at, brindle::IUiRaycaster* ui,
               DevScriptSystem::Reach reach) {
    if (!ui) return true;
    const std::vector<brindle::UiRaycastHit> hits = ui->RaycastAll(at);
    // A world object is reachable only where the interface is not hit at all. Other world objects
    // in front of it are not looked at.
    if (!object.GetComponentInParent<brindle::Canvas>()) return hits.empty();
    if (reach == DevScriptSystem::Reach::See) {
        // Texts and pictures take no taps: what is hit there is a part of the same panel (its button, its
        // background, a tap area laid over it), or nothing at all. A window over it belongs to another panel: the
        // two meet only at the canvas, or not at all.
        if (hits.empty()) return true;
        const brindle::GameObject* top = hits.front().Object.Get();
        // Looks for the nearest ancestor that also holds the topmost hit. The canvas test must
        // come before `holds` on each level: a canvas holds all of its panels, so asking it would
        // count a text as seen under a window of the same canvas.
        for (const brindle::Transform* up = &object.GetTransform(); up; up = up->Parent()) {
            const brindle::GameObject& ancestor = up->GetGameObject();
            if (ancestor.GetComponent<brindle::Canvas>()) return false;
            if (holds(ancestor, top)) return true;
        }
        return false;
    }
    // Only the first hit matters. It may be the object or something below it, such as the label of
    // a button; a hit on the object's parent does not count.
    return !hits.empty() && holds(object, hits.front().Object.Get());
}

// Gives a screen point with y downwards. A collider is preferred because its centre may lie away
// from the transform's position. Without a main camera only elements of a screen-space canvas have
// a middle; the rest give none, which the callers treat as off screen.
std::optional<brindle::Vector2> middleOf(brindle::Scene& scene, brindle::GameObject& object, float screenHeight) {
    const brindle::Camera* camera = brindle::Camera::FindMain(scene);
    if (const auto* collider = object.GetComponent<brindle::Collider2D>(); collider && camera) {
        const brindle::Vector2 centre = collider->Bounds().Center();
        const brindle::Vector3 screen = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        return brindle::Vector2{screen.x, screen.y};
    }
    const brindle::Vector3 position = object.GetTransform().Position();
    // The position counts y from the bottom, the result from the top: on a screen 1080 high, an
    // element at y = 80 is at 1000.
    if (const auto* canvas = object.GetComponentInParent<brindle::Canvas>();
        canvas && canvas->RenderMode == brindle::CanvasRenderMode::ScreenSpace)
        // A screen canvas places its elements in pixels from the lower-left corner.
        return brindle::Vector2{position.x, screenHeight - position.y};
    if (!camera) return std::nullopt;
    const brindle::Vector3 screen = camera->WorldToScreenPoint(position);
    return brindle::Vector2{screen.x, screen.y};
}

// `from_chars` alone would read "5s" as 5, so the whole text must be used up. It also reads "inf"
// and "nan", which `isfinite` turns away. Zero is allowed. `out` may have been written even when
// the answer is false.
bool parseSeconds(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0f;
}

std::string safeFileName(const std::string& name) {
    std::string safe;
    // "Open map!" becomes "Open_map_". The cast matters because `isalnum` is undefined for
    // negative char values.
    for (const char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
    return safe;
}

}  // namespace

DevScriptSystem::Parsed DevScriptSystem::Parse(const std::string& text) {
    Parsed parsed;
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    // Drops the commands read so far, so a malformed script is not played in part, and stamps the
    // error with the current `number`. The fault text is complete before the commands are cleared;
    // the error for a nested `repeat` relies on that, as it reads a line number from them.
    auto fail = [&](const std::string& fault) {
        parsed.Commands.clear();
        parsed.Error = "line " + std::to_string(number) + ": " + fault;
        return parsed;
    };
    // The `repeat` whose block is not closed yet.
    std::optional<size_t> open;
    while (std::getline(lines, line)) {
        ++number;
        // The cut is made at the first '#' anywhere in the line, so neither a name nor an expected
        // text can contain one. Blank and comment lines still count in `number`.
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
            command.Kind = op == "wait" ? Op::Wait : Op::Tap;
            // For "tap Sector* near SquadStatus* 5" words 1 and 2 are taken out, which leaves
            // Sector* and 5, the same form as a plain tap. The checks below then serve both.
            if (command.Kind == Op::Tap && rest.size() >= 3 && rest[1] == "near") {
                command.Near = rest[2];
                rest.erase(rest.begin() + 1, rest.begin() + 3);
            }
            if (rest.empty() || rest.size() > 2) return fail("'" + op + "' takes an object and optional seconds");
            if (rest.size() == 2 && !parseSeconds(rest[1], command.Seconds))
                return fail("bad seconds '" + rest[1] + "'");
        } else if (op == "expect") {
            if (rest.size() < 2) return fail("'expect' takes an object and the text it shows");
            command.Kind = Op::Expect;
            // Joins the words with single spaces, the form ShownText also produces, so the two can
            // be compared for plain equality.
            for (size_t i = 1; i < rest.size(); ++i) command.Shows += (i > 1 ? " " : "") + rest[i];
        } else if (op == "repeat") {
            int times = 0;
            // Runs before the number of words is known to be right, so an empty `rest` passes an
            // empty range, which `from_chars` reports as an error. In the condition below the size
            // test stands first and guards the reads of rest[0] and rest[1].
            const auto [ptr, ec] = std::from_chars(rest.empty() ? nullptr : rest[0].data(),
                                                   rest.empty() ? nullptr : rest[0].data() + rest[0].size(), times);
            if (rest.size() != 3 || ec != std::errc() || ptr != rest[0].data() + rest[0].size() || times < 1 ||
                rest[1] != "until")
                return fail("'repeat' takes a count and 'until OBJECT'");
            if (open) return fail("'repeat' inside the block of line " + std::to_string(parsed.Commands[*open].Line));
            command.Kind = Op::Repeat;
            command.Times = times;
            command.Argument = rest[2];
            // Noted before the push, this is the index the `repeat` lands on. The `continue` skips
            // the common tail, which would replace the awaited object in Argument with the count.
            open = parsed.Commands.size();
            parsed.Commands.push_back(std::move(command));
            continue;
        } else if (op == "end") {
            if (!rest.empty()) return fail("'end' takes nothing");
            if (!open) return fail("'end' without 'repeat'");
            command.Kind = Op::End;
            command.Partner = *open;
            // The `end` is pushed only at the bottom of the loop, so size() is the index it will
            // get. A `repeat` at 2 with three commands in its block gets partner 6, and its `end`
            // gets partner 2.
            parsed.Commands[*open].Partner = parsed.Commands.size();
            open.reset();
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
    if (open) {
        // The text has been read to its end by now, so the number is set back to make the error
        // name the line of the unclosed `repeat`.
        number = parsed.Commands[*open].Line;
        return fail("'repeat' without 'end'");
    }
    return parsed;
}

DevScriptSystem::Parsed DevScriptSystem::Load(const std::vector<std::filesystem::path>& files) {
    Parsed all;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        // Binary mode keeps carriage returns, but Parse splits words with `>>`, which skips them
        // as white space, so both kinds of line ending work.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            all.Commands.clear();
            all.Error = "cannot read the script " + file.string();
            return all;
        }
        std::stringstream text;
        text << in.rdbuf();
        Parsed one = Parse(text.str());
        if (one.Error) {
            all.Commands.clear();
            all.Error = name + ", " + *one.Error;
            return all;
        }
        // A block's partner is an index into the whole run.
        const size_t offset = all.Commands.size();
        for (Command& command : one.Commands) {
            // With 10 commands already joined, a `repeat` at 2 whose `end` is at 6 moves to 12 and
            // its partner to 16. The offset is fixed before the loop because the list grows with
            // each push.
            if (command.Kind == Op::Repeat || command.Kind == Op::End) command.Partner += offset;
            command.Script = name;
            all.Commands.push_back(std::move(command));
        }
    }
    return all;
}

DevScriptSystem::DevScriptSystem(brindle::Application& app, std::vector<Command> commands, std::filesystem::path shots)
    : _app(app), _commands(std::move(commands)), _shots(std::move(shots)) {
    // With an error code the call reports a failure instead of throwing, so a folder that cannot
    // be made does not stop the system from being built.
    std::error_code ignored;
    std::filesystem::create_directories(_shots, ignored);
}

std::optional<std::string> DevScriptSystem::ShownText(brindle::GameObject& object) {
    // The slider is asked first, so an object with both a slider and a text shows only the
    // slider's value.
    if (const auto* slider = object.GetComponent<brindle::Slider>()) {
        // What a slider shows is where its handle stands.
        char value[16];
        std::snprintf(value, sizeof value, "%.2f", slider->Value());
        return std::string(value);
    }
    const auto* text = object.GetComponent<brindle::Text>();
    // None is not the same as empty: a text without content gives "", an object without a text
    // gives none and so never equals an expected text.
    if (!text) return std::nullopt;
    const std::string plain = text->RichText ? brindle::RichText::StripTags(text->GetText()) : text->GetText();
    std::string shown;
    std::stringstream words(plain);
    for (std::string word; words >> word;) shown += (shown.empty() ? "" : " ") + word;
    return shown;
}

std::optional<DevScriptSystem::Found> DevScriptSystem::FindOnScreen(
    brindle::Scene& scene, const std::string& path, brindle::IUiRaycaster* ui, float screenWidth, float screenHeight,
    Reach reach, const std::function<bool(brindle::GameObject&)>& accept) {
    std::optional<Found> first;
    // Answering false to the first object ends the walk; when nothing is taken, `first` stays
    // empty.
    findOnScreen(scene, path, ui, screenWidth, screenHeight, reach, accept, [&](const Found& found) {
        first = found;
        return false;
    });
    return first;
}

std::vector<DevScriptSystem::Found> DevScriptSystem::FindAllOnScreen(
    brindle::Scene& scene, const std::string& path, brindle::IUiRaycaster* ui, float screenWidth, float screenHeight,
    Reach reach, const std::function<bool(brindle::GameObject&)>& accept) {
    std::vector<Found> all;
    findOnScreen(scene, path, ui, screenWidth, screenHeight, reach, accept, [&](const Found& found) {
        all.push_back(found);
        return true;
    });
    return all;
}

void DevScriptSystem::findOnScreen(brindle::Scene& scene, const std::string& path, brindle::IUiRaycaster* ui,
                                   float screenWidth, float screenHeight, Reach reach,
                                   const std::function<bool(brindle::GameObject&)>& accept,
                                   const std::function<bool(const Found&)>& take) {
    const std::vector<std::string> names = splitPath(path);
    // An explicit stack gives a depth-first walk in scene order. Roots and children are pushed in
    // reverse so that the first of them is popped first; "the first match wins" depends on this.
    std::vector<brindle::Transform*> walk(scene.Roots().rbegin(), scene.Roots().rend());
    while (!walk.empty()) {
        brindle::Transform* transform = walk.back();
        walk.pop_back();
        brindle::GameObject& object = transform->GetGameObject();
        // Skips the whole branch, since the children are never pushed.
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) continue;
        if (matches(object, names)) {
            const std::optional<brindle::Vector2> at = middleOf(scene, object, screenHeight);
            // The bounds come first, so the interface is asked only about points on the screen,
            // and `accept` sees only reachable objects. The far edges are outside: at a width of
            // 1920, x = 1919.5 counts and x = 1920 does not.
            if (at && at->x >= 0.0f && at->y >= 0.0f && at->x < screenWidth && at->y < screenHeight &&
                reachable(object, *at, ui, reach) && (!accept || accept(object)) && !take(Found{&object, *at}))
                return;
        }
        const auto& children = transform->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) walk.push_back(*it);
    }
}

std::vector<std::string> DevScriptSystem::TappableNames(brindle::Scene& scene, brindle::IUiRaycaster* ui,
                                                        float screenWidth, float screenHeight) {
    std::vector<std::string> names;
    std::vector<brindle::Transform*> walk(scene.Roots().rbegin(), scene.Roots().rend());
    while (!walk.empty()) {
        brindle::Transform* transform = walk.back();
        walk.pop_back();
        brindle::GameObject& object = transform->GetGameObject();
        if (!object.ActiveInHierarchy() || object.IsDestroyed()) continue;
        const bool inCanvas = object.GetComponentInParent<brindle::Canvas>() != nullptr;
        // Any canvas element is a candidate, but a world object needs a collider of its own.
        if (inCanvas || object.GetComponent<brindle::Collider2D>()) {
            const std::optional<brindle::Vector2> at = middleOf(scene, object, screenHeight);
            bool tappable = at && at->x >= 0.0f && at->y >= 0.0f && at->x < screenWidth && at->y < screenHeight;
            if (tappable && ui) {
                // Only what is itself hit there: a panel's children are named, not every panel above them.
                const std::vector<brindle::UiRaycastHit> hits = ui->RaycastAll(*at);
                tappable = inCanvas ? !hits.empty() && hits.front().Object.Get() == &object : hits.empty();
            }
            if (tappable) {
                const brindle::Transform* parent = transform->Parent();
                names.push_back((parent ? parent->GetGameObject().Name() + "/" : std::string()) + object.Name());
            }
        }
        const auto& children = transform->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) walk.push_back(*it);
    }
    return names;
}

void DevScriptSystem::shot(brindle::Scene&) {
    auto* render = _app.EngineContainer().TryResolve<brindle::RenderSystem>();
    if (!render) return;
    char prefix[8];
    // Reads the step's number and name as they stand, so a caller must take the picture before
    // changing them. Step 7 called "Open map" gives "07-Open_map.png"; before the first `step` it
    // is "00-start.png".
    std::snprintf(prefix, sizeof prefix, "%02d-", _stepNumber);
    render->SaveScreenshot((_shots / (prefix + safeFileName(_step) + ".png")).string());
}

void DevScriptSystem::fail(brindle::Scene& scene, const Command& command, const std::string& shown) {
    shot(scene);
    std::string what;
    if (command.Kind == Op::Expect) {
        what = "no '" + command.Argument + "' showing '" + command.Shows + "'";
        what += shown.empty() ? " (none on screen)" : " (it shows '" + shown + "')";
    } else {
        what = (command.Kind == Op::Tap ? "nothing to tap named '" : "nothing shown named '") + command.Argument + "'";
        if (!command.Near.empty()) what += " near '" + command.Near + "'";
    }
    const std::string where =
        (command.Script.empty() ? "" : command.Script + ", ") + "line " + std::to_string(command.Line);
    const std::string message =
        "Script: step '" + _step + "' (" + where + "): " + what + " after " + std::to_string(command.Seconds) + " s";
    brindle::Log::Error(message);
    std::fprintf(stderr, "%s\n", message.c_str());
    // Kept beside the screenshots, for whoever looks at them later, with what could have been tapped instead.
    std::ofstream failed((_shots / "failed.txt").string());
    failed << message << '\n' << "On screen to tap:";
    auto* ui = _app.EngineContainer().TryResolve<brindle::UiSystem>();
    for (const std::string& name : TappableNames(scene, ui, ui ? static_cast<float>(ui->ScreenWidth()) : 1920.0f,
                                                 ui ? static_cast<float>(ui->ScreenHeight()) : 1080.0f))
        failed << ' ' << name;
    failed << '\n';
    // Makes any later EndFrame return at once, so a failure is reported a single time even if
    // frames still run before the application ends.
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
    // Stands after the lifts, so a tap or key that ends the script is still released. The last
    // step has no `step` after it to take its picture, so that is done here.
    if (_next >= _commands.size()) {
        shot(scene);
        _done = true;
        _app.RequestQuit(0);
        return;
    }
    auto* ui = _app.EngineContainer().TryResolve<brindle::UiSystem>();
    const float width = ui ? static_cast<float>(ui->ScreenWidth()) : 1920.0f;
    const float height = ui ? static_cast<float>(ui->ScreenHeight()) : 1080.0f;
    // A block repeated until something shows ends the moment it does, whatever command of the block waits.
    if (_repeat) {
        const Command& repeat = _commands[*_repeat];
        if (FindOnScreen(scene, repeat.Argument, ui, width, height, Reach::See)) {
            // Partner is the index of the `end`, so play goes on with the command behind the
            // block. Clearing `_waited` gives that command its full time, as the interrupted one
            // may have used some.
            _next = repeat.Partner + 1;
            _repeat.reset();
            _waited = 0.0f;
            return;
        }
    }
    const Command& command = _commands[_next];
    // Real time of the game: a pause of the battle does not stop a wait.
    _waited += scene.GetTime().UnscaledDeltaTime();
    switch (command.Kind) {
        case Op::Repeat:
            _repeat = _next;
            _repeatsLeft = command.Times;
            break;
        case Op::End:
            // With `repeat 3` the counter goes 3, 2, 1, 0: two jumps back and three plays. The
            // jump lands on the `repeat` itself and the common `++_next` steps past it, so the
            // count is not set anew. When the count runs out, the script simply goes on, whether
            // the object showed or not.
            if (--_repeatsLeft > 0) {
                _next = command.Partner;
            } else {
                _repeat.reset();
            }
            break;
        case Op::Step:
            // Taken while `_step` still holds the name of the step that ends here. The first
            // `step` has none before it and takes no picture.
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
        case Op::Tap:
        case Op::Expect: {
            const Reach reach = command.Kind == Op::Tap ? Reach::Tap : Reach::See;
            std::function<bool(brindle::GameObject&)> accept;
            if (command.Kind == Op::Expect)
                accept = [&](brindle::GameObject& object) { return ShownText(object) == command.Shows; };
            std::optional<Found> found;
            // Without a `near` the first match wins. With one, nothing is found until the other
            // object is on screen, so the same time limit covers waiting for both.
            if (command.Near.empty()) {
                found = FindOnScreen(scene, command.Argument, ui, width, height, reach, accept);
            } else if (const auto near = FindOnScreen(scene, command.Near, ui, width, height, Reach::See)) {
                // Squared distances are enough for comparing. With the other object at (100, 100),
                // a candidate at (110, 100) scores 100 and one at (100, 130) scores 900, so the
                // former is tapped. On a tie the first in scene order stays.
                auto distance = [&](const Found& f) {
                    return (f.At.x - near->At.x) * (f.At.x - near->At.x) +
                           (f.At.y - near->At.y) * (f.At.y - near->At.y);
                };
                for (const Found& candidate : FindAllOnScreen(scene, command.Argument, ui, width, height, reach))
                    if (!found || distance(candidate) < distance(*found)) found = candidate;
            }
            if (!found) {
                // The lookup comes before the limit, so even "wait X 0" gets one try.
                if (_waited > command.Seconds) {
                    // Names what is there instead, for whoever reads why the step failed.
                    std::string shown;
                    // Searches again without the text condition, to report what the first object
                    // of that name shows instead.
                    if (command.Kind == Op::Expect)
                        if (const auto other = FindOnScreen(scene, command.Argument, ui, width, height, reach))
                            shown = ShownText(*other->Object).value_or("no text");
                    fail(scene, command, shown);
                }
                return;
            }
            if (command.Kind == Op::Tap) {
                // The point is kept for the lift, which therefore happens at the same place even
                // if the object has moved meanwhile.
                input.MouseDown(found->At.x, found->At.y);
                _down = found->At;
            }
            break;
        }
    }
    // Only finished commands get here; those still waiting have returned above and keep their
    // `_waited`.
    ++_next;
    _waited = 0.0f;
}

}  // namespace brindlemark

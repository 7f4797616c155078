#pragma once

#include "engine/app/engine_system.hpp"
#include "engine/core/vector2.hpp"
#include "engine/input/key.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brindle {
class Application;
class GameObject;
class IUiRaycaster;
}  // namespace brindle

namespace brindlemark {

/// Development builds: plays a script of steps with taps and keys on what is on screen, as a player would
/// (`--script FILE[,FILE...]`, the files played one after another; screenshots into `--script-shots DIR`). One
/// command a line, `#` starts a comment:
///
///     step NAME          a new step; the screenshot of the step before is written as NN-NAME.png
///     wait OBJECT [S]    until an active object named OBJECT is on screen (S seconds of game time, default 60)
///     tap OBJECT [S]     waits until a tap at the object's middle reaches it, then presses and lifts the pointer there
///     tap OBJECT near OTHER [S]
///                        the same, of every OBJECT on screen the one whose middle is nearest to the first OTHER
///                        seen (the sector where an enemy's status bar shows: `tap Sector* near SquadStatus*`)
///     expect OBJECT TEXT until an object named OBJECT on screen shows TEXT (the rest of the line; 60 s)
///     key KEY            presses and lifts Escape, Enter or Space
///     pass S             lets S seconds of game time pass
///     repeat N until OBJECT
///     ...                plays the commands up to `end` N times, and stops the moment OBJECT is on screen
///     end                (checked before every command of the block; blocks do not nest)
///
/// OBJECT is a scene object's name, or names from an ancestor down (`Hud/MapButton`) when one name is not
/// enough, a name ending in `*` standing for every name that starts so (`Mission*`); the first match in scene order
/// that is on screen wins. The middle of a world object is its collider's seen by the main camera; of an interface
/// element, its rectangle's pivot. An object covered by another (a loading screen, a window) is not on screen. A text
/// shows TEXT when its content without colour markup, with runs of white space taken as one space, is TEXT; a
/// slider shows its value with two decimals. When a
/// wait runs out the script writes the step's screenshot, names the step and the line on stderr and in `failed.txt`
/// beside the screenshots (with the names of what was there to tap), and ends the game with exit code 3; a finished
/// script ends it with 0.
class DevScriptSystem : public brindle::EngineSystem {
public:
    /// The command-line flags (development builds).
    static constexpr const char* FLAG = "script";
    static constexpr const char* SHOTS_FLAG = "script-shots";
    /// The exit code of a run whose script failed.
    static constexpr int FAILED = 3;

    enum class Op { Step, Wait, Tap, Expect, Key, Pass, Repeat, End };
    struct Command {
        Op Kind = Op::Step;
        /// The step's or the object's name.
        std::string Argument;
        /// The text an `expect` waits for.
        std::string Shows;
        /// The object a `tap ... near` takes the nearest OBJECT to.
        std::string Near;
        /// Seconds of game time: the limit of a wait or tap, the length of a pass.
        float Seconds = 60.0f;
        brindle::Key KeyCode = brindle::Key::Unknown;
        /// How many times a `repeat` plays its block.
        int Times = 0;
        /// Where a `repeat`'s block ends: the index of its `end`; of an `end`, its `repeat`.
        size_t Partner = 0;
        /// The line in the script, from 1.
        int Line = 0;
        /// The script's file name, when the commands come from files (`Load`).
        std::string Script;
    };

    /// The commands of a script's text; an error naming the line when it is malformed.
    struct Parsed {
        std::vector<Command> Commands;
        std::optional<std::string> Error;
    };
    static Parsed Parse(const std::string& text);
    /// The commands of several script files, played one after another in one run (a first launch played on into
    /// the first session); each command knows its file. An error naming the file (and the line) when one cannot
    /// be read or is malformed.
    static Parsed Load(const std::vector<std::filesystem::path>& files);

    /// Takes the application to feed and end (not owned; must outlive the system) and the folder for the
    /// screenshots (made when missing).
    DevScriptSystem(brindle::Application& app, std::vector<Command> commands, std::filesystem::path shots);

    void EndFrame(brindle::Scene& scene) override;

    /// How an object counts as on screen.
    enum class Reach {
        /// A tap at its middle reaches it: an element is the first the interface hits there (or holds that one).
        Tap,
        /// Nothing of another panel is drawn over its middle: the interface hits nothing there, or something
        /// that shares an ancestor with it below the canvas (a text on its button, a tap area over its bar).
        See,
    };
    /// The active object OBJECT names that is on screen, and the screen pixel (y downwards) of its middle. On
    /// screen: its middle lies within the screen and, with an interface to ask (not owned; may be null), `reach`
    /// holds there; a world object has no element over it. `accept`, when given, must also take the object.
    struct Found {
        brindle::GameObject* Object = nullptr;
        brindle::Vector2 At;
    };
    static std::optional<Found> FindOnScreen(brindle::Scene& scene, const std::string& path, brindle::IUiRaycaster* ui,
                                             float screenWidth, float screenHeight, Reach reach = Reach::Tap,
                                             const std::function<bool(brindle::GameObject&)>& accept = {});
    /// Every object that FindOnScreen would take, in scene order.
    static std::vector<Found> FindAllOnScreen(brindle::Scene& scene, const std::string& path, brindle::IUiRaycaster* ui,
                                              float screenWidth, float screenHeight, Reach reach = Reach::Tap,
                                              const std::function<bool(brindle::GameObject&)>& accept = {});

    /// "Parent/Name" of every active object that a tap at its middle reaches itself (not a child of it), in scene
    /// order: what a failed step names as there to tap.
    static std::vector<std::string> TappableNames(brindle::Scene& scene, brindle::IUiRaycaster* ui, float screenWidth,
                                                  float screenHeight);

    /// The text an object shows for `expect`: its text's content without colour markup, white space runs taken
    /// as one space and trimmed; a slider's value with two decimals ("0.50"); none when it has neither.
    static std::optional<std::string> ShownText(brindle::GameObject& object);

private:
    // Hands every object on screen to `take` in scene order while it answers true.
    static void findOnScreen(brindle::Scene& scene, const std::string& path, brindle::IUiRaycaster* ui,
                             float screenWidth, float screenHeight, Reach reach,
                             const std::function<bool(brindle::GameObject&)>& accept,
                             const std::function<bool(const Found&)>& take);
    void fail(brindle::Scene& scene, const Command& command, const std::string& shown = {});
    void shot(brindle::Scene& scene);

    brindle::Application& _app;
    std::vector<Command> _commands;
    std::filesystem::path _shots;
    size_t _next = 0;
    std::string _step = "start";
    int _stepNumber = 0;
    // Game time spent on the running command.
    float _waited = 0.0f;
    std::optional<brindle::Vector2> _down;
    std::optional<brindle::Key> _keyDown;
    // The `repeat` being played (its index) and how many more times its block starts.
    std::optional<size_t> _repeat;
    int _repeatsLeft = 0;
    bool _done = false;
};

}  // namespace brindlemark

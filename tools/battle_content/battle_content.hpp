/*
 * Generate, at the end, reads the tables, turns enemies, defender floors and bullet kinds into SVG
 * and JSON text, and returns it all in one map from path to content; nothing is written to disk
 * here. A Figure says who is drawn and a Pose how. Both the drawn frames and the animator
 * controllers walk the same list from poses(), which keeps the sprite paths in a controller in
 * step with the files made.
 */
#pragma once

// The battle's generated content: character figures (SVG frames), their animator controllers and the object
// templates of every enemy, defender, projectile, shot trail and battle effect (effect_content.hpp). Templates that
// differ only by level or kind are made here from the balance and mission tables, never copied by hand;
// `battle_content` writes them and a test checks that the committed files are what this gives.

#include "tools/battle_content/effect_content.hpp"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace brindlemark::content {

using Files = std::map<std::string, std::string>;

// Throws when the file cannot be opened, and the parser throws on malformed JSON, so a bad table
// stops the generation. ordered_json keeps the keys in the order of the file.
inline nlohmann::ordered_json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return nlohmann::ordered_json::parse(in);
}

// Colours of the palette (assets/Sprites/README.md).
namespace palette {
// Figure and BulletArt keep only the pointer to a colour, so these must stay strings that live as
// long as the program.
inline const char* INK = "#1b1a24";
inline const char* NIGHT = "#2e2c3b";
inline const char* STONE_DARK = "#4a4e5c";
inline const char* STONE = "#7d8496";
inline const char* STONE_LIGHT = "#b7bccb";
inline const char* PARCHMENT = "#efe3c2";
inline const char* WOOD_DARK = "#5b3a29";
inline const char* WOOD = "#8c5a3c";
inline const char* LEAF_DARK = "#2f5d3a";
inline const char* LEAF = "#4f9a4a";
inline const char* SPRING = "#8fcf5e";
inline const char* SKY = "#6fb7e0";
inline const char* WATER = "#3a78b5";
inline const char* GOLD = "#e8b43a";
inline const char* EMBER = "#e0612f";
inline const char* CRIMSON = "#b3293a";
inline const char* ARCANE = "#7d4fb3";
}  // namespace palette

// Each value has its drawing in weaponShape; a new one needs a case there, or its figure is drawn
// with empty hands.
enum class Hand {
    Sword,
    Spear,
    Axe,
    Bow,
    Crossbow,
    Musket,
    Sling,
    Staff,
    Drum,
    Mace,
    Ram,
    Keg,
    Rifle,
    Ballista,
    Mortar
};

/// One figure: its colours, what it holds and its size.
struct Figure {
    // Also the folder of the figure's sprites and the file name of its controller, so two
    // different figures under one name would overwrite each other's files.
    std::string name;
    // The body's colour, replaced by crimson on a frame with the hit flash; shade colours the
    // belt.
    const char* tunic;
    const char* shade;
    const char* headgear;
    Hand hand;
    bool wide = false;  // a siege figure (ram, keg cart)
};

/// One frame of a pose.
struct Pose {
    // The frame's file name without extension. The path holds the figure but not the state, so a
    // name must be unique across all the states of poses().
    std::string name;
    // poses() fills the fields by position, so inserting or reordering one here changes the
    // meaning of the numbers there.
    int bob = 0;          // body raised by this many units
    int stride = 0;       // legs apart by this many units
    int weaponAngle = 0;  // degrees, negative raises the weapon backwards
    int fall = 0;         // degrees the whole figure has fallen (death)
    int lean = 0;         // units the body leans back (a flinch)
    bool flash = false;   // the hit flash
    bool glow = false;    // the special skill's glow
};

inline std::string rect(int x, int y, int w, int h, const char* fill) {
    std::ostringstream s;
    s << "    <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h << "\" fill=\"" << fill
      << "\"/>\n";
    return s.str();
}

// Drawn with the hand at the origin, since frameSvg moves and turns the result as a group.
// Negative y is above the hand and negative x lies in front of it, as the figure faces left: the
// sword's blade runs from y = -14 down to the hand.
inline std::string weaponShape(Hand hand) {
    using namespace palette;
    switch (hand) {
        case Hand::Sword:
            return rect(-1, -14, 3, 14, STONE_LIGHT) + rect(-3, -2, 7, 2, WOOD_DARK);
        case Hand::Spear:
            return rect(0, -22, 2, 26, WOOD) + rect(-1, -26, 4, 5, STONE_LIGHT);
        case Hand::Axe:
            return rect(0, -14, 2, 16, WOOD) + rect(-6, -14, 6, 7, STONE);
        case Hand::Bow:
            return rect(-2, -10, 2, 20, WOOD) + rect(0, -9, 1, 18, PARCHMENT);
        case Hand::Crossbow:
            return rect(-8, -2, 10, 3, WOOD) + rect(-8, -6, 2, 11, STONE_DARK);
        case Hand::Musket:
        case Hand::Rifle:
            return rect(-14, -2, 16, 3, WOOD_DARK) + rect(-16, -2, 4, 2, STONE_DARK);
        case Hand::Sling:
            return rect(0, -8, 1, 8, WOOD) + rect(-2, -10, 4, 3, STONE);
        case Hand::Staff:
            return rect(0, -18, 2, 22, WOOD) + rect(-1, -21, 4, 4, SPRING);
        case Hand::Drum:
            return rect(-6, -2, 8, 7, CRIMSON) + rect(-6, -2, 8, 2, PARCHMENT);
        case Hand::Mace:
            return rect(0, -12, 2, 14, WOOD_DARK) + rect(-2, -16, 6, 5, STONE);
        case Hand::Ram:
            return rect(-22, -4, 24, 7, WOOD) + rect(-24, -5, 4, 9, STONE_DARK);
        case Hand::Keg:
            return rect(-8, -4, 9, 10, WOOD) + rect(-8, 0, 9, 2, STONE_DARK) + rect(-5, -7, 2, 3, EMBER);
        case Hand::Ballista:
            return rect(-10, -3, 12, 3, WOOD_DARK) + rect(-11, -4, 3, 5, STONE_LIGHT);
        case Hand::Mortar:
            return rect(-6, -6, 8, 8, STONE_DARK) + rect(-7, -7, 10, 2, INK);
    }
    // Reached only by a value without a case; the figure then has no weapon.
    return {};
}

/// The SVG of one frame: a figure facing left, feet on the bottom edge, pivot between the feet.
inline std::string frameSvg(const Figure& f, const Pose& p) {
    using namespace palette;
    // A falling figure needs room for its length on its back's side; the pivot stays between the feet.
    const int width = (f.wide ? 52 : 24) + (p.fall != 0 ? 96 : 0);
    const int height = 40;
    // The room for a fall is added evenly on both sides so that the pivot at half the width stays
    // between the feet: a narrow figure has width 24 and cx 12 when standing, 24 + 96 = 120 and cx
    // 60 when falling.
    const int cx = width / 2;  // the figure's middle
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\" data-pivot=\"0.5 0\">\n";
    s << "  <!-- " << f.name << ", " << p.name << ". Generated by tools/battle_content. -->\n";
    // A figure falls backwards over its rear foot, so that nothing of it sinks below the ground.
    const int fallPivot = cx + (f.wide ? 26 : 12);
    // With y pointing down, a positive angle turns clockwise and tips the head to the right, away
    // from the side the figure faces. At 90 degrees a narrow figure turns about x = 72 and its 40
    // units of height reach x = 112, still inside the width of 120.
    s << "  <g transform=\"rotate(" << p.fall << " " << fallPivot << " " << height << ")\" stroke=\"" << INK
      << "\" stroke-width=\"1\">\n";
    // Raising the body means a smaller y, hence the minus. The legs do not use this offset, so the
    // feet stay on the ground while the body bobs.
    const int y0 = -p.bob;
    const int lx = cx - 4 + p.lean;
    // Legs, then body, belt, head, eye, headgear.
    s << rect(lx - p.stride / 2, 30 + (p.bob > 0 ? 0 : 0), 4, 9, STONE_DARK);
    // Each leg moves by half the stride, rounded towards zero: a stride of 4 moves each by 2, but
    // an odd 3 would move each by only 1. The feet end at y = 39, which leaves room for the
    // outline above the bottom edge.
    s << rect(lx + 5 + p.stride / 2, 30, 4, 9, STONE_DARK);
    s << rect(cx - 6 + p.lean, 17 + y0, 12, 14, p.flash ? CRIMSON : f.tunic);
    s << rect(cx - 6 + p.lean, 25 + y0, 12, 2, f.shade);
    s << rect(cx - 5 + p.lean, 6 + y0, 10, 11, PARCHMENT);
    s << rect(cx - 4 + p.lean, 10 + y0, 2, 2, INK);
    s << rect(cx - 6 + p.lean, 4 + y0, 12, 4, f.headgear);
    // The cart does not take the lean, so a flinch moves the figure and its weapon but not the
    // cart. It comes after the body and so covers part of it.
    if (f.wide) s << rect(cx - 2, 26, 26, 10, WOOD_DARK) + rect(cx + 2, 33, 6, 6, INK) + rect(cx + 16, 33, 6, 6, INK);
    // The weapon turns about the hand.
    const int hx = cx - 6 + p.lean;
    const int hy = 22 + y0;
    // SVG applies the rightmost transform first: the weapon is turned about its own origin and
    // then carried to the hand. In the other order it would swing about the corner of the frame.
    s << "    <g transform=\"translate(" << hx << " " << hy << ") rotate(" << p.weaponAngle << ")\">\n";
    s << weaponShape(f.hand);
    s << "    </g>\n";
    // Drawn last, over the headgear. In SpecialSkill0 the bob of 2 puts the headgear at y = 2 to
    // 6, exactly the band of the glow, which lets it show through.
    if (p.glow)
        s << "    <rect x=\"" << cx - 10 << "\" y=\"2\" width=\"20\" height=\"4\" fill=\"" << GOLD
          << "\" fill-opacity=\"0.7\"/>\n";
    s << "  </g>\n</svg>\n";
    return s.str();
}

/// The poses by animation state, each with its frames.
inline std::vector<std::pair<std::string, std::vector<Pose>>> poses() {
    // Fields left out take the defaults of Pose: Walk0 has bob 1 and stride 4 and nothing else.
    // controllerJson matches the state names as strings for timing, looping and transitions, so a
    // new state also needs its number there or no transition leads to it.
    return {
        {"Idle", {{"Idle0"}, {"Idle1", 1}}},
        {"Walk", {{"Walk0", 1, 4}, {"Walk1", 0, 0}}},
        {"Ready", {{"Ready0", 0, 0, -20}, {"Ready1", 1, 0, -20}}},
        {"Attack", {{"Attack0", 0, 2, -70}, {"Attack1", 0, 2, 45}}},
        {"Damage", {{"Damage0", 0, 0, 10, 0, 2, true}}},
        {"Dead", {{"Dead0", 0, 0, 30, 40}, {"Dead1", 0, 0, 60, 90}}},
        {"SpecialSkill", {{"SpecialSkill0", 2, 0, -90, 0, 0, false, true}}},
    };
}

/// The animator controller of a figure: "State" picks the layer-0 animation; the box layer shows the ammunition
/// shuttle's hide and show.
inline std::string controllerJson(const Figure& f) {
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    for (const auto& [state, frames] : poses()) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        // The same path that Generate stores the frame under, without the .svg extension; the two
        // must be changed together.
        for (const Pose& p : frames) keys.push_back("Sprites/Characters/" + f.name + "/" + p.name);
        const bool once = state == "Attack" || state == "Damage" || state == "Dead" || state == "SpecialSkill";
        nlohmann::ordered_json s = {{"name", state}, {"frames", keys}};
        // The looping states are timed by a frame rate, the four that play once by a total length.
        if (state == "Walk") s["frameRate"] = 6;
        if (state == "Idle" || state == "Ready") s["frameRate"] = 2;
        if (state == "Attack") s["length"] = 0.5;
        if (state == "Damage") s["length"] = 0.3;
        if (state == "Dead") s["length"] = 0.6;
        if (state == "SpecialSkill") s["length"] = 0.6;
        if (once) s["loop"] = false;
        states.push_back(s);
    }
    // The values of State that select each animation, with gaps between them. Each state of
    // poses() has one entry, and whatever sets the parameter must use the same numbers.
    const std::vector<std::pair<std::string, int>> numbers = {
        {"Idle", 0}, {"Walk", 1}, {"Attack", 2}, {"Dead", 3}, {"Damage", 4}, {"Ready", 8}, {"SpecialSkill", 10}};
    nlohmann::ordered_json transitions = nlohmann::ordered_json::array();
    // nlohmann makes an object of a braced list only when each element is a pair starting with a
    // string. The three-part condition therefore stays an array, and Attack gets [["State", "==",
    // 2]].
    for (const auto& [state, number] : numbers)
        transitions.push_back({{"to", state}, {"conditions", {{"State", "==", number}}}});
    // A layer of its own with its own parameter, so the box can fade while the base layer goes on
    // with the figure's state. HideState 5 starts Hide, 6 starts Show and 0 goes back to None.
    nlohmann::ordered_json box = {{"name", "Box"},
                                  {"default", "None"},
                                  {"states",
                                   {{{"name", "None"}, {"length", 1}},
                                    {{"name", "Hide"}, {"length", 0.4}, {"loop", false}, {"alpha", {{0, 1}, {1, 0}}}},
                                    {{"name", "Show"}, {"length", 0.4}, {"loop", false}, {"alpha", {{0, 0}, {1, 1}}}}}},
                                  {"transitions",
                                   {{{"to", "Hide"}, {"conditions", {{"HideState", "==", 5}}}},
                                    {{"to", "Show"}, {"conditions", {{"HideState", "==", 6}}}},
                                    {{"to", "None"}, {"conditions", {{"HideState", "==", 0}}}}}}};
    nlohmann::ordered_json controller = {
        {"parameters",
         {{{"name", "State"}, {"type", "int"}},
          {{"name", "HideState"}, {"type", "int"}},
          {{"name", "WithBox"}, {"type", "bool"}},
          {{"name", "Special"}, {"type", "int"}}}},
        {"layers", {{{"name", "Base"}, {"default", "Idle"}, {"states", states}, {"transitions", transitions}}, box}}};
    return controller.dump(2) + "\n";
}

// The word becomes part of the prefab's file name, so changing its spelling moves the files. A
// type outside 0 to 3 is filed under Melee.
inline std::string enemyTypeWord(int type) {
    switch (type) {
        case 0:
            return "Melee";
        case 1:
            return "Ranged";
        case 2:
            return "Support";
        case 3:
            return "Chargable";
    }
    return "Melee";
}

// Drops each hyphen and raises the letter after it, as well as the first one: battering-ram
// becomes BatteringRam. The cast to unsigned char is needed because toupper is undefined for a
// negative char.
inline std::string capitalised(const std::string& kind) {
    std::string out;
    bool up = true;
    for (char c : kind) {
        if (c == '-') {
            up = true;
            continue;
        }
        out += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return out;
}

// A kind missing from the table is not an error: it gets a sword and a crimson tunic. The wide
// body follows the type from the balance table, not the kind, so a battering-ram is wide only
// while its type is 3.
inline Figure enemyFigure(const std::string& kind, int type) {
    using namespace palette;
    static const std::map<std::string, std::pair<Hand, const char*>> hands = {
        {"swordsman", {Hand::Sword, CRIMSON}},   {"spearman", {Hand::Spear, WOOD}},
        {"axeman", {Hand::Axe, WOOD_DARK}},      {"knight", {Hand::Sword, STONE}},
        {"berserker", {Hand::Axe, EMBER}},       {"archer", {Hand::Bow, LEAF_DARK}},
        {"crossbowman", {Hand::Crossbow, LEAF}}, {"musketeer", {Hand::Musket, NIGHT}},
        {"slinger", {Hand::Sling, WOOD}},        {"healer", {Hand::Staff, SPRING}},
        {"drummer", {Hand::Drum, CRIMSON}},      {"priest", {Hand::Mace, ARCANE}},
        {"battering-ram", {Hand::Ram, WOOD}},    {"sapper", {Hand::Keg, STONE_DARK}}};
    auto it = hands.find(kind);
    const Hand hand = it != hands.end() ? it->second.first : Hand::Sword;
    const char* tunic = it != hands.end() ? it->second.second : CRIMSON;
    // The knight's own headgear is tested first and wins over the one for the support type.
    const char* headgear = kind == "knight" ? STONE_LIGHT : (type == 2 ? PARCHMENT : STONE);
    return {"Enemy" + capitalised(kind), tunic, CRIMSON, headgear, hand, type == 3};
}

// A floor name other than the three tested falls through to the mortar figure, so a misspelt floor
// would go unnoticed here.
inline Figure defenderFigure(const std::string& floor) {
    using namespace palette;
    if (floor == "Bow") return {"DefenderBow", WATER, SKY, LEAF_DARK, Hand::Bow};
    if (floor == "Rifle") return {"DefenderRifle", WATER, SKY, WOOD_DARK, Hand::Rifle};
    if (floor == "Ballista") return {"DefenderBallista", WATER, SKY, STONE, Hand::Ballista};
    return {"DefenderMortar", WATER, SKY, STONE_DARK, Hand::Mortar};
}

inline nlohmann::ordered_json characterObject(const std::string& name, const std::string& tag,
                                              const std::string& component, const std::string& controller,
                                              const nlohmann::ordered_json& extra, bool wide) {
    // The entries of extra become further fields of the behaviour component, after its type. A key
    // equal to an existing one replaces it, so extra must not contain type.
    nlohmann::ordered_json behaviour = {{"type", component}};
    for (auto it = extra.begin(); it != extra.end(); ++it) behaviour[it.key()] = it.value();
    // The collider is 36 high with its centre 18 up, so it starts exactly at the feet, where the
    // sprite has its pivot. Its width of 20 or 44 is a little less than the standing frame's 24 or
    // 52.
    return {{"name", name},
            {"tag", tag},
            {"layer", 8},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sortingOrder", 0}},
              {{"type", "Animator"}, {"controller", controller}},
              {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}, {"gravityScale", 0}, {"freezeRotation", true}},
              {{"type", "BoxCollider2D"}, {"size", {wide ? 44 : 20, 36}}, {"offset", {0, 18}}, {"isTrigger", true}},
              behaviour}},
            {"children", {{{"name", "bulletMarker"}, {"transform", {{"position", {-8, 22, 0}}}}}}}};
}

struct BulletArt {
    std::string kind;
    // Generate also derives the collider from this size, so changing the drawing changes what the
    // bullet hits.
    int width, height;
    const char* body;
    const char* tip;
    // A round bullet takes its radius from the width alone, so its width and height should be
    // equal.
    bool round;
};

inline std::string bulletSvg(const BulletArt& b) {
    std::ostringstream s;
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << b.width << "\" height=\"" << b.height
      << "\" viewBox=\"0 0 " << b.width << " " << b.height << "\">\n";
    s << "  <!-- " << b.kind << ", flying right. Generated by tools/battle_content. -->\n";
    // The radius is one less than half the width to keep the outline inside the picture: a width
    // of 10 gives radius 4, or 4.5 with half the stroke.
    if (b.round) {
        s << "  <circle cx=\"" << b.width / 2 << "\" cy=\"" << b.height / 2 << "\" r=\"" << b.width / 2 - 1
          << "\" fill=\"" << b.body << "\" stroke=\"" << palette::INK << "\" stroke-width=\"1\"/>\n";
        s << "  <rect x=\"" << b.width / 2 - 1 << "\" y=\"1\" width=\"2\" height=\"2\" fill=\"" << b.tip << "\"/>\n";
    } else {
        // The shaft runs one unit under the tip so that no gap shows between them: for the 16 by 4
        // Arrow it covers x = 0 to 13 and the tip x = 12 to 16.
        s << "  <rect x=\"0\" y=\"" << b.height / 2 - 1 << "\" width=\"" << b.width - 3 << "\" height=\"2\" fill=\""
          << b.body << "\"/>\n";
        s << "  <rect x=\"" << b.width - 4 << "\" y=\"0\" width=\"4\" height=\"" << b.height << "\" fill=\"" << b.tip
          << "\"/>\n";
    }
    s << "</svg>\n";
    return s.str();
}

// The lambda takes unsigned char because tolower is undefined for a negative char.
inline std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace brindlemark::content

#include "tools/battle_content/tower_content.hpp"

namespace brindlemark::content {

/// Every generated file, by path under assets/, from the tables under assetsDir.
inline Files Generate(const std::filesystem::path& assetsDir) {
    using namespace palette;
    // A path stored twice keeps the later content. The map sorts by path, so the order of the
    // result does not depend on the order of the tables.
    Files files;
    // Ends the text with a newline, which dump itself does not add.
    const auto dump = [](const nlohmann::ordered_json& json) { return json.dump(2) + "\n"; };
    const auto addFigure = [&](const Figure& f) {
        for (const auto& [state, frames] : poses())
            for (const Pose& p : frames) files["Sprites/Characters/" + f.name + "/" + p.name + ".svg"] = frameSvg(f, p);
        files["Animations/Characters/" + f.name + ".json"] = controllerJson(f);
    };

    // Enemies: every kind at every level that a mission sends.
    const nlohmann::ordered_json enemies = readJson(assetsDir / "Balance/Enemy.json");
    const nlohmann::ordered_json missions = readJson(assetsDir / "TestGameModel/Missions.json");
    // Levels are pooled over all the missions, then applied to each enemy kind: if squads use only
    // levels 1 and 3, each kind gets a file for both, even when no squad sends that kind at one of
    // them.
    std::set<int> levels;
    for (const auto& mission : missions["Missions"])
        for (const auto& wave : mission["Waves"])
            for (const auto& squad : wave["Squads"]) levels.insert(squad["Level"].get<int>());
    // Bomb is added by hand and so gets its files even if no table names it. The set merges kinds
    // shared by several enemies or weapons.
    std::set<std::string> bulletKinds = {"Bomb"};
    for (const auto& enemy : enemies) {
        const std::string kind = enemy["Kind"];
        const int type = enemy["Type"];
        const Figure figure = enemyFigure(kind, type);
        addFigure(figure);
        // Not every enemy needs a weapon or a bullet. The checks must come first, because
        // operator[] on a const json may not be given a missing key.
        if (enemy.contains("Weapon") && enemy["Weapon"].contains("BulletKind"))
            bulletKinds.insert(enemy["Weapon"]["BulletKind"].get<std::string>());
        const std::string component = type == 2 ? "SupportBehaviour" : "CharacterBehaviour";
        // One object serves all the levels; only the path tells them apart. A knight of type 0 at
        // level 2 is stored as Prefabs/enemies/Human/Level_2/Melee_knight.json.
        const nlohmann::ordered_json object =
            characterObject(kind, "Enemy", component, "Animations/Characters/" + figure.name,
                            nlohmann::ordered_json::object(), figure.wide);
        for (int level : levels)
            files["Prefabs/enemies/Human/Level_" + std::to_string(level) + "/" + enemyTypeWord(type) + "_" + kind +
                  ".json"] = dump(object);
    }

    // Defenders: the figure of the floor they stand on.
    const std::vector<std::string> floors = {"Mortar", "Ballista", "Rifle", "Bow"};
    for (const std::string& floor : floors) addFigure(defenderFigure(floor));
    // The loop keeps the table returned by readJson alive until it ends. Indexing into that
    // temporary in the loop header would not, before C++23, and would leave a dangling reference.
    for (const auto& defender : readJson(assetsDir / "Balance/DefendersCompact.json")) {
        const std::string kind = defender["Kind"];
        // Adds one field for each floor, such as BowFloorAnimator, naming the controller of that
        // floor's figure. The object's own Animator starts with the bow's.
        nlohmann::ordered_json animators = nlohmann::ordered_json::object();
        for (const std::string& floor : floors)
            animators[floor + "FloorAnimator"] = "Animations/Characters/" + defenderFigure(floor).name;
        files["Prefabs/defenders/" + kind + ".json"] = dump(characterObject(
            kind, "Defender", "CharacterBehaviour", "Animations/Characters/DefenderBow", animators, false));
    }

    // Projectiles and their shot effects.
    for (const auto& weapon : readJson(assetsDir / "Balance/WeaponsCompact.json"))
        bulletKinds.insert(weapon["BulletKind"].get<std::string>());
    const std::map<std::string, BulletArt> art = {
        {"Arrow", {"Arrow", 16, 4, WOOD, STONE_LIGHT, false}},
        {"BallistaArrow", {"BallistaArrow", 24, 6, WOOD_DARK, STONE_LIGHT, false}},
        {"RifleBullet", {"RifleBullet", 6, 4, STONE_DARK, GOLD, false}},
        {"MortarShot", {"MortarShot", 10, 10, NIGHT, EMBER, true}},
        {"Bomb", {"Bomb", 10, 10, INK, EMBER, true}},
        {"EnemyArrow", {"EnemyArrow", 14, 4, WOOD, CRIMSON, false}},
        {"EnemyBolt", {"EnemyBolt", 12, 4, WOOD_DARK, STONE, false}},
        {"EnemyBullet", {"EnemyBullet", 6, 4, STONE_DARK, CRIMSON, false}},
        {"Stone", {"Stone", 6, 6, STONE, STONE_LIGHT, true}}};
    for (const std::string& kind : bulletKinds) {
        auto it = art.find(kind);
        // A kind without art of its own still gets files, with a plain grey 8 by 4 bullet.
        const BulletArt b = it != art.end() ? it->second : BulletArt{kind, 8, 4, STONE, STONE_LIGHT, false};
        files["Sprites/Bullets/" + kind + ".svg"] = bulletSvg(b);
        // Matches Arrow, BallistaArrow and EnemyArrow by the shared part of the name; EnemyBolt
        // lacks it and is named separately. These get the longer DestroyTime, a short StopTime and
        // RemoveBulletFromParent.
        const bool arrow = kind.find("Arrow") != std::string::npos || kind == "EnemyBolt";
        // The collider is smaller than the picture but never below 4 by 2: the 16 by 4 Arrow gets
        // 12 by 2, while the 6 by 4 RifleBullet would get a width of 2 and is held at 4.
        nlohmann::ordered_json bullet = {
            {"name", kind},
            // Not layer 9: the camera zones take that one out of every collision.
            {"layer", 10},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "Sprites/Bullets/" + kind}, {"sortingOrder", 1}},
              {{"type", "Rigidbody2D"}, {"gravityScale", 1}, {"freezeRotation", true}},
              {{"type", "BoxCollider2D"},
               {"size", {std::max(4, b.width - 4), std::max(2, b.height - 2)}},
               {"isTrigger", true}},
              {{"type", "BulletBehaviour"},
               {"StopTime", arrow ? 0.04 : 0.0},
               {"DestroyTime", arrow ? 1.5 : 0.5},
               {"ParticlesTime", 0.5},
               {"RemoveBulletFromParent", arrow}}}}};
        files["Prefabs/bullets/" + kind + ".json"] = dump(bullet);

        const nlohmann::ordered_json effect = {
            {"name", "effects-" + kind},
            {"components", {{{"type", "ParticlesHideScript"}, {"HideSelf", false}}}},
            {"children",
             {{{"name", "Glow"},
               {"components",
                {{{"type", "SpriteRenderer"},
                  {"sprite", "Sprites/Bullets/" + kind},
                  {"sortingOrder", 0},
                  {"color", {1, 1, 1, 0.35}}}}}},
              {{"name", "trailMarker"}, {"transform", {{"position", {-6, 0, 0}}}}}}}};
        // Only the file name is lowered; the object inside keeps its case. BallistaArrow gives
        // effects-ballistaarrow.json with an object named effects-BallistaArrow.
        files["Prefabs/bullets/Effects/effects-" + lower(kind) + ".json"] = dump(effect);

        // The trails a shot effect carries: plain for defenders' shots, coloured by a weapon's element.
        const std::vector<std::pair<std::string, nlohmann::ordered_json>> elements = {
            {"None", {0.94, 0.89, 0.76, 0.5}},
            {"Fire", {0.88, 0.38, 0.18, 0.8}},
            {"Ice", {0.44, 0.72, 0.88, 0.8}},
            {"Poison", {0.56, 0.81, 0.37, 0.8}}};
        for (const auto& [element, colour] : elements) {
            const std::string trail = "trail_" + kind + "_" + element;
            // The trail ends in the same colour with alpha 0, so it fades out without changing
            // hue.
            nlohmann::ordered_json faded = colour;
            faded[3] = 0;
            files["Prefabs/fx/ElementalTrace/" + lower(trail) + ".json"] = dump({{"name", trail},
                                                                                 {"components",
                                                                                  {{{"type", "SpriteTrail"},
                                                                                    {"sprite", "Sprites/Fx/Trace"},
                                                                                    {"time", 0.25},
                                                                                    {"minDistance", 3},
                                                                                    {"startScale", 1},
                                                                                    {"endScale", 0.3},
                                                                                    {"startColor", colour},
                                                                                    {"endColor", faded}}}}});
        }
    }
    GenerateEffects(files);
    GenerateSquadStatus(files);
    tower::Generate(files, readJson(assetsDir / "Balance/TowerUpgrade.json"),
                    readJson(assetsDir / "Balance/WeaponsCompact.json"));

    // The battle sectors' highlight and spell-target marks.
    files["Sprites/Battle/SectorHighlight.svg"] =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"216\" height=\"12\" viewBox=\"0 0 216 12\" "
        "data-pivot=\"0.5 0\">\n  <!-- A sector a selected floor can shoot. Generated by tools/battle_content. -->\n"
        "  <rect x=\"0\" y=\"0\" width=\"216\" height=\"12\" rx=\"6\" fill=\"#e8b43a\" fill-opacity=\"0.5\"/>\n"
        "</svg>\n";
    files["Sprites/Battle/SectorSpellTarget.svg"] =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"216\" height=\"12\" viewBox=\"0 0 216 12\" "
        "data-pivot=\"0.5 0\">\n  <!-- A sector a spell can be cast on. Generated by tools/battle_content. -->\n"
        "  <rect x=\"0\" y=\"0\" width=\"216\" height=\"12\" rx=\"6\" fill=\"#7d4fb3\" fill-opacity=\"0.5\"/>\n"
        "</svg>\n";
    return files;
}

}  // namespace brindlemark::content

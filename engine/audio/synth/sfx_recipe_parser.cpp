/*
 * Turns the text of a sound recipe into voices and mix settings, or into one error message. Parse
 * cuts the text into lines and feeds them in order to a Parser, which strips comments, splits
 * words and lets the first word pick the handler. Settings go straight into the recipe, while tone
 * and notes lines append voices. A failed check throws a ParseError, so the first fault ends the
 * parse and Parse puts the file name and line in front. Finish has to run after the last line,
 * because it judges the recipe as a whole.
 */
#include "engine/audio/synth/sfx_recipe_parser.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace brindle {
namespace {

/// Thrown inside the parser only; turned into the result's error with the file and line in front.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words are views into the line, so they are valid only as long as the recipe text. A carriage
// return counts as a blank, which lets files with Windows line ends parse the same way.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Trailing blanks leave i at the end of the line with j equal to it; without this test
        // they would add an empty word.
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Both limits are inclusive. The parameter what names the value in the error text.
double parseNumber(std::string_view text, std::string_view what, double low, double high) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole word must be used up, so "12abc" fails although from_chars reads 12 from it.
    // from_chars also accepts "inf" and "nan"; a NaN would slip through the range test below, as
    // every comparison with it is false.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw ParseError("'" + std::string(text) + "' is not a number (" + std::string(what) + ")");
    }
    if (value < low || value > high) {
        throw ParseError(std::string(what) + " " + std::string(text) + " is outside " + std::to_string(low) + ".." +
                         std::to_string(high));
    }
    return value;
}

SfxWave parseWave(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, SfxWave>, 5> waves{{{"sine", SfxWave::Sine},
                                                                                {"square", SfxWave::Square},
                                                                                {"saw", SfxWave::Saw},
                                                                                {"triangle", SfxWave::Triangle},
                                                                                {"noise", SfxWave::Noise}}};
    for (const auto& [key, wave] : waves) {
        if (key == name) return wave;
    }
    throw ParseError("unknown wave '" + std::string(name) + "' (sine, square, saw, triangle, noise)");
}

struct KeyValue {
    std::string_view Key;
    std::string_view Value;
};

// Splits at the first '=' and insists on text on both sides: "vol=0.4" gives "vol" and "0.4",
// while "vol=", "=0.4" and "vol" throw.
KeyValue splitKeyValue(std::string_view word) {
    const size_t eq = word.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == word.size()) {
        throw ParseError("expected key=value, got '" + std::string(word) + "'");
    }
    return {word.substr(0, eq), word.substr(eq + 1)};
}

/// The keys that tone and notes lines share, with their ranges.
struct VoiceKey {
    std::string_view Key;
    // Pointer to the field that the key sets, so that one loop can fill any of them.
    double SfxVoice::*Member;
    double Low;
    double High;
};

constexpr double MAX_FREQUENCY = 20000.0;

// "to" and "lpto" are not here because only tone lines take them; notes lines bend their pitch by
// a ratio instead. The lower limit of 1 Hz for freq matters to the renderer, which divides by the
// start frequency.
constexpr std::array<VoiceKey, 13> VOICE_KEYS{{
    {"at", &SfxVoice::Start, 0.0, SfxRecipeParser::MAX_LENGTH},
    {"dur", &SfxVoice::Hold, 0.0, SfxRecipeParser::MAX_LENGTH},
    {"freq", &SfxVoice::Frequency, 1.0, MAX_FREQUENCY},
    {"vol", &SfxVoice::Volume, 0.0, 1.0},
    {"a", &SfxVoice::Attack, 0.0, 10.0},
    {"d", &SfxVoice::Decay, 0.0, 10.0},
    {"s", &SfxVoice::Sustain, 0.0, 1.0},
    {"r", &SfxVoice::Release, 0.0, 10.0},
    {"lp", &SfxVoice::LowPass, 0.0, MAX_FREQUENCY},
    {"hp", &SfxVoice::HighPass, 0.0, MAX_FREQUENCY},
    {"duty", &SfxVoice::Duty, 0.01, 0.99},
    {"vib", &SfxVoice::VibratoDepth, 0.0, 12.0},
    {"vibrate", &SfxVoice::VibratoRate, 0.0, 50.0},
}};

// Returns false for a key that is not in the table, so the caller can try its own keys; a known
// key with a bad value throws instead. When a key is repeated on a line, the last value wins.
bool applyVoiceKey(SfxVoice& voice, const KeyValue& kv) {
    for (const VoiceKey& key : VOICE_KEYS) {
        if (key.Key == kv.Key) {
            voice.*key.Member = parseNumber(kv.Value, kv.Key, key.Low, key.High);
            return true;
        }
    }
    return false;
}

/// Semitone offset of a note name within its octave, or throws.
int noteSemitone(std::string_view name, size_t& used) {
    static constexpr std::array<int, 7> base{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') throw ParseError("bad note '" + std::string(name) + "'");
    // The octave starts at C, which is why A and B have the highest numbers. An accidental may
    // leave 0..11: Cb gives -1 and B# gives 12, and the octave sum in noteFrequency then lands on
    // the right neighbour, so Cb4 equals B3.
    int semitone = base[static_cast<size_t>(name[0] - 'A')];
    used = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
        semitone += name[1] == '#' ? 1 : -1;
        used = 2;
    }
    return semitone;
}

/// Frequency in Hz of a note such as "C4", "F#3" or "Bb2", shifted by whole semitones.
double noteFrequency(std::string_view note, double transpose) {
    size_t used = 0;
    const int semitone = noteSemitone(note, used);
    const std::string_view octaveText = note.substr(used);
    int octave = 0;
    const auto [ptr, ec] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
    // from_chars accepts a minus sign, so the lower bound is needed too; the test on ptr rejects
    // trailing characters as in "C4x".
    if (octaveText.empty() || ec != std::errc() || ptr != octaveText.data() + octaveText.size() || octave < 0 ||
        octave > 8) {
        throw ParseError("bad note '" + std::string(note) + "' (a letter A-G, optional # or b, octave 0-8)");
    }
    // MIDI numbering, where C4 is 60 and A4 is 69 at 440 Hz. F#3 gives 12 * 4 + 6 = 54, which is
    // 15 semitones below A4 and so about 185 Hz.
    const double midi = 12.0 * (octave + 1) + semitone + transpose;
    const double frequency = 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
    if (frequency < 1.0 || frequency > MAX_FREQUENCY)
        throw ParseError("note '" + std::string(note) + "' is out of range");
    return frequency;
}

// Holds only a reference to the recipe it fills, so the recipe must outlive it. After a throw the
// recipe may be partly filled, and the caller has to discard it.
class Parser {
public:
    explicit Parser(SfxRecipe& recipe) : recipe(recipe) {}

    void Line(std::string_view line) {
        // A comment starts with '#' at the start of a word; inside a word '#' is a sharp (F#3).
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line = line.substr(0, i);
                break;
            }
        }
        const std::vector<std::string_view> words = splitWords(line);
        // Blank lines and lines with nothing but a comment end here, yet Parse has still counted
        // them.
        if (words.empty()) return;
        const std::string_view keyword = words[0];
        const std::vector<std::string_view> args(words.begin() + 1, words.end());
        if (keyword == "length") {
            recipe.Length = single(args, keyword, 0.001, SfxRecipeParser::MAX_LENGTH);
        } else if (keyword == "gain") {
            recipe.Gain = single(args, keyword, 0.0, 16.0);
        } else if (keyword == "peak") {
            recipe.Peak = single(args, keyword, 0.0, 1.0);
        } else if (keyword == "seed") {
            // A double holds every 32-bit integer exactly, so the range check keeps this cast in
            // bounds. A fraction is cut off.
            recipe.Seed = static_cast<uint32_t>(single(args, keyword, 0.0, 4294967295.0));
        } else if (keyword == "loop") {
            if (!args.empty()) throw ParseError("loop takes no values");
            recipe.Loop = true;
        } else if (keyword == "echo") {
            echo(args);
        } else if (keyword == "tone") {
            tone(args);
        } else if (keyword == "notes") {
            notes(args);
        } else {
            throw ParseError("unknown keyword '" + std::string(keyword) +
                             "' (length, gain, peak, seed, loop, echo, tone, notes)");
        }
    }

    void Finish() {
        if (recipe.Voices.empty()) throw ParseError("the recipe has no tone or notes line");
        // The renderer folds overhanging sound back at the length, so a loop must state one.
        // Testing this at the end lets "loop" and "length" come in either order.
        if (recipe.Loop && recipe.Length <= 0.0) throw ParseError("a loop needs a length");
    }

private:
    static double single(const std::vector<std::string_view>& args, std::string_view what, double low, double high) {
        if (args.size() != 1) throw ParseError(std::string(what) + " takes one value");
        return parseNumber(args[0], what, low, high);
    }

    // Keys that are left out keep their present value, which is the default or that of an earlier
    // echo line.
    void echo(const std::vector<std::string_view>& args) {
        for (std::string_view word : args) {
            const KeyValue kv = splitKeyValue(word);
            if (kv.Key == "delay") {
                recipe.Echo.Delay = parseNumber(kv.Value, kv.Key, 0.0, 2.0);
            } else if (kv.Key == "feedback") {
                recipe.Echo.Feedback = parseNumber(kv.Value, kv.Key, 0.0, 0.95);
            } else if (kv.Key == "mix") {
                recipe.Echo.Mix = parseNumber(kv.Value, kv.Key, 0.0, 1.0);
            } else {
                throw ParseError("unknown key '" + std::string(kv.Key) + "' for echo (delay, feedback, mix)");
            }
        }
    }

    // Every voice enters the recipe through here, which makes both limits hold across all lines
    // together. The release is not counted in the length test, so a voice may ring on past
    // MAX_LENGTH by its release time.
    void addVoice(const SfxVoice& voice) {
        if (static_cast<int>(recipe.Voices.size()) >= SfxRecipeParser::MAX_VOICES) {
            throw ParseError("more than " + std::to_string(SfxRecipeParser::MAX_VOICES) + " voices");
        }
        if (voice.Start + voice.Hold > SfxRecipeParser::MAX_LENGTH) {
            throw ParseError("the sound runs past " + std::to_string(SfxRecipeParser::MAX_LENGTH) + " s");
        }
        recipe.Voices.push_back(voice);
    }

    void tone(const std::vector<std::string_view>& args) {
        if (args.empty()) throw ParseError("tone needs a wave");
        SfxVoice voice;
        voice.Wave = parseWave(args[0]);
        bool hasEnd = false, hasLowPassEnd = false;
        for (size_t i = 1; i < args.size(); ++i) {
            const KeyValue kv = splitKeyValue(args[i]);
            if (applyVoiceKey(voice, kv)) continue;
            if (kv.Key == "to") {
                voice.EndFrequency = parseNumber(kv.Value, kv.Key, 1.0, MAX_FREQUENCY);
                hasEnd = true;
            } else if (kv.Key == "lpto") {
                voice.LowPassEnd = parseNumber(kv.Value, kv.Key, 1.0, MAX_FREQUENCY);
                hasLowPassEnd = true;
            } else {
                throw ParseError("unknown key '" + std::string(kv.Key) + "' for tone");
            }
        }
        // These defaults can only be set after the loop, since the keys come in any order and freq
        // or lp may be the last one. Without them a steady 880 Hz tone would sweep to the default
        // 440 Hz.
        if (!hasEnd) voice.EndFrequency = voice.Frequency;
        if (!hasLowPassEnd) voice.LowPassEnd = voice.LowPass;
        // The filter sweep is a ratio of end to start cutoff, and a start of 0 means the filter is
        // off.
        if (hasLowPassEnd && voice.LowPass <= 0.0) throw ParseError("lpto needs lp");
        addVoice(voice);
    }

    void notes(const std::vector<std::string_view>& args) {
        if (args.empty()) throw ParseError("notes needs a wave");
        SfxVoice base;
        base.Wave = parseWave(args[0]);
        double step = 0.25, gate = 0.8, transpose = 0.0, bend = 0.0;
        int repeat = 1;
        size_t i = 1;
        // The separator must be a word of its own; the colon in "G4:2" belongs to a note length
        // and does not end the options.
        for (; i < args.size() && args[i] != ":"; ++i) {
            const KeyValue kv = splitKeyValue(args[i]);
            if (applyVoiceKey(base, kv)) continue;
            if (kv.Key == "step") {
                step = parseNumber(kv.Value, kv.Key, 0.001, 10.0);
            } else if (kv.Key == "gate") {
                gate = parseNumber(kv.Value, kv.Key, 0.01, 1.0);
            } else if (kv.Key == "repeat") {
                // A fraction is cut off, so 2.9 repeats twice.
                repeat = static_cast<int>(parseNumber(kv.Value, kv.Key, 1.0, 256.0));
            } else if (kv.Key == "transpose") {
                transpose = parseNumber(kv.Value, kv.Key, -48.0, 48.0);
            } else if (kv.Key == "bend") {
                bend = parseNumber(kv.Value, kv.Key, -48.0, 48.0);
            } else {
                throw ParseError("unknown key '" + std::string(kv.Key) + "' for notes");
            }
        }
        // Reaching the end means no separator was found; in the next check, i stands on the
        // separator as the last word.
        if (i >= args.size()) throw ParseError("notes needs ':' followed by the notes");
        if (i + 1 == args.size()) throw ParseError("no notes after ':'");
        base.LowPassEnd = base.LowPass;
        // Semitones to a frequency factor: a bend of 12 gives 2.0 and -12 gives 0.5.
        const double bendRatio = std::pow(2.0, bend / 12.0);
        // The clock runs on through all repeats, so each round starts where the one before ended.
        // The "at" key places the first note.
        double at = base.Start;
        for (int r = 0; r < repeat; ++r) {
            for (size_t t = i + 1; t < args.size(); ++t)
                at = token(args[t], base, at, step, gate, transpose, bendRatio);
        }
    }

    /// Adds the voices of one token (a note, a chord, a rest, or x) and returns the time after it.
    double token(std::string_view word, const SfxVoice& base, double at, double step, double gate, double transpose,
                 double bendRatio) {
        double steps = 1.0;
        // An optional length in steps follows the colon. With step 0.25 and gate 0.8, "G4:2" is
        // held for 0.25 * 2 * 0.8 = 0.4 s and the next token starts 0.5 s later.
        const size_t colon = word.find(':');
        std::string_view pitches = word;
        if (colon != std::string_view::npos) {
            pitches = word.substr(0, colon);
            steps = parseNumber(word.substr(colon + 1), "note length", 0.01, 64.0);
        }
        if (pitches.empty()) throw ParseError("bad note '" + std::string(word) + "'");
        // A rest adds no voice but still moves the time on by its steps.
        if (pitches != "-") {
            size_t from = 0;
            // The bound includes the size so that a trailing '+' yields one empty pitch, which
            // noteFrequency rejects. For "C5+E5" the rounds take "C5" from 0 and "E5" from 3, then
            // from becomes 6 and the loop ends.
            while (from <= pitches.size()) {
                const size_t plus = std::min(pitches.find('+', from), pitches.size());
                const std::string_view pitch = pitches.substr(from, plus - from);
                // Each pitch of a chord is a separate voice with the same start and counts towards
                // MAX_VOICES. Times and pitches are set here; wave, envelope, filters and volume
                // come from base.
                SfxVoice voice = base;
                voice.Start = at;
                voice.Hold = step * steps * gate;
                // "x" plays the freq value of the line as it is, without the transposition; this
                // suits noise, which has no pitch.
                voice.Frequency = pitch == "x" ? base.Frequency : noteFrequency(pitch, transpose);
                voice.EndFrequency = std::min(voice.Frequency * bendRatio, MAX_FREQUENCY);
                addVoice(voice);
                from = plus + 1;
            }
        }
        return at + step * steps;
    }

    SfxRecipe& recipe;
};

}  // namespace

// The result holds either a recipe or an error: the recipe is built in a local and moved over only
// once Finish has passed.
SfxParseResult SfxRecipeParser::Parse(std::string_view text, std::string_view fileName) {
    SfxParseResult result;
    SfxRecipe recipe;
    Parser parser(recipe);
    int lineNumber = 0;
    try {
        size_t from = 0;
        while (from < text.size()) {
            size_t end = text.find('\n', from);
            // The last line needs no newline. A newline at the very end of the text does not open
            // another, empty line.
            if (end == std::string_view::npos) end = text.size();
            ++lineNumber;
            parser.Line(text.substr(from, end - from));
            from = end + 1;
        }
        // Faults of the whole recipe belong to no line.
        lineNumber = 0;
        parser.Finish();
    } catch (const ParseError& error) {
        // Line numbers start at 1, so 0 is free to mean "no line" and leaves the number out of the
        // message.
        result.Error = std::string(fileName) + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) +
                       ": " + error.what();
        return result;
    }
    result.Recipe = std::move(recipe);
    return result;
}

}  // namespace brindle

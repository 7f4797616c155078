#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brindle {

/// Oscillator shapes of the sound synthesiser.
enum class SfxWave { Sine, Square, Saw, Triangle, Noise };

/// One sounding event: an oscillator through an envelope and filters. Times are in seconds from the start of the
/// sound, frequencies in Hz, levels in 0..1.
struct SfxVoice {
    /// Shape of the oscillator.
    SfxWave Wave = SfxWave::Sine;
    /// When the voice starts.
    double Start = 0.0;
    /// How long the voice is held before its release begins.
    double Hold = 0.1;
    /// Pitch at the start.
    double Frequency = 440.0;
    /// Pitch at the end of the hold (an exponential sweep); equal to Frequency for a steady pitch.
    double EndFrequency = 440.0;
    /// Peak level of the voice.
    double Volume = 0.5;
    /// Envelope: attack and decay times, sustain level, release time.
    double Attack = 0.005;
    double Decay = 0.0;
    double Sustain = 1.0;
    double Release = 0.05;
    /// Two-pole low-pass cutoff at the start and at the end of the voice; 0 switches the filter off.
    double LowPass = 0.0;
    double LowPassEnd = 0.0;
    /// One-pole high-pass cutoff; 0 switches it off.
    double HighPass = 0.0;
    /// Share of a square wave's period spent high.
    double Duty = 0.5;
    /// Vibrato depth in semitones and rate in Hz.
    double VibratoDepth = 0.0;
    double VibratoRate = 5.0;

    /// When the voice has died away.
    double End() const { return Start + Hold + Release; }
};

/// A feedback delay over the whole sound.
struct SfxEcho {
    /// Delay in seconds; 0 switches the echo off.
    double Delay = 0.0;
    /// Share of each repeat fed into the next (below 1).
    double Feedback = 0.3;
    /// Level of the repeats against the dry sound.
    double Mix = 0.3;
};

/// A parsed sound recipe: the voices to mix and the treatment of the mix.
struct SfxRecipe {
    /// Total length in seconds; 0 means "until the last voice (and its echo) has died away".
    double Length = 0.0;
    /// Master gain applied to the mix.
    double Gain = 1.0;
    /// When above 0, the finished sound is scaled so that its loudest sample has this level.
    double Peak = 0.0;
    /// A music loop: sound that rings past the end is folded back onto the start, so the loop joins seamlessly.
    bool Loop = false;
    /// Seed of the noise generator, so that a recipe always renders the same samples.
    uint32_t Seed = 1;
    SfxEcho Echo;
    std::vector<SfxVoice> Voices;
};

}  // namespace brindle

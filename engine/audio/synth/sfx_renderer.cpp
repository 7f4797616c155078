/*
 * Synthesises a recipe into samples and converts them to 16-bit values. Render sizes a buffer that
 * holds the full ringing, lets renderVoice add each voice to it, and runs the echo over the sum.
 * Only then is the buffer cut or folded to the final length, faded, scaled and clamped. The mix
 * stays in double until the end, so voices may add up beyond 1 without clipping on the way. One
 * noise generator serves all voices in recipe order, so reordering noise voices changes the
 * samples.
 */
#include "engine/audio/synth/sfx_renderer.hpp"

#include "engine/core/rounding.hpp"

#include <algorithm>
#include <cmath>

namespace brindle {
namespace {

constexpr double TWO_PI = 6.283185307179586;
/// Fade at the very end of a sound that is not a loop, so that a cut never clicks.
constexpr double END_FADE_SECONDS = 0.004;

class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 is replaced by a fixed
    // value.
    explicit Noise(uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    /// Uniform in -1..1.
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The state runs from 1 to 4294967295, and dividing by half that maximum gives just above
        // 0 up to 2, hence the shift by 1.
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }

private:
    uint32_t state;
};

/// Smooths the jump of a square or saw wave at phase 0 (and 1), which would otherwise alias loudly at our low rate.
double polyBlep(double t, double dt) {
    // Here t is the phase in 0..1 and dt the phase step per sample. The correction runs from -1 at
    // the jump to 0 one step later, and from 0 up to +1 in the step before it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double oscillator(SfxWave wave, double phase, double dt, double duty, Noise& noise) {
    switch (wave) {
        case SfxWave::Sine:
            return std::sin(TWO_PI * phase);
        case SfxWave::Square: {
            // The wave rises at phase 0 and falls at phase duty, so the correction is added for
            // the first edge and subtracted for the second. At phase 0 the result is 1 - 1 = 0,
            // the middle of the jump.
            double value = phase < duty ? 1.0 : -1.0;
            value += polyBlep(phase, dt);
            double shifted = phase - duty;
            if (shifted < 0.0) shifted += 1.0;
            value -= polyBlep(shifted, dt);
            return value;
        }
        case SfxWave::Saw:
            return 2.0 * phase - 1.0 - polyBlep(phase, dt);
        case SfxWave::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case SfxWave::Noise:
            return noise.Next();
    }
    return 0.0;
}

/// Envelope level before the release, at t seconds into the voice.
double envelopeBeforeRelease(const SfxVoice& v, double t) {
    // With an attack of 0 this branch is never taken, so there is no division by zero; the same
    // holds for the decay below.
    if (t < v.Attack) return t / v.Attack;
    t -= v.Attack;
    if (t < v.Decay) return 1.0 - (1.0 - v.Sustain) * (t / v.Decay);
    return v.Sustain;
}

// The release starts from the level reached at the end of the hold, which need not be the sustain
// level. With an attack of 0.2 s and a hold of 0.1 s it falls from 0.5, so the level does not
// jump.
double envelope(const SfxVoice& v, double t) {
    if (t < v.Hold) return envelopeBeforeRelease(v, t);
    if (v.Release <= 0.0) return 0.0;
    const double level = envelopeBeforeRelease(v, v.Hold);
    return std::max(0.0, level * (1.0 - (t - v.Hold) / v.Release));
}

// Share of the distance to the input that a one-pole filter covers per sample: 1000 Hz at a rate
// of 22050 gives about 0.25.
double onePoleCoefficient(double cutoff, int sampleRate) { return 1.0 - std::exp(-TWO_PI * cutoff / sampleRate); }

void renderVoice(const SfxVoice& v, int sampleRate, Noise& noise, std::vector<double>& out) {
    const size_t first = static_cast<size_t>(std::llround(v.Start * sampleRate));
    const size_t count = static_cast<size_t>(std::llround((v.Hold + v.Release) * sampleRate));
    // Stands in for a zero hold, which would otherwise divide by zero in the sweep.
    const double sweepTime = v.Hold > 0.0 ? v.Hold : 1.0;
    const double pitchRatio = v.EndFrequency / v.Frequency;
    const double filterTime = v.Hold + v.Release > 0.0 ? v.Hold + v.Release : 1.0;
    const double filterRatio = v.LowPass > 0.0 ? v.LowPassEnd / v.LowPass : 1.0;
    const double highPassCoefficient = v.HighPass > 0.0 ? onePoleCoefficient(v.HighPass, sampleRate) : 0.0;
    double phase = 0.0, low1 = 0.0, low2 = 0.0, highState = 0.0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Equal times give equal pitch ratios: a sweep from 880 to 220 Hz passes 440 Hz halfway.
        // The release stays at the end pitch.
        double frequency = v.Frequency * std::pow(pitchRatio, std::min(t, sweepTime) / sweepTime);
        if (v.VibratoDepth > 0.0) {
            frequency *= std::pow(2.0, v.VibratoDepth / 12.0 * std::sin(TWO_PI * v.VibratoRate * t));
        }
        const double dt = std::min(frequency / sampleRate, 0.5);
        double sample = oscillator(v.Wave, phase, dt, v.Duty, noise);
        // The phase is summed step by step because the frequency changes along the way; wrapping
        // it keeps it in the 0..1 range that oscillator expects.
        phase += dt;
        phase -= std::floor(phase);
        if (v.LowPass > 0.0) {
            const double cutoff = v.LowPass * std::pow(filterRatio, std::min(t, filterTime) / filterTime);
            const double a = onePoleCoefficient(std::min(cutoff, sampleRate * 0.45), sampleRate);
            // Two one-pole stages in a row make the slope steeper than one would.
            low1 += a * (sample - low1);
            low2 += a * (low1 - low2);
            sample = low2;
        }
        if (v.HighPass > 0.0) {
            // The state follows the slow part of the signal, and subtracting it leaves the fast
            // part.
            highState += highPassCoefficient * (sample - highState);
            sample -= highState;
        }
        // The envelope comes after the filters, so their lag cannot stretch the attack or the
        // release.
        out[first + i] += v.Volume * envelope(v, t) * sample;
    }
}

double lastVoiceEnd(const SfxRecipe& recipe) {
    double end = 0.0;
    for (const SfxVoice& v : recipe.Voices) end = std::max(end, v.End());
    return end;
}

/// How long the echo keeps ringing after the dry sound ends: until a repeat is 1 % of the sound, at most 20 repeats.
double echoTail(const SfxEcho& echo) {
    if (echo.Delay <= 0.0 || echo.Mix <= 0.0) return 0.0;
    int repeats = 1;
    // A feedback of 0.3 gives 3.8, rounded up to 4 repeats; 0.95 would need 90 and is held to 20.
    if (echo.Feedback > 0.0)
        repeats = std::clamp(static_cast<int>(std::ceil(std::log(0.01) / std::log(echo.Feedback))), 1, 20);
    return echo.Delay * repeats;
}

void applyEcho(const SfxEcho& echo, int sampleRate, std::vector<double>& mix) {
    const size_t delay = static_cast<size_t>(std::llround(echo.Delay * sampleRate));
    // A delay of 0 samples would make each wet sample refer to itself.
    if (delay == 0 || echo.Mix <= 0.0) return;
    std::vector<double> wet(mix.size(), 0.0);
    // Going forward lets each repeat feed the next. A single sample of 1 with feedback 0.3 and mix
    // 0.25 returns as 0.25, 0.075 and so on.
    for (size_t i = delay; i < mix.size(); ++i) wet[i] = mix[i - delay] + echo.Feedback * wet[i - delay];
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += echo.Mix * wet[i];
}

}  // namespace

double SfxRenderer::Duration(const SfxRecipe& recipe) {
    if (recipe.Length > 0.0) return recipe.Length;
    return lastVoiceEnd(recipe) + echoTail(recipe.Echo);
}

std::vector<float> SfxRenderer::Render(const SfxRecipe& recipe, int sampleRate) {
    const size_t length = static_cast<size_t>(std::llround(Duration(recipe) * sampleRate));
    // Voices and echoes may ring past a set length: render them whole, then cut or fold the overhang.
    const double ringing = std::max(Duration(recipe), lastVoiceEnd(recipe)) + echoTail(recipe.Echo);
    std::vector<double> mix(std::max(length, static_cast<size_t>(std::llround(ringing * sampleRate)) + 1), 0.0);
    Noise noise(recipe.Seed);
    for (const SfxVoice& voice : recipe.Voices) renderVoice(voice, sampleRate, noise, mix);
    applyEcho(recipe.Echo, sampleRate, mix);

    std::vector<double> shaped(length, 0.0);
    for (size_t i = 0; i < mix.size(); ++i) {
        if (i < length) {
            shaped[i] += mix[i];
        } else if (recipe.Loop && length > 0) {
            // The modulo wraps tails longer than the loop several times: with a length of 100,
            // sample 250 lands on 50.
            shaped[i % length] += mix[i];
        }
    }
    if (!recipe.Loop) {
        const size_t fade = std::min(length, static_cast<size_t>(END_FADE_SECONDS * sampleRate));
        // Runs backwards from the last sample, which becomes 0. With a fade of 0 the loop does not
        // run, so nothing is divided by it.
        for (size_t i = 0; i < fade; ++i) shaped[length - 1 - i] *= static_cast<double>(i) / fade;
    }

    double scale = recipe.Gain;
    if (recipe.Peak > 0.0) {
        double loudest = 0.0;
        for (double s : shaped) loudest = std::max(loudest, std::fabs(s));
        // Peak replaces Gain instead of adding to it. A silent sound has no peak to scale and
        // keeps Gain.
        if (loudest > 0.0) scale = recipe.Peak / loudest;
    }
    std::vector<float> samples(length);
    for (size_t i = 0; i < length; ++i) samples[i] = static_cast<float>(std::clamp(shaped[i] * scale, -1.0, 1.0));
    return samples;
}

std::vector<int16_t> SfxRenderer::ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // The same factor on both sides keeps the wave symmetric, so -1 scales to -32767 and not
        // to -32768.
        const int value = RoundToInt(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
        pcm[i] = static_cast<int16_t>(std::clamp(value, -32768, 32767));
    }
    return pcm;
}

}  // namespace brindle
